#pragma once
// A component that shows text on screen; the headless runner's UI dump lists every active one.

#include <string>

namespace engine {

class TextSource {
public:
    virtual ~TextSource() = default;
    virtual const std::string& displayedText() const = 0;
};

}  // namespace engine
