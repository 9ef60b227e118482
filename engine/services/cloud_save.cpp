/*
 * Passes each cloud-save call on to Core, which runs it against the Backend later and answers
 * through the returned Task. Arguments are moved into the closures because those run after the
 * call has returned.
 */
#include "engine/services/cloud_save.h"

#include "engine/services/core.h"

namespace engine::services {

Task<Done> CloudSave::save(DataMap items) {
    return core_.save(std::move(items));
}

Task<DataMap> CloudSave::load(std::vector<std::string> keys) {
    return core_.call<DataMap>(Call::CloudLoad, "",
                               [keys = std::move(keys)](Backend& b) { return b.load(keys); });
}

Task<std::vector<std::string>> CloudSave::listKeys() {
    return core_.call<std::vector<std::string>>(Call::CloudListKeys, "",
                                                [](Backend& b) { return b.listKeys(); });
}

Task<Done> CloudSave::deleteKey(std::string key) {
    // Built before key is moved into the closure below.
    std::string holds = "the deletion of " + key;
    return core_.call<Done>(Call::CloudDelete, std::move(holds),
                            [key = std::move(key)](Backend& b) { return b.deleteKey(key); });
}

}  // namespace engine::services
