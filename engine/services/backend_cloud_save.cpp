// The signed-in player's private key-value data: table player_data(player_id, key, value) with JSON text.
#include "engine/core/json_parse.h"
#include "engine/services/backend.h"
#include "engine/services/backend_util.h"
#include "engine/services/database.h"

namespace engine::services {
namespace {

constexpr std::size_t kMaxKeyLength = 255;
constexpr std::size_t kMaxValueBytes = 5 * 1024 * 1024;

std::optional<ServiceError> checkKey(const std::string& key) {
    if (key.empty()) return validationError("a key is empty");
    if (key.size() > kMaxKeyLength)
        return validationError("the key " + util::quoted(key) + " is longer than " +
                               std::to_string(kMaxKeyLength) + " characters");
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return validationError("the key " + util::quoted(key) +
                                   " may hold only letters, digits, \"_\" and \"-\"");
    return std::nullopt;
}

}  // namespace

Outcome<Backend::SaveRows> Backend::prepareSave(const DataMap& items) {
    if (auto e = requirePlayer()) return *e;
    if (items.empty()) return validationError("nothing to save");
    SaveRows out;
    for (const auto& [key, value] : items) {
        if (auto e = checkKey(key)) return *e;
        if (value.is_discarded())
            return validationError("the value of " + util::quoted(key) + " is not JSON");
        std::string text;
        try {
            // The value's own member order is kept: a record reads back as it was written.
            text = value.dump();
        } catch (const nlohmann::json::exception& e) {
            return validationError("the value of " + util::quoted(key) +
                                   " is not valid JSON text: " + e.what());
        }
        if (text.size() > kMaxValueBytes)
            return validationError("the value of " + util::quoted(key) + " is larger than 5 MiB");
        out.rows.emplace_back(key, std::move(text));
    }
    return out;
}

Outcome<Done> Backend::writeSave(const SaveRows& rows) {
    // The whole map lands at once or not at all.
    Transaction t(db());
    Statement upsert(
        db(),
        "INSERT INTO player_data(player_id, key, value, updated_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at");
    for (const auto& [key, text] : rows.rows) {
        upsert.bind(1, playerId_).bind(2, key).bind(3, text).bind(4, util::now());
        upsert.run();
        upsert.reset();
    }
    t.commit();
    return Done{};
}

Outcome<Done> Backend::save(const DataMap& items) {
    Outcome<SaveRows> rows = prepareSave(items);
    if (!rows.ok()) return rows.error();
    return writeSave(rows.value());
}

Outcome<DataMap> Backend::load(const std::vector<std::string>& keys) {
    if (auto e = requirePlayer()) return *e;
    for (const auto& key : keys)
        if (auto e = checkKey(key)) return *e;
    DataMap out;
    // The size is read before the value: a value larger than any save may hold (written by another program,
    // or by an older build) is refused without being read into memory.
    Statement s(
        db(), "SELECT length(CAST(value AS BLOB)), value FROM player_data WHERE player_id = ?1 AND key = ?2");
    for (const auto& key : keys) {
        s.bind(1, playerId_).bind(2, key);
        if (s.step()) {
            if (s.integer(0) > static_cast<std::int64_t>(kMaxValueBytes))
                return otherError("the stored value of " + util::quoted(key) + " is larger than 5 MiB (" +
                                  std::to_string(s.integer(0)) + " bytes); it is not loaded");
            // Depth-limited: a deep record would overflow the worker's stack when copied or destroyed.
            nlohmann::ordered_json value = parseOrderedJson(s.text(1));
            if (value.is_discarded())
                return otherError("the stored value of " + util::quoted(key) + " is damaged");
            out[key] = std::move(value);
        }
        s.reset();
    }
    return out;
}

Outcome<std::vector<std::string>> Backend::listKeys() {
    if (auto e = requirePlayer()) return *e;
    std::vector<std::string> keys;
    Statement s(db(), "SELECT key FROM player_data WHERE player_id = ?1 ORDER BY key");
    s.bind(1, playerId_);
    while (s.step())
        keys.push_back(s.text(0));
    return keys;
}

Outcome<Done> Backend::deleteKey(const std::string& key) {
    if (auto e = requirePlayer()) return *e;
    if (auto e = checkKey(key)) return *e;
    // Deleting a key that is not there is no error: the data ends up as asked.
    Transaction t(db());
    Statement(db(), "DELETE FROM player_data WHERE player_id = ?1 AND key = ?2")
        .bind(1, playerId_)
        .bind(2, key)
        .run();
    t.commit();
    return Done{};
}

}  // namespace engine::services
