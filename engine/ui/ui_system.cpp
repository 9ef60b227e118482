// Laying out the canvases and drawing them.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"

namespace engine::ui {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Calls fn for every enabled widget of the object, in component order.
template <class Fn>
void forWidgets(const Object& o, Fn&& fn) {
    for (const auto& c : o.components())
        if (c->enabled())
            if (auto* w = dynamic_cast<Widget*>(c.get())) fn(*w);
}

// A blocking widget without a listener still wins the hit test, so a press on it reaches neither a
// listener nor what lies behind.
bool takesPointer(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const PointerListener*>(c.get())) return true;
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->blocksPointer()) return true;
    }
    return false;
}

ScrollView* enabledScrollView(const Object& o) {
    auto* s = o.getComponent<ScrollView>();
    return s && s->enabled() ? s : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.input().uiHandler = [this](const InputEvent& e) { handle(e); };
    // Canvases switched on before the system came.
    for (Canvas* c : world_.findAll<Canvas>())
        if (c->enabled()) addCanvas(*c);
}

UiSystem::~UiSystem() {
    // The handler captured this, so it must not outlive the system.
    world_.input().uiHandler = nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding twice changes nothing, not even the canvas's place among equals.
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    // The number breaks ties between equal orders: a canvas removed and added again goes in front
    // of its equals.
    canvas.enabledAt_ = ++canvasesEnabled_;
    canvases_.push_back(Ref<Canvas>(canvas));
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::refresh() const {
    elements_.clear();
    // Dead references go first, because the sort and the loop below dereference without a check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::sort(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        return a->order != b->order ? a->order < b->order : a->enabledAt_ < b->enabledAt_;
    });
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        bool inner = false;  // drawn as part of the canvas around it
        // An outer canvas that is switched off does not count, so the search goes on upwards; an
        // inner canvas is walked with the outermost active one's scale.
        for (const Object* p = c->object().parent(); p && !inner; p = p->parent())
            if (const auto* outer = p->getComponent<Canvas>()) inner = outer->isActiveAndEnabled();
        if (!inner) walk(c->object(), -1, *c);
    }
}

void UiSystem::walk(Object& o, int parent, const Canvas& canvas) const {
    // Runs before the Rect is read, so what a widget changes there counts in this pass.
    forWidgets(o, [](Widget& w) { w.beforeRect(); });

    Element e;
    e.object = &o;
    e.scale = canvas.scale();
    Rect* rect = o.getComponent<Rect>();
    if (parent < 0) {
        e.max = kScreenSize;
    } else {
        const Element& p = elements_[static_cast<std::size_t>(parent)];
        if (rect) {
            rect->place(p.min, p.max, e.scale, e.min, e.max);
        } else {
            e.min = p.min;
            e.max = p.max;
        }
        Vec3 s = o.transform().localScale();
        if (s.x != 1 || s.y != 1) {
            // Both corners are scaled about the pivot: from 100 to 200 with pivot 0.5 and scale 2
            // gives 50 to 250. A negative scale swaps the corners, hence the min and max after it.
            Vec2 at = e.min + times(e.max - e.min, rect ? rect->pivot : Vec2{0.5f, 0.5f});
            Vec2 a = at + times(e.min - at, {s.x, s.y}), b = at + times(e.max - at, {s.x, s.y});
            e.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
            e.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
        }
        e.clipped = p.clipped;
        e.clipMin = p.clipMin;
        e.clipMax = p.clipMax;
        e.scrollView = p.scrollView;
        // Only the Rect that the nearest enabled view names as its content slides; its width and
        // height stay as computed above.
        if (p.scrollView >= 0 && rect) {
            const Element& view = elements_[static_cast<std::size_t>(p.scrollView)];
            ScrollView* sv = enabledScrollView(*view.object);
            if (sv && sv->content.get() == rect) sv->placeContent(view.min, view.max, e.min, e.max);
        }
    }
    int index = static_cast<int>(elements_.size());
    // Nested views intersect: a clip of 0 to 400 around a view from 300 to 700 leaves 300 to 400.
    if (enabledScrollView(o)) {
        // What lies below is seen through this view only.
        e.clipMin = e.clipped ? Vec2{std::max(e.clipMin.x, e.min.x), std::max(e.clipMin.y, e.min.y)} : e.min;
        e.clipMax = e.clipped ? Vec2{std::min(e.clipMax.x, e.max.x), std::min(e.clipMax.y, e.max.y)} : e.max;
        e.clipped = true;
        e.scrollView = index;
    }
    e.takesPointer = takesPointer(o);
    if (rect) {
        rect->screenMin_ = e.min;
        rect->screenMax_ = e.max;
    }
    // Parents go in before their children, so a parent's index is valid for them; collect draws in
    // this order and hitTest searches it backwards. e stays a local copy because the children's
    // entries may move the vector.
    elements_.push_back(e);

    // Comes before the children are placed, so the anchors a Slider sets on a handle below it
    // count in this same pass.
    forWidgets(o, [&e](Widget& w) { w.arrange(e); });
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf()) walk(*children[i], index, canvas);
}

void UiSystem::updateLayout() {
    refresh();
}

// The index holds only until the next refresh, which rebuilds the list.
int UiSystem::elementOf(const Object& o) const {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].object == &o) return static_cast<int>(i);
    return -1;
}

std::optional<ScreenRect> UiSystem::screenRect(const Object& element) {
    refresh();
    int i = elementOf(element);
    if (i < 0) return std::nullopt;
    const Element& e = elements_[static_cast<std::size_t>(i)];
    return ScreenRect{e.min, e.max};
}

int UiSystem::hitTest(Vec2 position) const {
    for (std::size_t i = elements_.size(); i-- > 0;)
        if (elements_[i].takesPointer && elements_[i].contains(position)) return static_cast<int>(i);
    return -1;
}

void UiSystem::showBox(Vec2 topLeft, Vec2 size, std::string_view text, const BoxStyle& style) {
    // Boxes last for the frame that asked for them.
    if (boxFrame_ != world_.time().frameCount()) {
        boxFrame_ = world_.time().frameCount();
        boxCount_ = 0;
    }
    // boxes_ never shrinks: old slots are written over, and assign lets their strings keep their
    // memory.
    if (boxCount_ == boxes_.size()) boxes_.emplace_back();
    Box& b = boxes_[boxCount_++];
    // topLeft counts y downwards and the screen upwards: on a height H, a box at y 10 and 30 high
    // spans H-40 to H-10.
    Vec2 a{topLeft.x, kScreenSize.y - topLeft.y}, c{topLeft.x + size.x, kScreenSize.y - topLeft.y - size.y};
    b.min = {std::min(a.x, c.x), std::min(a.y, c.y)};
    b.max = {std::max(a.x, c.x), std::max(a.y, c.y)};
    b.text.assign(text);
    b.style.color = style.color;
    b.style.sprite.assign(style.sprite);
    b.style.textColor = style.textColor;
    b.style.fontSize = style.fontSize;
}

void UiSystem::collect(std::vector<DrawItem>& out) const {
    refresh();
    DrawWriter writer(out);
    for (const Element& e : elements_)
        forWidgets(*e.object, [&](const Widget& w) { w.draw(e, writer); });
    // With no box asked for this frame, boxCount_ still holds an earlier frame's number.
    std::size_t boxes = boxFrame_ == world_.time().frameCount() ? boxCount_ : 0;
    for (std::size_t i = 0; i < boxes; ++i) {
        const Box& b = boxes_[i];
        DrawItem* back = writer.add(DrawItem::Kind::Image, b.min, b.max);
        back->sprite.assign(b.style.sprite);
        back->color = b.style.color;
        if (b.text.empty()) continue;
        DrawItem* text = writer.add(DrawItem::Kind::Text, b.min, b.max);
        text->text.assign(b.text);
        text->color = b.style.textColor;
        text->fontSize = b.style.fontSize;
    }
    writer.finish();
}

}  // namespace engine::ui
