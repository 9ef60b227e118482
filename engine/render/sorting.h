#pragma once
// Which drawing covers which: sorting layers back to front, then a 32-bit order within a layer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

// Back to front. "Meddlground" is the game's own spelling of the middle layer.
enum class SortingLayer : std::uint8_t { Background, Meddlground, Default, Foreground };

std::optional<SortingLayer> sortingLayerFromName(std::string_view name);
std::string_view sortingLayerName(SortingLayer layer);
// The names as data files write them, for field registration.
const std::vector<std::pair<std::string, SortingLayer>>& sortingLayerNames();

}  // namespace engine::render
