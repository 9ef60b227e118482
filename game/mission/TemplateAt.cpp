/*
 * Looks templates up by index and reports bad ones, for spawning at run time and for checks of the
 * design data. Both functions share element() for the text that names the faulty entry.
 */
#include "game/mission/TemplateAt.h"

#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

std::string element(std::string_view arrayName, long long index) {
    return std::string(arrayName) + "[" + std::to_string(index) + "]";
}

}  // namespace

const engine::TemplateRef* templateAt(std::span<const engine::TemplateRef> array, int index,
                                      std::string_view owner, std::string_view arrayName) {
    // The texts are made only for the error: an enemy is picked this way at every spawn.
    auto where = [&] { return std::string(owner) + ": " + element(arrayName, index); };
    // For an empty list asked for -1 the log reads "Level: waveEnemy_Vertical[-1] is out of range
    // (0 templates)".
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        engine::log::error(where() + " is out of range (" + std::to_string(array.size()) + " templates)");
        return nullptr;
    }
    const engine::TemplateRef& t = array[static_cast<std::size_t>(index)];
    if (!t) {
        engine::log::error(where() + " has no template");
        return nullptr;
    }
    // Points into the caller's array, so it must not be kept once that array changes or goes away.
    return &t;
}

// Stops at the first empty element; an empty array passes.
std::string emptyElement(std::span<const engine::TemplateRef> array, std::string_view arrayName) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (!array[i]) return element(arrayName, static_cast<long long>(i)) + " names no template";
    return {};
}

}  // namespace game
