#pragma once
// What the ship's hold buttons share: held from the press of one finger until that same finger lifts, even
// when it has slid off the button. Other fingers pressing meanwhile change nothing.

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace game {

class HoldButton : public engine::Component, public engine::ui::PointerListener {
public:
    void onCreate() override { touched = false; }
    void pointerDown(const engine::ui::PointerEvent& e) override;
    void pointerUp(const engine::ui::PointerEvent& e) override;

protected:
    bool held() const { return held_; }

private:
    bool touched = false;
    bool held_ = false;
    int pointerID = 0;
};

}  // namespace game
