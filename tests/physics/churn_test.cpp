// Contacts stay balanced while colliders, objects and bodies come and go, also from inside callbacks: each
// receiver hears enter, then stays, then one exit per overlap, and nothing once switched off or destroyed.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

struct Faults {
    int count = 0;
    std::string first;
    void note(const std::string& what) {
        if (count++ == 0) first = what;
    }
};
Faults faults;
Random* dice = nullptr;

// Checks every contact it hears against the overlaps it has open, and now and then stirs things up.
class Balance : public Component {
public:
    std::map<std::uint32_t, Ref<Collider>> open;  // overlaps heard of and not ended, by the other's handle
    int heard = 0;

    void onDisable() override { open.clear(); }  // a switched-off receiver hears no exits
    void onTriggerEnter(Collider& o) override { hear(o, 0); }
    void onTriggerStay(Collider& o) override { hear(o, 1); }
    void onTriggerExit(Collider& o) override { hear(o, 2); }
    void onCollisionEnter(Collider& o) override { hear(o, 0); }
    void onCollisionStay(Collider& o) override { hear(o, 1); }
    void onCollisionExit(Collider& o) override { hear(o, 2); }

private:
    void hear(Collider& other, int phase) {
        ++heard;
        const std::string who = object().name().str() + " hears " + other.object().name().str();
        if (!enabled() || !object().activeInHierarchy() || object().destroyRequested())
            faults.note(who + " while off or being destroyed");
        const std::uint32_t key = other.handleId().index;
        const bool isOpen = open.count(key) > 0;
        if (phase == 0 && isOpen) faults.note(who + ": enter twice");
        if (phase != 0 && !isOpen) faults.note(who + ": stay or exit without enter");
        if (phase == 2)
            open.erase(key);
        else
            open[key] = &other;
        if (dice->range(0, 30) == 0) stir(*this);
    }

public:
    static void stir(Component& c) {
        Object& o = c.object();
        switch (dice->range(0, 4)) {
            case 0:
                o.setActive(!o.activeSelf());
                break;
            case 1:
                if (auto* col = o.getComponent<CircleCollider>()) col->setEnabled(!col->enabled());
                break;
            case 2:
                c.world().destroy(o);
                break;
            case 3:
                if (auto* col = o.getComponent<CircleCollider>()) col->radius = dice->range(0.1f, 0.8f);
                break;
            default:
                if (auto* b = o.getComponent<Body>()) b->setEnabled(!b->enabled());
                break;
        }
    }
};

TEST_F(PhysicsTest, ContactsStayBalancedWhileThingsComeAndGo) {
    Random rng(11);
    dice = &rng;
    faults = {};
    const Layer layers[] = {Layer::Default, Layer::Player, Layer::Enemy};
    std::vector<Ref<Object>> all;
    auto spawn = [&](int i) {
        Shape s{.radius = rng.range(0.2f, 0.6f),
                .trigger = rng.range(0, 1) == 1,
                .layer = layers[rng.range(0, 2)]};
        if (rng.range(0, 3) > 0) s.body = rng.range(0, 1) ? BodyKind::Kinematic : BodyKind::Dynamic;
        s.velocity = {rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)};
        Object& o = circle("O" + std::to_string(i), {rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)}, s);
        o.getComponent<ContactLog>()->setEnabled(false);  // the fixture's log would only add noise here
        o.addComponent<Balance>();
        all.push_back(o);
    };
    int made = 0;
    for (; made < 40; ++made)
        spawn(made);

    int heard = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (auto& ref : all) {
            Object* o = ref.get();
            if (!o) continue;
            // Keep everything in a small box so that overlaps keep changing.
            Vec3 p = o->transform().position();
            if (std::abs(p.x) > 3.5f || std::abs(p.y) > 3.5f)
                o->transform().setPosition(Vec3{-p.x * 0.9f, -p.y * 0.9f});
            if (rng.range(0, 400) == 0) Balance::stir(*o->getComponent<Balance>());
            auto* b = o->getComponent<Balance>();
            heard += b->heard;
            b->heard = 0;
        }
        std::erase_if(all, [](const Ref<Object>& r) { return !r; });
        while (all.size() < 40)
            spawn(made++);
        h.frames(1);
    }
    // An overlap still open must be with a collider still there: one switched off or destroyed sent its exit.
    for (auto& ref : all)
        for (const auto& [key, other] : ref->getComponent<Balance>()->open)
            if (!other || !other->isActiveAndEnabled())
                faults.note(ref->name().str() + " never heard the exit of a collider that left");
    EXPECT_EQ(faults.count, 0) << faults.first;
    EXPECT_GT(heard, 1000);  // the scene really was busy
    dice = nullptr;
}

}  // namespace
}  // namespace physics_test
