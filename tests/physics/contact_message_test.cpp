// A trigger contact told by hand reaches the receiver's handlers as one found by the physics would.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/contact_message.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Sends a trigger contact by hand with sendTriggerEnter, with no physics step run, and counts the
// lines the receiver's logs write. Three rounds use the same two objects: a handler that throws
// beside a log that is off, then a log that switches the object off, then one that destroys it.
// Contacts are cleared between rounds, and the second round leaves the receiver inactive, so it
// must be switched on again before the third.
class Throws : public Component {
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(PhysicsTest, AToldContactReachesEveryEnabledHandlerUntilTheReceiverGoes) {
    Object& sender = circle("Sender", {5, 5});
    Object& receiver = circle("Receiver", {0, 0});
    receiver.addComponent<Throws>();
    receiver.addComponent<ContactLog>();
    auto& off = receiver.addComponent<ContactLog>();
    off.setEnabled(false);
    Collider& from = *sender.getComponent<Collider>();

    sendTriggerEnter(receiver, from);
    // The receiver has three logs, one from circle() and two added here; with one switched off, 3
    // - 1 = 2 lines are due.
    EXPECT_EQ(count("Receiver trigger-enter Sender"), 2) << "both enabled logs, past the one that throws";
    ASSERT_EQ(h.log().countAtLevel(log::Level::Error), 1);
    EXPECT_NE(h.log().lines().back().text.find("trigger enter failed: broken handler"), std::string::npos);

    contacts.clear();
    receiver.getComponent<ContactLog>()->react = [](ContactLog& self, const std::string&) {
        self.object().setActive(false);
    };
    sendTriggerEnter(receiver, from);
    EXPECT_EQ(count("Receiver trigger-enter Sender"), 1) << "switched off by the first: nothing more";

    contacts.clear();
    receiver.setActive(true);
    receiver.getComponent<ContactLog>()->react = [this](ContactLog& self, const std::string&) {
        h.world().destroy(self.object());
    };
    sendTriggerEnter(receiver, from);
    EXPECT_EQ(count("Receiver trigger-enter Sender"), 1) << "going: nothing more";
}

}  // namespace
}  // namespace physics_test
