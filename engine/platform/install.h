#pragma once
// The platform part's start and end of a run: links open only in desktop runs; at the end, the preferences
// are saved.

namespace engine::platform {

void install(bool headless);
void shutdown();

}  // namespace engine::platform
