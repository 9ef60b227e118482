// The music of a world scene: the menu theme with its gap, then a looping track for the mission, the
// mini-boss and the boss, switched by the mission script's three flags.
#include "engine/core/random.h"
#include "game/core/ManagerGeneraly.h"

namespace game {
namespace {

constexpr float kMenuThemeGapSeconds = 0.5f;
constexpr float kSwitchDelaySeconds = 0.1f;
constexpr float kMiniBossSilenceSeconds = 0.5f;
constexpr float kTrackDelaySeconds = 1;

void stopIfPlaying(engine::audio::SoundSource* music) {
    if (music && music->isPlaying()) music->stop();
}

}  // namespace

void ManagerGeneraly::MusicBkIntro() {
    // One menu theme at a time: a second chain would restart it twice a pass.
    stopRoutine("MusicBkIntro_Coroutine");
    startRoutine("MusicBkIntro_Coroutine");
}

engine::Routine ManagerGeneraly::MusicBkIntro_Coroutine() {
    stopRoutine("MusicBk");
    co_await engine::seconds(kMenuThemeGapSeconds);
    engine::audio::SoundSource* music = _audioSourceLevel.get();
    if (!music || _musicBkLevel.empty()) co_return;
    music->clip = _musicBkLevel[0];
    // This routine repeats the theme, gap included; a looping source would run into the restart.
    music->loop = false;
    music->play();
    co_await engine::seconds(music->clipLength());
    startRoutine("MusicBkIntro_Coroutine");
}

engine::Routine ManagerGeneraly::MusicBkManager() {
    co_await engine::seconds(kSwitchDelaySeconds);
    if (levelActive) {
        stopIfPlaying(_audioSourceLevel.get());
        stopRoutine("MusicBkIntro_Coroutine");
        startRoutine("MusicBk");
    }
    if (miniBossActive) {
        stopIfPlaying(_audioSourceLevel.get());
        stopRoutine("MusicBk");
        stopRoutine("MusicBkBoss");
        co_await engine::seconds(kMiniBossSilenceSeconds);
        startRoutine("MusicBkMiniBoss");
        miniBossActive = false;
    }
    if (bossActive) {
        stopIfPlaying(_audioSourceLevel.get());
        stopRoutine("MusicBk");
        startRoutine("MusicBkBoss");
    }
}

engine::Routine ManagerGeneraly::MusicBk() {
    stopRoutine("MusicBkIntro_Coroutine");
    co_await engine::seconds(kTrackDelaySeconds);
    loopRandomTrack(_musicActionLevel);
}

engine::Routine ManagerGeneraly::MusicBkMiniBoss() {
    co_await engine::seconds(kTrackDelaySeconds);
    loopRandomTrack(_musicActionMiniBoss);
}

engine::Routine ManagerGeneraly::MusicBkBoss() {
    stopRoutine("MusicBk");
    co_await engine::seconds(kTrackDelaySeconds);
    loopRandomTrack(_musicActionBoss);
}

void ManagerGeneraly::loopRandomTrack(const std::vector<engine::audio::Clip>& tracks) {
    engine::audio::SoundSource* music = _audioSourceLevel.get();
    if (!music || tracks.empty()) return;
    int i = engine::random().range(0, static_cast<int>(tracks.size()) - 1);
    music->clip = tracks[static_cast<std::size_t>(i)];
    music->play();
    music->loop = true;
}

}  // namespace game
