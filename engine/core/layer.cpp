/*
 * Converts layers to and from their names through one table, whose order must match the
 * enumerators because a Layer's value indexes it.
 */
#include "engine/core/layer.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, kLayerCount> kNames{"Default", "Player", "Enemy", "NoQuery", "UI"};
}

std::optional<Layer> layerFromName(std::string_view name) {
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[i] == name) return static_cast<Layer>(i);
    return std::nullopt;
}

std::string_view layerName(Layer layer) {
    return kNames[static_cast<int>(layer)];
}

}  // namespace engine
