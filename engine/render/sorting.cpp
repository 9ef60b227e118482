/*
 * Translates between the four sorting layers and their names, in both directions, through one
 * table built on first use.
 */
#include "engine/render/sorting.h"

namespace engine::render {

const std::vector<std::pair<std::string, SortingLayer>>& sortingLayerNames() {
    static const std::vector<std::pair<std::string, SortingLayer>> names{
        {"Background", SortingLayer::Background},
        {"Meddlground", SortingLayer::Meddlground},
        {"Default", SortingLayer::Default},
        {"Foreground", SortingLayer::Foreground},
    };
    return names;
}

std::optional<SortingLayer> sortingLayerFromName(std::string_view name) {
    for (const auto& [text, layer] : sortingLayerNames())
        if (text == name) return layer;
    return std::nullopt;
}

std::string_view sortingLayerName(SortingLayer layer) {
    // The enum value is the index, so the table must list the layers in the enum's order.
    return sortingLayerNames()[static_cast<std::size_t>(layer)].first;
}

}  // namespace engine::render
