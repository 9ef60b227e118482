#pragma once
// What a quit waits for: saves still on their way (application::beginPendingWork) get a few seconds to
// finish.

namespace engine::platform {

// True once no work is pending; after `seconds` gives up with a warning that says how much was cut off.
bool waitForPendingSaves(double seconds);

}  // namespace engine::platform
