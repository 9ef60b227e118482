#pragma once
// The platform part's start and end of a run: links open only in desktop runs; at the end, the preferences
// are saved and pending saves get a few seconds to finish.

namespace engine::platform {

void install(bool headless);
void shutdown();

}  // namespace engine::platform
