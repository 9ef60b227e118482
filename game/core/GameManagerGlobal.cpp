#include "game/core/GameManagerGlobal.h"

#include "engine/core/application.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/core/ManagerGeneraly.h"

namespace game {

using engine::log::error;
using engine::log::info;
namespace services = engine::services;

void GameManagerGlobal::describe(engine::Describe<GameManagerGlobal>& d) {
    d.field("missiliCount", &GameManagerGlobal::missiliCount)
        .field("coinsCount", &GameManagerGlobal::coinsCount)
        .field("magneteCount", &GameManagerGlobal::magneteCount)
        .field("shieldCount", &GameManagerGlobal::shieldCount)
        .field("levelPlayerCount", &GameManagerGlobal::levelPlayerCount)
        .field("selectIndex", &GameManagerGlobal::selectIndex)
        .field("worldsActiveCount", &GameManagerGlobal::worldsActiveCount)
        .field("missionIndex", &GameManagerGlobal::missionIndex)
        .field("ships", &GameManagerGlobal::ships)
        .field("worlds", &GameManagerGlobal::worlds)
        .field("levelWorld", &GameManagerGlobal::levelWorld)
        .field("volumeMusics", &GameManagerGlobal::volumeMusics)
        .field("volumeSounds", &GameManagerGlobal::volumeSounds)
        .field("namePlayer", &GameManagerGlobal::namePlayer)
        .field("isFirstAccess", &GameManagerGlobal::isFirstAccess)
        .field("dataTermConsent", &GameManagerGlobal::dataTermConsent)
        .check([](const GameManagerGlobal& g) -> std::string {
            if (g.ships.size() != kShips || g.worlds.size() != kWorlds || g.levelWorld.size() != kWorlds)
                return "ships needs 9 entries, worlds and levelWorld 10";
            return {};
        });
}

void GameManagerGlobal::onCreate() {
    Singleton();
    cloudSaveValidationException = false;
}

void GameManagerGlobal::Singleton() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossLoads(object());
}

void GameManagerGlobal::onEnable() {
    // A later copy that removed itself at creation leaves the record to the first one.
    if (instance.get() != this) return;
    startRoutine("CheckPlayerData", CheckPlayerData());
}

engine::Routine GameManagerGlobal::CheckPlayerData() {
    state_ = RecordState::Checking;
    auto available = std::make_shared<bool>(false);
    co_await engine::routineEnded(
        startRoutine("IsPlayerDataAvailable", IsPlayerDataAvailable(kKey, available)));
    if (*available) {
        info("Player is already registered and data is available.");
        startRoutine("LoadDataGameCloud", LoadDataGameCloud());
    } else if (cloudSaveValidationException) {
        // The check itself failed: the game cannot know whether a record exists, so it stops rather than
        // risk writing new-player values over one. A stop for a failure, not a player's quit.
        engine::application::quit(1);
    } else {
        info("No data available for the player.");
        InitializeDataGame();
    }
}

engine::Routine GameManagerGlobal::IsPlayerDataAvailable(std::string key, std::shared_ptr<bool> available) {
    auto load = services::online().cloudSave().load({key});
    co_await load;
    if (load.failed()) {
        const services::ServiceError& e = load.error();
        // Each ends the run, so each is an error, whatever its kind.
        if (e.kind == services::ErrorKind::Validation)
            error("Validation error: " + e.message);
        else if (e.kind == services::ErrorKind::RateLimit)
            error("Rate limited: " + e.message);
        else
            error("Error loading data: " + e.message);
        cloudSaveValidationException = true;
        *available = false;
        co_return;
    }
    auto it = load.value().find(key);
    if (it != load.value().end()) {
        // Cut to a readable length: a record is a few hundred bytes, but a stored value may be megabytes.
        info("Data found for key " + key + ": " +
             engine::log::shortened(it->second.dump(), kLoggedValueBytes));
        cloudSaveValidationException = false;
        *available = true;
    } else {
        info("No data found for key " + key);
        cloudSaveValidationException = false;
        *available = false;
    }
}

void GameManagerGlobal::InitializeDataGame() {
    GameManagerGlobal* live = instance.get();
    if (!live) return;
    live->copyIntoLive(DataGame::newPlayer());
    live->dataGame = DataGame();
    live->copyLiveInto(live->dataGame);
    live->state_ = live->lastGood_ = RecordState::Initialised;
    live->SaveSomeData(kKey, live->dataGame.toJson());
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->RecordArrived();
}

void GameManagerGlobal::SaveDataGameCloud() {
    if (!mayBeSaved()) {
        // Saving now would replace the stored record with values that were never loaded.
        engine::log::warning("Saved dataGame skipped: the record is not loaded yet");
        return;
    }
    copyLiveInto(dataGame);
    SaveSomeData(kKey, dataGame.toJson());
    info("Saved dataGame");
}

void GameManagerGlobal::SaveSomeData(const std::string& key, const nlohmann::ordered_json& value) {
    // The map is built now, so the save carries the record as it is at the call; the service keeps the
    // order in which saves are made.
    auto save = services::online().cloudSave().save({{key, value}});
    save.then([key](const services::Task<services::Done>& t) {
        if (t.failed()) error("Saving " + key + " failed: " + t.error().message);
    });
}

engine::Routine GameManagerGlobal::LoadDataGameCloud() {
    state_ = RecordState::Loading;
    auto load = services::online().cloudSave().load({kKey});
    co_await load;
    std::optional<DataGame> loaded;
    if (load.failed()) {
        error("Loading " + kKey + " failed: " + load.error().message);
    } else if (auto it = load.value().find(kKey); it == load.value().end()) {
        error("Loading " + kKey + " failed: the record is gone");
    } else if (!(loaded = DataGame::fromJson(it->second))) {
        error("Loading " + kKey + " failed: the stored record is not an object");
    }
    if (!loaded) {
        keepEarlierRecord(RecordState::LoadFailed);
        co_return;
    }
    dataGame = *loaded;
    copyIntoLive(dataGame);
    state_ = lastGood_ = RecordState::Loaded;
    if (ManagerGeneraly* m = ManagerGeneraly::instance.get()) m->RecordArrived();
}

void GameManagerGlobal::keepEarlierRecord(RecordState otherwise) {
    // A failed load of the record switched on again must not stop the saves of the progress it already
    // holds for the rest of the run.
    state_ = lastGood_ != RecordState::SceneValues ? lastGood_ : otherwise;
}

void GameManagerGlobal::forgetPlayer() {
    state_ = lastGood_ = RecordState::SceneValues;
    object().setActive(false);
}

void GameManagerGlobal::copyLiveInto(DataGame& d) const {
    d.missiliData = missiliCount;
    d.coinsData = coinsCount;
    d.magneteData = magneteCount;
    d.shieldData = shieldCount;
    d.levelPlayerData = levelPlayerCount;
    d.selectIndexData = selectIndex;
    d.missionIndexData = missionIndex;
    d.worldsActiveData = worldsActiveCount;
    d.volumeMusicsData = volumeMusics;
    d.volumeSoundsData = volumeSounds;
    d.namePlayerData = namePlayer;
    d.dataTermConsent = dataTermConsent;
    d.isFirstAccess = isFirstAccess;
    d.shipsData = ships;
    d.worldsData = worlds;
    d.levelWorldData = levelWorld;
}

void GameManagerGlobal::copyIntoLive(const DataGame& d) {
    missiliCount = d.missiliData;
    coinsCount = d.coinsData;
    magneteCount = d.magneteData;
    shieldCount = d.shieldData;
    levelPlayerCount = d.levelPlayerData;
    selectIndex = d.selectIndexData;
    missionIndex = d.missionIndexData;
    worldsActiveCount = d.worldsActiveData;
    volumeMusics = d.volumeMusicsData;
    volumeSounds = d.volumeSoundsData;
    namePlayer = d.namePlayerData;
    dataTermConsent = d.dataTermConsent;
    isFirstAccess = d.isFirstAccess;
    ships = d.shipsData;
    worlds = d.worldsData;
    levelWorld = d.levelWorldData;
}

}  // namespace game
