// Routing pointer events, taps and the keyboard to the elements.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// A press that only clicks (every listener on it is a button, toggle or text input) passes its drag to the
// nearest scroll view around it.
bool onlyClicks(const Object& o) {
    // Stays false when nothing on the object listens, so a blocking image without a listener keeps
    // its press and never hands it to a view.
    bool any = false;
    for (const auto& c : o.components()) {
        if (!c->enabled() || !dynamic_cast<const PointerListener*>(c.get())) continue;
        auto* w = dynamic_cast<const Widget*>(c.get());
        if (!w || !w->onlyClicks()) return false;
        any = true;
    }
    return any;
}

// Something on it answers a tap: a game's own listener, or a widget that is interactable.
bool answersTap(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled() || !dynamic_cast<const PointerListener*>(c.get())) continue;
        auto* w = dynamic_cast<const Widget*>(c.get());
        // A listener that is no widget has no acceptsInput to ask, so it counts as answering.
        if (!w || w->acceptsInput()) return true;
    }
    return false;
}

// The values index kSteps in sendPointer, so both must keep the same order.
enum class PointerPhase { Down, Drag, Up };

// Sends the event to every enabled PointerListener component of the object.
void sendPointer(Object& o, PointerPhase phase, const PointerEvent& e) {
    static constexpr const char* kSteps[] = {"pointer down", "pointer drag", "pointer up"};
    // A listener may add components or switch the object off: index, and check again each time.
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!o.activeInHierarchy() || !c->enabled()) continue;
        auto* l = dynamic_cast<PointerListener*>(c);
        if (!l) continue;
        o.world().guarded(*c, kSteps[static_cast<int>(phase)], [&] {
            switch (phase) {
                case PointerPhase::Down:
                    l->pointerDown(e);
                    break;
                case PointerPhase::Drag:
                    l->pointerDrag(e);
                    break;
                case PointerPhase::Up:
                    l->pointerUp(e);
                    break;
            }
        });
    }
}

}  // namespace

void UiSystem::handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            pointerDown(e.pointer, e.position);
            break;
        case InputEvent::Kind::PointerMove:
            pointerMove(e.pointer, e.position);
            break;
        case InputEvent::Kind::PointerUp:
            pointerUp(e.pointer, e.position);
            break;
        case InputEvent::Kind::Tap:
            tap(e.path);
            break;
        case InputEvent::Kind::FocusLost:
            letGoOfEveryPress();
            break;
        case InputEvent::Kind::Text:
            typeText(e.text);
            break;
        case InputEvent::Kind::Key:
            if (e.key == Key::Enter) submit();
            break;
        default:
            break;
    }
}

UiSystem::Press* UiSystem::pressOf(int pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void UiSystem::pointerDown(int pointer, Vec2 position) {
    if (Press* missed = pressOf(pointer)) {
        // Its up never came: let the element go without a click.
        Press old = *missed;
        std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
        if (Object* t = old.target.get())
            sendPointer(*t, PointerPhase::Up, {pointer, old.last, {}, old.start, false});
    }
    // Laid out after that up, whose listeners may have moved or removed elements.
    refresh();
    int hit = hitTest(position);
    Object* target = hit >= 0 ? elements_[static_cast<std::size_t>(hit)].object : nullptr;
    // A press outside the selected input ends its edit before the new target hears of the press; a
    // press on the input itself leaves the edit running.
    if (TextInput* s = selected_.get(); s && (!target || &s->object() != target)) endEdit();
    if (!target) return;
    presses_.push_back({pointer, Ref<Object>(target), position, position, false});
    sendPointer(*target, PointerPhase::Down, {pointer, position, {}, position, false});
}

// Looks only above the target, and the nearest active view decides: if it is not draggable the
// answer is nullptr, even with a draggable view further out.
Object* UiSystem::viewTakingOver(const Object& target) const {
    if (!onlyClicks(target)) return nullptr;
    for (Object* p = target.parent(); p; p = p->parent()) {
        auto* view = p->getComponent<ScrollView>();
        if (view && view->isActiveAndEnabled()) return view->draggable ? p : nullptr;
    }
    return nullptr;
}

void UiSystem::pointerMove(int pointer, Vec2 position) {
    Press* p = pressOf(pointer);
    if (!p) return;
    Vec2 delta = position - p->last;
    p->last = position;
    Object* target = p->target.get();
    if (!target) return;
    // Copied now, as listeners may change presses_ and leave p dangling; p is not used after an
    // event is sent.
    Vec2 start = p->start;
    if (!p->handedToView) {
        if (Object* view = viewTakingOver(*target)) {
            const Canvas* canvas = target->getComponentInParent<Canvas>();
            // dragDistance is in canvas units: 10 at scale 2 means more than 20 pixels from the
            // start, measured straight and not along the path. Until then the pressed element goes
            // on getting the drags; without a canvas the first movement hands over.
            float distance = canvas ? canvas->dragDistance * canvas->scale() : 0;
            if ((position - start).length() > distance) {
                // The press becomes a drag of the view: the button lets go without a click.
                p->handedToView = true;
                p->target = view;
                sendPointer(*target, PointerPhase::Up, {pointer, position, delta, start, false});
                // The crossing move itself is not sent as a drag: the view starts from this
                // position, so its content does not jump by the distance already covered.
                sendPointer(*view, PointerPhase::Down, {pointer, position, {}, start, false});
                return;
            }
        }
    }
    sendPointer(*target, PointerPhase::Drag, {pointer, position, delta, start, false});
}

void UiSystem::pointerUp(int pointer, Vec2 position) {
    Press* p = pressOf(pointer);
    if (!p) return;
    // Copied and erased first, so a listener that sets off another event does not find this press
    // still held.
    Press press = *p;
    std::erase_if(presses_, [pointer](const Press& q) { return q.pointer == pointer; });
    Object* target = press.target.get();
    if (!target) return;
    refresh();
    int hit = hitTest(position);
    // over makes it a click: Toggle flips only when it is set. A press handed to a view never
    // counts, wherever it ends.
    bool over = !press.handedToView && hit >= 0 && elements_[static_cast<std::size_t>(hit)].object == target;
    sendPointer(*target, PointerPhase::Up, {pointer, position, position - press.last, press.start, over});
}

void UiSystem::letGoOfEveryPress() {
    // The swap empties presses_ before listeners run, so a nested call releases nothing twice, and
    // an up that still arrives later is ignored.
    std::vector<Press> presses;
    presses.swap(presses_);
    for (const Press& press : presses)
        if (Object* target = press.target.get())
            sendPointer(*target, PointerPhase::Up, {press.pointer, press.last, {}, press.start, false});
}

void UiSystem::tap(const std::string& path) {
    Object* o = world_.find(path);
    refresh();
    // -1 also covers an object that is inactive or on no active canvas, since refresh lists only
    // what is laid out.
    int i = o ? elementOf(*o) : -1;
    if (i < 0 || !answersTap(*o)) {
        log::warning("ui: no active, interactable element \"" + log::printable(path) + "\" to tap");
        return;
    }
    Vec2 at = elements_[static_cast<std::size_t>(i)].center();
    if (TextInput* s = selected_.get(); s && &s->object() != o) endEdit();
    // The pair goes straight to the element, without a hit test, so one covered by another can
    // still be tapped. No press is recorded, so a scroll view cannot take it over.
    sendPointer(*o, PointerPhase::Down, {kTapPointer, at, {}, at, false});
    sendPointer(*o, PointerPhase::Up, {kTapPointer, at, {}, at, true});
}

TextInput* UiSystem::selectedInput() const {
    return selected_.get();
}

// A selected input that stops being interactable keeps its selection but gets no more text.
bool UiSystem::wantsText() const {
    const TextInput* t = selected_.get();
    return t && t->interactable && t->isActiveAndEnabled();
}

void UiSystem::typeText(std::string_view utf8) {
    if (wantsText()) selected_->typeText(utf8);
}

void UiSystem::backspace() {
    if (wantsText()) selected_->backspace();
}

void UiSystem::submit() {
    endEdit();
}

void UiSystem::select(TextInput& input) {
    if (selected_.get() == &input) return;
    endEdit();
    // Set before gainSelection, so select listeners that ask for selectedInput get this one.
    selected_ = &input;
    input.gainSelection();
}

void UiSystem::endEdit() {
    TextInput* t = selected_.get();
    if (!t) return;
    // Cleared before the events, so a listener may select another input without losing it, and a
    // nested endEdit does nothing.
    selected_.reset();
    t->endEdit();
}

void UiSystem::forget(TextInput& input) {
    if (selected_.get() == &input) selected_.reset();
}

}  // namespace engine::ui
