#pragma once
// The game-wide player record: consumables, coins, ships, worlds, missions cleared, volumes, nickname, terms
// consent. One object carries it for the whole run, across scene loads; it lives online under "DataGame".
// When the object is switched on it checks for the stored record, then loads it or writes the new-player
// values. Every later change is saved by SaveDataGameCloud.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class GameManagerGlobal : public engine::Component {
public:
    // The saved form of the record: the 16 members of the stored JSON object, in this order.
    struct DataGame {
        int missiliData = 0;
        int coinsData = 0;
        int magneteData = 0;
        int shieldData = 0;
        int levelPlayerData = 0;
        int selectIndexData = 0;
        int missionIndexData = 0;
        int worldsActiveData = 0;
        float volumeMusicsData = 0;
        float volumeSoundsData = 0;
        std::string namePlayerData;
        std::string dataTermConsent;
        bool isFirstAccess = false;
        std::vector<bool> shipsData;
        std::vector<bool> worldsData;
        std::vector<int> levelWorldData;

        nlohmann::ordered_json toJson() const;
        // A stored record is outside input: members that are missing or of the wrong type take the
        // new-player values, the lists are brought to 9, 10 and 10 entries and every value into its range.
        // Nothing for anything that is not a JSON object.
        static std::optional<DataGame> fromJson(const nlohmann::json& j);
        static DataGame newPlayer();
    };

    // Where the live record came from; saves are sent only once it is loaded or initialised, so the values
    // set on the scene object never overwrite a stored record.
    enum class RecordState { SceneValues, Checking, Loading, Loaded, Initialised, LoadFailed };

    static constexpr int kShips = 9;
    static constexpr int kWorlds = 10;
    static constexpr int kMaxClearedMissions = 50;
    static inline const std::string kKey = "DataGame";
    // The most of a found value's text the log line shows.
    static constexpr std::size_t kLoggedValueBytes = 1024;

    static inline engine::Ref<GameManagerGlobal> instance;

    DataGame dataGame;
    int missiliCount = 0;
    int coinsCount = 0;
    int magneteCount = 0;
    int shieldCount = 0;
    int levelPlayerCount = 0;
    int selectIndex = 0;
    int worldsActiveCount = 0;
    int missionIndex = 0;
    std::vector<bool> ships;
    std::vector<bool> worlds;
    std::vector<int> levelWorld;
    float volumeMusics = 0;
    float volumeSounds = 0;
    std::string namePlayer;
    bool isFirstAccess = false;
    std::string dataTermConsent;

    static void describe(engine::Describe<GameManagerGlobal>& d);

    void onCreate() override;
    void onEnable() override;

    void Singleton();
    engine::Routine CheckPlayerData();
    // Writes the result into *available.
    engine::Routine IsPlayerDataAvailable(std::string key, std::shared_ptr<bool> available);
    void InitializeDataGame();
    void SaveDataGameCloud();
    engine::Routine LoadDataGameCloud();
    // The value is stored as it is, its members in their order.
    void SaveSomeData(const std::string& key, const nlohmann::ordered_json& value);

    RecordState recordState() const { return state_; }
    bool mayBeSaved() const { return state_ == RecordState::Loaded || state_ == RecordState::Initialised; }
    // The check that switching the object on started has come to an end, whatever it found.
    bool checkFinished() const { return mayBeSaved() || state_ == RecordState::LoadFailed; }
    // The player of this record signed out or was deleted: nothing is saved any more, and the object goes
    // off, so that the next switch-on checks the record of whoever is signed in then.
    void forgetPlayer();

private:
    void copyLiveInto(DataGame& d) const;
    void copyIntoLive(const DataGame& d);

    // After a failed reload the record still holds what the earlier load or initialisation gave it.
    void keepEarlierRecord(RecordState otherwise);

    bool cloudSaveValidationException = false;
    RecordState state_ = RecordState::SceneValues;
    // Loaded or Initialised once reached: the live values are the player's own from then on.
    RecordState lastGood_ = RecordState::SceneValues;
};

}  // namespace game
