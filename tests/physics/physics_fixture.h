#pragma once
// A world with physics and a few helpers: colliders made in code, a contact log, and exact physics steps.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_system.h"
#include "tests/support/harness.h"

namespace physics_test {

using namespace engine;

// Every contact callback of every ContactLog, as "Receiver event Other", in delivery order.
inline std::vector<std::string> contacts;

class ContactLog : public Component {
public:
    // Runs after the event is written down; a test uses it to act inside a callback.
    std::function<void(ContactLog&, const std::string& event)> react;

    void onTriggerEnter(Collider& o) override { note("trigger-enter", o); }
    void onTriggerStay(Collider& o) override { note("trigger-stay", o); }
    void onTriggerExit(Collider& o) override { note("trigger-exit", o); }
    void onCollisionEnter(Collider& o) override { note("collision-enter", o); }
    void onCollisionStay(Collider& o) override { note("collision-stay", o); }
    void onCollisionExit(Collider& o) override { note("collision-exit", o); }

private:
    void note(const std::string& event, Collider& other) {
        contacts.push_back(object().name().str() + " " + event + " " + other.object().name().str());
        if (react) react(*this, event);
    }
};

// Counts physics steps, so tests can run an exact number of them.
class StepCounter : public Component {
public:
    int steps = 0;
    void physicsStep(float) override { ++steps; }
};

struct Shape {
    float radius = 0.5f;
    bool trigger = false;
    std::optional<BodyKind> body;  // none: static
    Layer layer = Layer::Default;
    Vec2 velocity;
};

// Default and Enemy meet everything but UI; Player does not meet Player (bullets of one side); UI meets
// nothing.
inline constexpr const char* kTable = R"({"cellSize": 0.5, "contacts": {
    "Default": ["Default", "Player", "Enemy", "NoQuery"], "Player": ["Default", "Enemy", "NoQuery"],
    "Enemy": ["Default", "Player", "Enemy", "NoQuery"], "NoQuery": ["Default", "Player", "Enemy", "NoQuery"],
    "UI": []}})";

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        contacts.clear();
        h.world().emplaceSystem<PhysicsSystem>(h.world(), PhysicsSettings::parse(kTable, "table"));
        physics::install(h.world());
        counter = &h.make("StepCounter").addComponent<StepCounter>();
    }

    Object& circle(const std::string& name, Vec2 at, const Shape& s = {}) {
        Object& o = h.make(name);
        o.setLayer(s.layer);
        o.transform().setPosition(Vec3(at));
        auto& c = o.addComponent<CircleCollider>();
        c.radius = s.radius;
        c.trigger = s.trigger;
        if (s.body) {
            auto& b = o.addComponent<Body>();
            b.kind = *s.body;
            b.velocity = s.velocity;
        }
        o.addComponent<ContactLog>();
        return o;
    }

    // Runs frames until n more physics steps have run.
    void steps(int n) {
        const int target = counter->steps + n;
        while (counter->steps < target)
            h.frames(1);
    }

    // Removes every object made so far (for the next row of a table) and forgets the contacts.
    void clearScene() {
        for (Object* o : h.world().roots())
            if (o != &counter->object()) h.world().destroy(*o);
        h.frames(1);
        contacts.clear();
    }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(contacts.begin(), contacts.end(), line));
    }

    PhysicsSystem& physics() { return PhysicsSystem::of(h.world()); }

    test::Harness h;
    StepCounter* counter = nullptr;
};

}  // namespace physics_test
