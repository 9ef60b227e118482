#pragma once
// A text label: plain text (never parsed for markup), its size in canvas units, colour and alignment inside
// the element's rectangle. The headless UI dump lists every active one.

#include <string>

#include "engine/core/math.h"
#include "engine/core/text_source.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Widget, public TextSource {
public:
    std::string text;
    float size = 36;
    Color color;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;

    const std::string& displayedText() const override { return text; }
    void draw(const Element& self, DrawWriter& out) const override;
    static void describe(Describe<Label>& d);
};

}  // namespace engine::ui
