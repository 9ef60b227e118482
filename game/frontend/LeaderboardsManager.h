#pragma once
// The leaderboard panel of a world scene. After the player collects the single bonus of a mission end, it
// fetches the scores of the world leaderboard, builds one row per entry (name, score, tier badge), marks the
// signed-in player's row, scrolls to it and shows itself. The close button empties and hides it.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/services/types.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ManagerGeneraly;

class LeaderboardsManager : public engine::Component {
public:
    static constexpr int kPageLimit = 1000;
    static constexpr engine::Color kHighlight{0.96f, 0.87f, 0.4f, 1};

    int missionValue = 0;
    engine::Ref<engine::Object> leaderboardParent;
    engine::Ref<engine::Object> scrollRectLeaderboards;
    engine::Ref<engine::Object> leaderboardContentParent;
    // A row kept switched off beside the list: child 0 the name label, child 1 the score label, child 2 the
    // badge image.
    engine::Ref<engine::Object> leaderboardItemPrefab;
    std::string captainSprite, majorSprite, colonelSprite, majorGeneralSprite, generalSprite;
    engine::Ref<engine::ui::Rect> leaderboardContentParentRectTran;
    std::optional<engine::services::ScoresPage> leaderboardScoresPage;
    std::string leaderboardID = "Leaderboard_Worlds_Zentharo";
    engine::Ref<engine::ui::ScrollView> scrollRect;
    std::vector<engine::audio::Clip> audioClipRanking;  // 0 opening, 1 closing
    engine::Ref<engine::audio::SoundSource> audioSorceEffectsRanking;
    engine::Ref<ManagerGeneraly> _ManagerGeneraly;

    static void describe(engine::Describe<LeaderboardsManager>& d);
    void start() override;
    void frameStep(float dt) override;

    void LeaderbordasOpen();
    engine::Routine UpdateLeaderboard();
    void HighlightPlayerScore(const std::string& playerName);
    void LeaderbordasClose();

    // 12 for 12.0, 12.5 for 12.5: the shortest text that reads back as the same number.
    static std::string scoreText(double score);
    // The badge of a tier; empty for a tier without one.
    const std::string& badgeFor(const std::string& tier) const;

private:
    void clearRows();
    void playClip(std::size_t i);
};

}  // namespace game
