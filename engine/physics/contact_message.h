#pragma once
// A contact told by hand: a component that finds what it touches on its own (a cast along a trail, say)
// hands it on as the physics would, so the receivers' contact handlers take it unchanged.

namespace engine {

class Collider;
class Object;

// Every enabled component of receiver that takes contacts gets onTriggerEnter(other), in component order,
// until one of them switches the receiver off or asks for its destruction. Nothing for a receiver that is
// switched off or going. What a handler throws is logged, and the next one goes on.
void sendTriggerEnter(Object& receiver, Collider& other);

}  // namespace engine
