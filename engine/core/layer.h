#pragma once
// The fixed list of object layers. Physics filters contacts by layer pair; casts filter by layer mask.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Layer : std::uint8_t { Default, Player, Enemy, NoQuery, UI };
inline constexpr int kLayerCount = 5;

using LayerMask = std::uint32_t;
constexpr LayerMask maskOf(Layer l) {
    return LayerMask{1} << static_cast<int>(l);
}
inline constexpr LayerMask kAllLayers = (LayerMask{1} << kLayerCount) - 1;
// Casts skip "NoQuery" unless asked for it.
inline constexpr LayerMask kDefaultQueryMask = kAllLayers & ~maskOf(Layer::NoQuery);

std::optional<Layer> layerFromName(std::string_view name);
std::string_view layerName(Layer layer);

}  // namespace engine
