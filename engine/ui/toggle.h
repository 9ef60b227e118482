#pragma once
// A toggle: a click flips it. Its changed event (calls from the data with the new state, then listeners)
// fires on a real change only, from a click or from code; its checkmark object is shown while it is on.

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/event.h"
#include "engine/ui/method_call.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Toggle : public Widget, public PointerListener {
public:
    bool interactable = true;
    Ref<Object> checkmark;
    std::vector<MethodCall> changedCalls;
    Event<bool> changed;

    bool on() const { return on_; }
    void setOn(bool on);
    // Without the changed event.
    void setOnQuietly(bool on);

    void onEnable() override;
    void pointerUp(const PointerEvent& e) override;
    bool acceptsInput() const override { return interactable; }
    bool onlyClicks() const override { return true; }
    static void describe(Describe<Toggle>& d);

private:
    void showCheckmark();
    bool on_ = false;
};

}  // namespace engine::ui
