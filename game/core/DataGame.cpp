// The stored form of the player record and how a stored record is read back.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/GameManagerGlobal.h"

namespace game {
namespace {

using Json = nlohmann::json;

// No player earns a billion of anything; below it every addition the game makes stays within an int.
constexpr int kMaxCount = 999'999'999;

// A member read as an int when it is a whole number that fits; otherwise the fallback.
int readInt(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return fallback;
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

float readFloat(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

std::string readString(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool readBool(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A list brought to its length: missing or malformed entries take the new-player value of that entry.
std::vector<bool> readBools(const Json& j, const char* key, const std::vector<bool>& fallback) {
    std::vector<bool> out = fallback;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i)
        if ((*it)[i].is_boolean()) out[i] = (*it)[i].get<bool>();
    return out;
}

std::vector<int> readCleared(const Json& j, const char* key, std::size_t size) {
    std::vector<int> out(size, 0);
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (std::size_t i = 0; i < size && i < it->size(); ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number_integer()) continue;
        out[i] = static_cast<int>(
            std::clamp<std::int64_t>(v.get<std::int64_t>(), 0, GameManagerGlobal::kMaxClearedMissions));
    }
    return out;
}

}  // namespace

GameManagerGlobal::DataGame GameManagerGlobal::DataGame::newPlayer() {
    DataGame d;
    d.missiliData = 10;
    d.coinsData = 0;
    d.magneteData = 10;
    d.shieldData = 10;
    d.levelPlayerData = 1;
    d.selectIndexData = 0;
    d.missionIndexData = 0;
    d.worldsActiveData = 1;
    d.volumeMusicsData = 1.0f;
    d.volumeSoundsData = 1.0f;
    d.isFirstAccess = true;
    d.shipsData.assign(kShips, false);
    d.shipsData[0] = true;
    d.worldsData.assign(kWorlds, false);
    d.worldsData[0] = true;
    d.levelWorldData.assign(kWorlds, 0);
    return d;
}

nlohmann::ordered_json GameManagerGlobal::DataGame::toJson() const {
    nlohmann::ordered_json j;
    j["missiliData"] = missiliData;
    j["coinsData"] = coinsData;
    j["magneteData"] = magneteData;
    j["shieldData"] = shieldData;
    j["levelPlayerData"] = levelPlayerData;
    j["selectIndexData"] = selectIndexData;
    j["missionIndexData"] = missionIndexData;
    j["worldsActiveData"] = worldsActiveData;
    j["volumeMusicsData"] = volumeMusicsData;
    j["volumeSoundsData"] = volumeSoundsData;
    j["namePlayerData"] = namePlayerData;
    j["dataTermConsent"] = dataTermConsent;
    j["isFirstAccess"] = isFirstAccess;
    j["shipsData"] = shipsData;
    j["worldsData"] = worldsData;
    j["levelWorldData"] = levelWorldData;
    return j;
}

std::optional<GameManagerGlobal::DataGame> GameManagerGlobal::DataGame::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const DataGame fresh = newPlayer();
    DataGame d;
    // Counters stay far enough below the integer limit that the game's additions cannot overflow.
    auto count = [&j](const char* key, int fallback) {
        return std::clamp(readInt(j, key, fallback), 0, kMaxCount);
    };
    d.missiliData = count("missiliData", fresh.missiliData);
    d.coinsData = count("coinsData", fresh.coinsData);
    d.magneteData = count("magneteData", fresh.magneteData);
    d.shieldData = count("shieldData", fresh.shieldData);
    d.levelPlayerData = count("levelPlayerData", fresh.levelPlayerData);
    d.missionIndexData = count("missionIndexData", fresh.missionIndexData);
    d.worldsActiveData = std::clamp(readInt(j, "worldsActiveData", fresh.worldsActiveData), 1, kWorlds);
    d.volumeMusicsData = std::clamp(readFloat(j, "volumeMusicsData", fresh.volumeMusicsData), 0.0f, 1.0f);
    d.volumeSoundsData = std::clamp(readFloat(j, "volumeSoundsData", fresh.volumeSoundsData), 0.0f, 1.0f);
    d.namePlayerData = readString(j, "namePlayerData");
    d.dataTermConsent = readString(j, "dataTermConsent");
    d.isFirstAccess = readBool(j, "isFirstAccess", fresh.isFirstAccess);
    d.shipsData = readBools(j, "shipsData", fresh.shipsData);
    d.worldsData = readBools(j, "worldsData", fresh.worldsData);
    d.levelWorldData = readCleared(j, "levelWorldData", kWorlds);
    // The selected ship must be one the player owns; ship 0 is every player's first ship.
    int select = readInt(j, "selectIndexData", fresh.selectIndexData);
    if (select < 0 || select >= kShips || !d.shipsData[static_cast<std::size_t>(select)]) {
        select = 0;
        d.shipsData[0] = true;
    }
    d.selectIndexData = select;
    return d;
}

}  // namespace game
