#pragma once
// The load check of muzzle points that a routine indexes by shot: shot i fires from point i, so the list
// must hold as many points as the count asks for.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/SquadronKit.h"

namespace game::squadron {

// Empty when sound, else what is wrong, naming both fields.
inline std::string checkIndexedPoints(const std::vector<engine::Ref<engine::Object>>& points,
                                      std::string_view field, int count, std::string_view countField) {
    if (auto e = checkObjects(points, field, false); !e.empty()) return e;
    if (count <= static_cast<int>(points.size())) return {};
    return std::string(countField) + " (" + std::to_string(count) + ") is more than the " +
           std::to_string(points.size()) + " muzzle points of " + std::string(field);
}

}  // namespace game::squadron
