/*
 * Fills and shows a score panel on request. Each frame a flag of ManagerGeneraly is polled; when
 * it is set, a routine fetches the score page, rebuilds the rows, then fetches the player's name.
 * The final step marks that player's row, scrolls to it and makes the panel visible, so the panel
 * stays hidden until both requests have succeeded. Closing stops the routine before it clears the
 * rows. The stored page and the row objects share one order, which is how a score entry is matched
 * to its row.
 */
#include "game/frontend/LeaderboardsManager.h"

#include <charconv>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout.h"
#include "game/core/ManagerGeneraly.h"

namespace game {

void LeaderboardsManager::describe(engine::Describe<LeaderboardsManager>& d) {
    using L = LeaderboardsManager;
    d.field("missionValue", &L::missionValue)
        .field("leaderboardParent", &L::leaderboardParent)
        .field("scrollRectLeaderboards", &L::scrollRectLeaderboards)
        .field("leaderboardContentParent", &L::leaderboardContentParent)
        .field("leaderboardItemPrefab", &L::leaderboardItemPrefab)
        .field("captainSprite", &L::captainSprite)
        .field("majorSprite", &L::majorSprite)
        .field("colonelSprite", &L::colonelSprite)
        .field("majorGeneralSprite", &L::majorGeneralSprite)
        .field("generalSprite", &L::generalSprite)
        .field("leaderboardContentParentRectTran", &L::leaderboardContentParentRectTran)
        .field("leaderboardID", &L::leaderboardID)
        .field("scrollRect", &L::scrollRect)
        .field("audioClipRanking", &L::audioClipRanking);
    d.method("LeaderbordasOpen", &L::LeaderbordasOpen).method("LeaderbordasClose", &L::LeaderbordasClose);
    // Opening and closing refer to the routine by this name, so all three strings must agree.
    d.routine("UpdateLeaderboard", &L::UpdateLeaderboard);
    d.check([](const L& l) -> std::string {
        if (l.audioClipRanking.size() < 2) return "audioClipRanking needs the opening and closing clips";
        return {};
    });
}

void LeaderboardsManager::start() {
    if (leaderboardParent) leaderboardParent->setActive(false);
    // Both helpers are found by object name in the world. If one is missing its reference stays
    // null: without the sound source the clips are skipped, without ManagerGeneraly the panel does
    // not open by itself.
    if (engine::Object* sfx = world().find("EffectAudio_SFX"))
        audioSorceEffectsRanking = sfx->getComponent<engine::audio::SoundSource>();
    if (engine::Object* m = world().find("ManagerGeneraly"))
        _ManagerGeneraly = m->getComponent<ManagerGeneraly>();
}

void LeaderboardsManager::frameStep(float) {
    ManagerGeneraly* m = _ManagerGeneraly.get();
    if (!m || !m->endMissionForLeaderbords) return;
    LeaderbordasOpen();
    // Taken back after use, so one mission end opens the panel once rather than every frame.
    m->endMissionForLeaderbords = false;
}

void LeaderboardsManager::playClip(std::size_t i) {
    if (audioSorceEffectsRanking && i < audioClipRanking.size())
        audioSorceEffectsRanking->playOnce(audioClipRanking[i]);
}

// Only starts the work; the panel itself becomes visible at the end of HighlightPlayerScore().
void LeaderboardsManager::LeaderbordasOpen() {
    playClip(0);
    startRoutine("UpdateLeaderboard");
}

std::string LeaderboardsManager::scoreText(double score) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score);
    // to_chars does not write a terminating zero, so the string is built from the range up to end.
    // A failed conversion gives an empty text.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

const std::string& LeaderboardsManager::badgeFor(const std::string& tier) const {
    // Static because the method returns a reference: a local string would be gone by the time the
    // caller reads it.
    static const std::string none;
    if (tier == "Captain") return captainSprite;
    if (tier == "Major") return majorSprite;
    if (tier == "Colonel") return colonelSprite;
    if (tier == "Major_General") return majorGeneralSprite;
    if (tier == "General") return generalSprite;
    return none;
}

void LeaderboardsManager::clearRows() {
    engine::Object* content = leaderboardContentParent.get();
    if (!content) return;
    for (engine::Object* row : content->children())
        world().destroy(*row);
}

engine::Routine LeaderboardsManager::UpdateLeaderboard() {
    auto& services = engine::services::online();
    auto scores = services.leaderboards().getScores(leaderboardID, kPageLimit);
    co_await scores;
    // On failure the routine ends before anything is touched: the rows and the stored page stay as
    // they were and the panel is not shown.
    if (scores.failed()) {
        engine::log::error("Leaderboard scores not read: " + scores.error().message);
        co_return;
    }
    // Kept in a member because HighlightPlayerScore() needs the same entries after the later
    // waits.
    leaderboardScoresPage = scores.value();
    clearRows();
    // Both pointers are fetched after the request has finished, since either object could have
    // gone while it was pending.
    engine::Object* content = leaderboardContentParent.get();
    engine::Object* prefab = leaderboardItemPrefab.get();
    if (content && prefab) {
        for (const auto& entry : leaderboardScoresPage->results) {
            engine::Object* row = world().instantiate(*prefab, std::nullopt, std::nullopt, content);
            if (!row) continue;
            // The template is kept switched off, so its copy has to be switched on.
            row->setActive(true);
            // Gives null for a missing child or one without a label, so a row with fewer parts is
            // filled as far as it goes.
            auto label = [row](int i) -> engine::ui::Label* {
                engine::Object* c = row->child(i);
                return c ? c->getComponent<engine::ui::Label>() : nullptr;
            };
            if (engine::ui::Label* n = label(0)) n->text = entry.playerName;
            if (engine::ui::Label* s = label(1)) s->text = scoreText(entry.score);
            engine::Object* badge = row->child(2);
            auto* image = badge ? badge->getComponent<engine::ui::Image>() : nullptr;
            // A tier without a badge leaves the image with the sprite of the template.
            if (const std::string& sprite = badgeFor(entry.tier); image && !sprite.empty())
                image->sprite = sprite;
        }
        // The list's layout fits its height to the rows.
        if (auto* layout = content->getComponent<engine::ui::VerticalLayout>()) layout->updateNow();
    }
    co_await engine::seconds(0.1f);
    auto name = services.auth().getPlayerName(true);
    co_await name;
    // Ending here also leaves the panel hidden, though its rows are already built.
    if (name.failed()) {
        engine::log::error("Player name not read: " + name.error().message);
        co_return;
    }
    HighlightPlayerScore(name.value());
}

void LeaderboardsManager::HighlightPlayerScore(const std::string& playerName) {
    const auto& page = leaderboardScoresPage;
    if (!page || page->results.empty()) {
        engine::log::warning("Leaderboard scores page is null or empty.");
    } else if (engine::Object* content = leaderboardContentParent.get()) {
        const auto& rows = page->results;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows are matched by displayed name, and the search ends at the first match; a second
            // entry with the same name is not marked.
            if (rows[i].playerName != playerName) continue;
            // Entry i of the page is taken to be child i of the list, so the list may hold nothing
            // but the rows of this page.
            if (engine::Object* row = content->child(static_cast<int>(i))) {
                for (auto* l : row->getComponentsInChildren<engine::ui::Label>(true))
                    l->color = kHighlight;
                // The layout is brought up to date before the scroll position is set, so that the
                // position applies to the list with its new rows.
                if (auto* ui = world().system<engine::ui::UiSystem>()) ui->updateLayout();
                // The first row at the top of the view, the last at its bottom.
                if (scrollRect) {
                    // With 5 rows last is 4, so row 0 gives 1, row 1 gives 0.75 and row 4 gives 0.
                    // A single row makes last 0 and takes the fixed 1, which avoids dividing 0 by
                    // 0.
                    float last = static_cast<float>(rows.size() - 1);
                    scrollRect->setVerticalPosition(last > 0 ? 1 - static_cast<float>(i) / last : 1);
                }
            }
            break;
        }
    }
    // Reached in every case, so the panel also appears for an empty page or a player who is not in
    // the list.
    if (leaderboardParent) leaderboardParent->setActive(true);
}

void LeaderboardsManager::LeaderbordasClose() {
    // Scores still on their way would fill and show the panel again.
    stopRoutine("UpdateLeaderboard");
    clearRows();
    playClip(1);
    if (leaderboardParent) leaderboardParent->setActive(false);
}

}  // namespace game
