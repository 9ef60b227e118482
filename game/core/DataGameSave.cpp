/*
 * Keeps a fixed-size binary record of player counters and ship states in m.dat. GameData turns the
 * record into bytes and back through put and get, and DataGameSave copies it to and from its own
 * fields. onCreate keeps one instance across scene loads and sizes stateShip, which must happen
 * before start calls LoadData, since that writes nine entries by index. A file that is absent,
 * unreadable or of the wrong length leaves the fields as they were.
 */
#include "game/core/DataGameSave.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/application.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

// Appends v as four bytes, lowest first, whatever the machine's byte order: 258 goes out as 2, 1,
// 0, 0.
void put(std::vector<unsigned char>& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// Reverses put. It does no bounds check, so the caller must make sure that four bytes follow from
// at.
std::int32_t get(const std::vector<unsigned char>& in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

std::vector<unsigned char> GameData::encode() const {
    std::vector<unsigned char> out;
    out.reserve(kFileSize);
    // This order is the file layout and must match the counters list in decode; changing one alone
    // would load values into the wrong fields.
    for (std::int32_t v : {Missile, Coins, Magnete, Mine, LevelGame, WorldsActive})
        put(out, v);
    for (std::int32_t v : StateShip)
        put(out, v);
    return out;
}

std::optional<GameData> GameData::decode(const std::vector<unsigned char>& bytes) {
    // Tested before the reads because get relies on the length; kFileSize has to cover every field
    // read below.
    if (bytes.size() != kFileSize) return std::nullopt;
    GameData d;
    std::int32_t* counters[] = {&d.Missile, &d.Coins, &d.Magnete, &d.Mine, &d.LevelGame, &d.WorldsActive};
    std::size_t at = 0;
    for (std::int32_t* c : counters) {
        *c = get(bytes, at);
        at += 4;
    }
    for (auto& s : d.StateShip) {
        s = get(bytes, at);
        at += 4;
    }
    return d;
}

void DataGameSave::describe(engine::Describe<DataGameSave>& d) {
    d.field("missile", &DataGameSave::missile)
        .field("coin", &DataGameSave::coin)
        .field("magnete", &DataGameSave::magnete)
        .field("mine", &DataGameSave::mine)
        .field("levelGame", &DataGameSave::levelGame)
        .field("worldsActive", &DataGameSave::worldsActive);
}

void DataGameSave::onCreate() {
    if (!_dataGameSave) {
        world().keepAcrossLoads(object());
        _dataGameSave = this;
    } else if (_dataGameSave.get() != this) {
        world().destroy(object());
    }
    stateShip.assign(9, 0);
}

void DataGameSave::start() {
    if (!object().destroyRequested()) LoadData();  // a later copy that removed itself reads nothing
}

std::string DataGameSave::filePath() {
    return engine::application::dataFolder().string() + "/m.dat";
}

void DataGameSave::LoadData() {
    std::string path = filePath();
    std::error_code ec;
    auto kind = std::filesystem::status(path, ec).type();
    // With an error code passed, status reports a failed lookup as none instead of throwing, so
    // that case ends here as well.
    if (kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::none) {
        engine::log::error("Not found file in " + path);
        return;
    }
    // Anything but a plain file (a pipe would block the start for good) is not a record.
    std::ifstream in;
    if (kind == std::filesystem::file_type::regular) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        engine::log::error("m.dat: not a readable file; ignored");
        return;
    }
    // Read no more than one byte past the expected size: a longer file is refused without reading it all.
    std::vector<unsigned char> bytes(GameData::kFileSize + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short file leaves fewer bytes and a longer one leaves kFileSize + 1; decode refuses both
    // by size.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    auto data = GameData::decode(bytes);
    if (!data) {
        engine::log::error("m.dat: not a record of the expected " + std::to_string(GameData::kFileSize) +
                           " bytes; ignored");
        return;
    }
    missile = data->Missile;
    coin = data->Coins;
    magnete = data->Magnete;
    mine = data->Mine;
    levelGame = data->LevelGame;
    worldsActive = data->WorldsActive;
    for (std::size_t i = 0; i < 9; ++i)
        stateShip[i] = data->StateShip[i];
}

void DataGameSave::SaveData() {
    GameData d{missile, coin, magnete, mine, levelGame, worldsActive, {}};
    // If stateShip is shorter than nine, the remaining entries are saved as the 0 that the empty
    // braces gave them.
    for (std::size_t i = 0; i < 9 && i < stateShip.size(); ++i)
        d.StateShip[i] = stateShip[i];
    std::vector<unsigned char> bytes = d.encode();
    std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this one test reports that as well as
    // a failed write.
    if (!out) engine::log::error("m.dat: cannot be written");
}

}  // namespace game
