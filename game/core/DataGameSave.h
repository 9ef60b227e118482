#pragma once
// The older local record: read from "/m.dat" in the data folder at start, kept across scene loads, and used
// by nothing else. Kept so an old installation's file is still understood.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

// The file's content: six counters, then nine ship states, each a 32-bit little-endian integer.
struct GameData {
    std::int32_t Missile = 0, Coins = 0, Magnete = 0, Mine = 0, LevelGame = 0, WorldsActive = 0;
    std::array<std::int32_t, 9> StateShip{};

    static constexpr std::size_t kFileSize = 15 * 4;
    std::vector<unsigned char> encode() const;
    // Nothing for bytes of any other length.
    static std::optional<GameData> decode(const std::vector<unsigned char>& bytes);
};

class DataGameSave : public engine::Component {
public:
    static inline engine::Ref<DataGameSave> _dataGameSave;

    int missile = 0, coin = 0, magnete = 0, mine = 0, levelGame = 0, worldsActive = 0;
    std::vector<int> stateShip;

    static void describe(engine::Describe<DataGameSave>& d);
    void onCreate() override;
    void start() override;

    void LoadData();
    void SaveData();
    static std::string filePath();
};

}  // namespace game
