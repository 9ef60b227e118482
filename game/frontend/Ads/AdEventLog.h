#pragma once
// The line every ad layer writes when its service reports an event.
#include <string>

#include "engine/core/log.h"

namespace game {

inline void logAdEvent(const char* handler, const std::string& description) {
    engine::log::info(std::string("vantor-script: I got ") + handler + " With AdInfo " + description);
}

}  // namespace game
