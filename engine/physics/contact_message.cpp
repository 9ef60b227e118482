/*
 * Walks the receiver's components and calls their trigger handlers directly, testing the receiver
 * again before each one because the previous handler may have changed its state.
 */
#include "engine/physics/contact_message.h"

#include <exception>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

void sendTriggerEnter(Object& receiver, Collider& other) {
    // Indexed: a handler may add components.
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
        if (!receiver.activeInHierarchy() || receiver.destroyRequested()) return;
        Component* c = receiver.components()[i].get();
        // Enabled is read at each component's turn, so a handler can silence a later one.
        if (!c->classInfo().hasContacts || !c->enabled()) continue;
        try {
            c->onTriggerEnter(other);
        } catch (const std::exception& e) {
            logCallbackFailure(*c, "trigger enter", e.what());
        }
    }
}

}  // namespace engine
