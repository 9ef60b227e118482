#include "engine/services/cloud_save.h"

#include "engine/services/core.h"

namespace engine::services {

Task<Done> CloudSave::save(DataMap items) {
    return core_.call<Done>(Call::CloudSave, true,
                            [items = std::move(items)](Backend& b) { return b.save(items); });
}

Task<DataMap> CloudSave::load(std::vector<std::string> keys) {
    return core_.call<DataMap>(Call::CloudLoad, false,
                               [keys = std::move(keys)](Backend& b) { return b.load(keys); });
}

Task<std::vector<std::string>> CloudSave::listKeys() {
    return core_.call<std::vector<std::string>>(Call::CloudListKeys, false,
                                                [](Backend& b) { return b.listKeys(); });
}

Task<Done> CloudSave::deleteKey(std::string key) {
    return core_.call<Done>(Call::CloudDelete, true,
                            [key = std::move(key)](Backend& b) { return b.deleteKey(key); });
}

}  // namespace engine::services
