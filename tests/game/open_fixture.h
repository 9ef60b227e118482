#pragma once
// The opening scene under test. As in any headless run, the services hand every result out the frame after
// its call, so each run of the scene keeps the same timeline.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/platform/preferences.h"
#include "engine/services/online_services.h"
#include "engine/ui/button.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/VantorAuthentication.h"
#include "tests/game/game_fixture.h"

namespace test {

class OpenSceneTest : public GameTest {
public:
    using GameTest::online;
    using GameTest::signIn;

    // Frames; the services hand each result out the frame after its call, as in any headless run.
    void frames(int n) { h.frames(n); }
    void seconds(double s) { frames(static_cast<int>(std::llround(s * 60.0))); }
    std::uint64_t frame() { return h.time().frameCount(); }

    // Loads "Open" and runs until its components have started.
    void open() {
        ASSERT_TRUE(h.loadScene("Open"));
        frames(1);
    }
    // A player of an earlier run, optionally with a stored record: signed out now, the session kept.
    void storedPlayer(const std::string& kind, bool withRecord) {
        signIn();
        if (withRecord) storeRecord();
        online().auth().signOut(false);
        if (kind.empty())
            prefs().remove("LoginType");
        else
            prefs().setString("LoginType", kind);
        prefs().save();
    }
    // The stored record of a player who has a nickname and the consent.
    void storeRecord() {
        game::GameManagerGlobal::DataGame d = game::GameManagerGlobal::DataGame::newPlayer();
        d.namePlayerData = "Ace";
        d.dataTermConsent = "accepted";
        d.isFirstAccess = false;
        auto save = online().cloudSave().save({{"DataGame", d.toJson()}});
        ASSERT_TRUE(wait(save).ok());
    }

    // From the start of "Open" to the sign-in panel of a new player.
    void openToSignInPanel() {
        open();
        seconds(1.1);
        ASSERT_TRUE(shown("Canvas/SignInPanel"));
    }
    // A new player signs in as a guest and accepts the terms; the nickname panel is open.
    void firstRunToNickname() {
        openToSignInPanel();
        tap("Canvas/SignInPanel/ButtonAnonymous");
        ASSERT_TRUE(stepUntilShown("Canvas/TermsPanel"));
        tap("Canvas/TermsPanel/ButtonAccept");
        ASSERT_TRUE(shown("Canvas/NickNamePanel"));
    }

    // A returning player, still signed in, with a stored record: the scene goes straight to the menu.
    void toMenu() {
        signIn();
        storeRecord();
        prefs().setString("LoginType", "Anonymous");
        open();
        ASSERT_TRUE(stepUntilShown("Canvas/PanelMenu"));
    }
    // From the menu to the account panel.
    void toAccountPanel() {
        tap("Canvas/PanelMenu/ButtonSettings");
        tap("Canvas/SettingPanel/ButtonAccount");
        ASSERT_TRUE(shown("Canvas/AccountPanel"));
    }

    void tap(const std::string& path) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Tap;
        e.path = path;
        h.world().input().queue(e);
        frames(1);
    }
    void type(const std::string& text) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Text;
        e.text = text;
        h.world().input().queue(e);
        engine::InputEvent enter;
        enter.kind = engine::InputEvent::Kind::Key;
        enter.key = engine::Key::Enter;
        h.world().input().queue(enter);
        frames(1);
    }
    void backKey() {
        h.world().input().queue({engine::InputEvent::Kind::Key});
        frames(1);
    }

    bool shown(const std::string& path) {
        engine::Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    bool stepUntilShown(const std::string& path, double maxSeconds = 20) {
        for (int i = 0; i < maxSeconds * 60 && !shown(path); ++i)
            frames(1);
        return shown(path);
    }
    bool interactable(const std::string& path) {
        engine::Object* o = at(path);
        auto* b = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return b && b->interactable;
    }
    bool logged(const std::string& line) {
        for (const auto& t : h.log().texts())
            if (t == line) return true;
        return false;
    }
    int countLogged(const std::string& line) {
        int n = 0;
        for (const auto& t : h.log().texts())
            n += t == line ? 1 : 0;
        return n;
    }
    bool loggedStartingWith(const std::string& start) {
        for (const auto& t : h.log().texts())
            if (t.rfind(start, 0) == 0) return true;
        return false;
    }

    engine::platform::Preferences& prefs() { return engine::platform::preferences(); }
    std::string loginType() { return prefs().getString("LoginType", "<none>"); }
    game::ManagerOpenScript& opening() { return *game::ManagerOpenScript::instance; }
    game::VantorAuthentication& auth() { return *game::VantorAuthentication::instance; }
    bool recordOn() {
        auto* g = game::GameManagerGlobal::instance.get();
        return g && g->object().activeInHierarchy();
    }
    // The record as the store holds it now; null when there is none.
    nlohmann::json storedRecord() {
        auto load = online().cloudSave().load({"DataGame"});
        wait(load);
        if (!load.ok() || !load.value().count("DataGame")) return nullptr;
        return load.value().at("DataGame");
    }
};

}  // namespace test
