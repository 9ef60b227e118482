#pragma once
// The signed-in player's private data: keys (letters, digits, "_" and "-", up to 255) holding JSON values.
// Calls while signed out fail as authentication errors (auth_code::kNotSignedIn).

#include <string>
#include <vector>

#include "engine/services/task.h"
#include "engine/services/types.h"

namespace engine::services {

class Core;

class CloudSave {
public:
    explicit CloudSave(Core& core) : core_(core) {}

    // Every item of the map, in one transaction: all of them land or none. A quit waits for it.
    Task<Done> save(DataMap items);
    // The keys that are stored, with their values; missing keys are left out of the map.
    Task<DataMap> load(std::vector<std::string> keys);
    Task<std::vector<std::string>> listKeys();
    // Deleting a key that is not stored succeeds.
    Task<Done> deleteKey(std::string key);

private:
    Core& core_;
};

}  // namespace engine::services
