#pragma once
// The physics design values from data/physics.json:
//
//   { "gravity": [0, -9.81],          // for bodies whose template sets a gravity scale
//     "cellSize": 0.5,                // world units per broad-phase cell
//     "contacts": { "Default": ["Default", "Player"], "Player": ["Default"], ... } }
//
// "contacts" names, for every layer, the layers its colliders are tested against; the table must be
// symmetric. Pairs it leaves out are never tested, so bullets of one layer cost nothing against each other.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/layer.h"
#include "engine/core/math.h"

namespace engine {

class Content;

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    float cellSize = 0.5f;
    std::array<LayerMask, kLayerCount> contacts{};  // per layer: the layers it is tested against

    PhysicsSettings() { contacts.fill(kAllLayers); }

    bool tested(Layer a, Layer b) const { return (contacts[static_cast<int>(a)] & maskOf(b)) != 0; }

    // Reads the JSON text. A fault is logged with the file's name; what could not be read keeps its default,
    // and an incomplete table tests a pair whenever either side names it, so no contact is lost.
    static PhysicsSettings parse(std::string_view json, const std::string& displayPath);
    // data/physics.json of this content, or the defaults (every pair tested) with an error when it is
    // missing.
    static PhysicsSettings load(const Content& content);
};

}  // namespace engine
