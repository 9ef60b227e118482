/*
 * Turns scene callbacks into JSON lines handed to the world's traceLine. Switches, destroys and
 * animator changes are written at once, while activated copies are only queued by id and written
 * in frameEnded, followed by poses and then labels. Callbacks are asked for in onCreate and given
 * up in onDestroy or, failing that, the destructor. The serials of written spawns stay in
 * reported_, which lets a later destroy be matched to its spawn.
 */
#include "engine/trace/trace_watch.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"

namespace engine::trace {
namespace {

// Four decimals: enough to follow a path, short enough to read and to compare two runs.
double rounded(double v) {
    // 1.23456 becomes 12345.6, rounds to 12346 and comes back as 1.2346.
    double r = std::round(v * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// fmod keeps the sign, so -90 has to be lifted to 270. The limit is tested again after rounding:
// -0.00001 wraps to 359.99999, which rounds to 360 and must read as 0.
double degrees(float rotation) {
    double r = std::fmod(static_cast<double>(rotation), 360.0);
    if (r < 0) r += 360;
    r = rounded(r);
    return r >= 360 ? 0.0 : r;
}

// Clamping keeps each channel to two digits: 0.5 gives 127.5, rounds to 128 and prints as 80.
std::string hex(const Color& c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Room for '#', eight digits and the terminating null.
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

Vec2 velocityOf(const Object& o) {
    const auto* body = o.getComponent<Body>();
    return body ? body->velocity : Vec2{};
}

}  // namespace

void TraceWatch::describe(Describe<TraceWatch>& d) {
    d.field("names", &TraceWatch::names)
        .field("spawns", &TraceWatch::spawns)
        .field("labels", &TraceWatch::labels);
}

void TraceWatch::onCreate() {
    watchedNames_.clear();
    // Converted once, so a change to names after creation has no effect on the poses written.
    for (const std::string& n : names)
        watchedNames_.emplace_back(n);
    labels_.clear();
    for (const std::string& p : labels)
        labels_.push_back({p, {}, {}, false});
    world().addWatcher(*this);
    registered_ = true;
}

void TraceWatch::onDestroy() {
    if (registered_) world().removeWatcher(*this);
    // Cleared so that the destructor does not remove the watcher a second time.
    registered_ = false;
}

TraceWatch::~TraceWatch() {
    // A world that ends tears its objects down without destroy steps.
    if (registered_) world().removeWatcher(*this);
}

// write calls traceLine without a test of its own, so every path to it checks this first.
bool TraceWatch::writing() const {
    return isActiveAndEnabled() && world().traceLine;
}

bool TraceWatch::watches(const Object& o) const {
    return &o == &object() || o.isDescendantOf(object());
}

// Climbs from the object and stops below the watch's own, giving "A/B" for B under its child A.
// For an object outside the subtree the climb would run to the scene root, so callers check
// watches first.
std::string TraceWatch::pathFrom(const Object& o) const {
    if (&o == &object()) return o.name().str();
    std::string p = o.name().str();
    for (const Object* up = o.parent(); up && up != &object(); up = up->parent())
        p = up->name().str() + "/" + p;
    return p;
}

// The indent of -1 makes dump put the whole object on one line.
void TraceWatch::write(const char* type, const Object& about, Json fields) {
    fields["type"] = type;
    fields["frame"] = world().time().frameCount();
    fields["time"] = world().time().time();
    fields["id"] = about.serial();
    // Names come from data: replace what is not UTF-8 rather than stop the game.
    world().traceLine(fields.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWatch::objectSwitched(Object& o, bool on) {
    if (writing() && watches(o)) write("switch", o, {{"name", pathFrom(o)}, {"on", on}});
}

void TraceWatch::objectDestroyed(Object& o) {
    // Erased before the writing check, so a copy that goes while the watch is off does not leave
    // its serial behind.
    bool reported = reported_.erase(o.serial()) > 0;
    if (!writing()) return;
    bool mine = watches(o);
    if (!mine && !reported) return;
    // A reported copy may lie outside the subtree, where it has no path from here; its own name
    // stands in.
    Json line{{"name", mine ? pathFrom(o) : o.name().str()}};
    if (reported) line["template"] = o.templateName().str();
    write("destroy", o, std::move(line));
}

// Keeps an id rather than a pointer, since the copy may be gone by the frame end.
void TraceWatch::copyActivated(Object& root) {
    if (spawns && writing()) activated_.push_back(root.handleId());
}

void TraceWatch::animatorBoolChanged(Component& animator, Name parameter, bool value) {
    Object& o = animator.object();
    if (writing() && watches(o))
        write("anim", o, {{"name", pathFrom(o)}, {"param", parameter.str()}, {"value", value}});
}

void TraceWatch::writeSpawn(Object& copy) {
    const Transform& t = copy.transform();
    Vec3 p = t.position(), s = t.lossyScale();
    Vec2 v = velocityOf(copy);
    Json line{{"name", copy.name().str()},
              {"template", copy.templateName().str()},
              {"x", rounded(p.x)},
              {"y", rounded(p.y)},
              {"rot", degrees(t.rotation())},
              {"sx", rounded(s.x)},
              {"sy", rounded(s.y)},
              {"vx", rounded(v.x)},
              {"vy", rounded(v.y)}};
    if (const auto* sprite = copy.getComponentInChildren<render::Sprite>())
        line["color"] = hex(sprite->color);
    // From here on the copy's destroy is written too, wherever it is in the scene.
    reported_.insert(copy.serial());
    write("spawn", copy, std::move(line));
}

void TraceWatch::writePose(Object& o) {
    const Transform& t = o.transform();
    Vec3 p = t.position();
    Vec2 v = velocityOf(o);
    write("pose", o,
          {{"name", o.name().str()},
           {"x", rounded(p.x)},
           {"y", rounded(p.y)},
           {"rot", degrees(t.rotation())},
           {"vx", rounded(v.x)},
           {"vy", rounded(v.y)}});
}

void TraceWatch::writeLabels() {
    for (WatchedLabel& w : labels_) {
        // Looked up until found, and again once the reference has gone empty.
        if (!w.label) {
            Object* o = world().find(w.path);
            if (auto* l = o ? o->getComponent<ui::Label>() : nullptr) w.label = l;
        }
        ui::Label* l = w.label.get();
        // shown starts out empty, so without the written flag a label whose first text is empty
        // would never be reported.
        if (!l || (w.written && l->text == w.shown)) continue;
        w.shown = l->text;
        w.written = true;
        write("label", l->object(), {{"path", w.path}, {"text", w.shown}});
    }
}

void TraceWatch::frameEnded() {
    if (!writing()) {
        // Activations queued before the watch went off are dropped, not reported in a later frame.
        activated_.clear();
        return;
    }
    // A copy switched on twice, or on and off again, within the frame is one spawn or none.
    spawnedThisFrame_.clear();
    for (Id id : activated_) {
        Object* copy = HandleTable::instance().object(id);
        if (copy && copy->activeInHierarchy() && spawnedThisFrame_.insert(copy->serial()).second)
            writeSpawn(*copy);
    }
    activated_.clear();
    if (!watchedNames_.empty())
        for (Object* o : world().objects())
            if (o->activeInHierarchy() &&
                std::find(watchedNames_.begin(), watchedNames_.end(), o->name()) != watchedNames_.end())
                writePose(*o);
    writeLabels();
}

}  // namespace engine::trace
