/*
 * Runs a carousel in which each child object is a ship and indexIntro names the one on display. At
 * the start the children are paired with prices and the record's selected ship is shown; browsing
 * then moves the index, and each change ends by swapping the select and buy buttons. Buying passes
 * from a coin check through a popup to a confirmation that takes the coins, sets the unlock flag
 * and saves. Choosing an owned ship saves the selection and asks for the next scene. Coins are
 * held by ManagerIntro while the intro runs and are copied to the record before a save.
 */
#include "game/frontend/IntroSceneScripts/SelectionShipIntro.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/IntroSceneScripts/ManagerIntro.h"
#include "game/frontend/LoadSceneProgress.h"
#include "game/frontend/ManagerOpenScript.h"

namespace game {
namespace {

constexpr engine::Color kFlash{0.06f, 0.06f, 0.06f, 1};
constexpr float kFlashSeconds = 0.325f;

// Does nothing when the reference resolves to null, so callers need not check their panels and
// buttons first.
void showObject(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->setActive(on);
}

void effect(std::size_t clip) {
    if (ManagerIntro* intro = ManagerIntro::instance.get()) intro->playEffect(clip);
}

}  // namespace

void SelectionShipIntro::describe(engine::Describe<SelectionShipIntro>& d) {
    using S = SelectionShipIntro;
    d.field("buttonSelect", &S::buttonSelect)
        .field("buttonBuy", &S::buttonBuy)
        .field("PopUpShopPanel", &S::PopUpShopPanel)
        .field("PopUpCoinsLowPanel", &S::PopUpCoinsLowPanel)
        .field("bk_transition", &S::bk_transition);
    d.method("Left", &S::Left)
        .method("Right", &S::Right)
        .method("SelectShip", &S::SelectShip)
        .method("ShopShip", &S::ShopShip)
        .method("ShopConfirm", &S::ShopConfirm)
        .method("BuyShipPanelOpen", &S::BuyShipPanelOpen)
        .method("BuyShipPanelClose", &S::BuyShipPanelClose)
        .method("PanelCoinsLowOpen", &S::PanelCoinsLowOpen)
        .method("PanelCoinsLowClose", &S::PanelCoinsLowClose)
        .method("CheckIfShipsUnlocked", &S::CheckIfShipsUnlocked)
        .method("InitializeShip", &S::InitializeShip);
    // BkTransition and StartGame are started by these names, so a renamed string must change in
    // startRoutine() too. InitializeWhenReady is handed over as a routine object instead and needs
    // no entry here.
    d.routine("BkTransition", &S::BkTransition).routine("StartGame", &S::StartGame);
    d.check([](const S& s) -> std::string {
        // One ship per unlock flag of the record, in the order of the price table.
        int n = s.object().childCount();
        if (n < 1 || n > kShips)
            return "the carousel needs 1 to " + std::to_string(kShips) + " ships as its children, has " +
                   std::to_string(n);
        return {};
    });
}

void SelectionShipIntro::start() {
    showObject(PopUpShopPanel, false);
    showObject(PopUpCoinsLowPanel, false);
    // ShipDisplayProperty reads the current index through this reference.
    instance = this;
    // The two lists are rebuilt together and stay parallel: entry i of one is the ship, entry i of
    // the other its price. Children past kShips are left out because the price table has no entry
    // for them.
    shipListIntro.clear();
    costShipIntro.clear();
    for (int i = 0; i < object().childCount() && i < kShips; ++i) {
        shipListIntro.emplace_back(object().child(i));
        costShipIntro.push_back(kPrices[static_cast<std::size_t>(i)]);
    }
    // Puts a ship on display at once, even if the record is not ready yet; the routine started
    // below repeats this when it is.
    InitializeShip();
    world().time().setTimeScale(1);
    if (!ManagerOpenScript::readyRecord()) startRoutine("InitializeWhenReady", InitializeWhenReady());
}

engine::Routine SelectionShipIntro::InitializeWhenReady() {
    co_await engine::until([] { return ManagerOpenScript::readyRecord() != nullptr; });
    // The first pass may have fallen back to ship 0 and judged ownership without the record, so
    // the selection and the buttons are worked out again.
    InitializeShip();
}

bool SelectionShipIntro::owned(int index) {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    if (!g) return index == 0;  // without a record only the free ship
    // The range is tested before the flag is read; a ship beyond the end of the record's flags
    // counts as locked.
    return index >= 0 && index < static_cast<int>(g->ships.size()) &&
           g->ships[static_cast<std::size_t>(index)];
}

// Cost of the ship on display, or 0 while indexIntro has no entry in the price list.
int SelectionShipIntro::price() const {
    return indexIntro >= 0 && indexIntro < static_cast<int>(costShipIntro.size())
               ? costShipIntro[static_cast<std::size_t>(indexIntro)]
               : 0;
}

void SelectionShipIntro::showOnly(int index) {
    // Goes through all ships rather than just the previous one, because the scene may start with
    // several of them active.
    for (int i = 0; i < static_cast<int>(shipListIntro.size()); ++i)
        showObject(shipListIntro[static_cast<std::size_t>(i)], i == index);
}

void SelectionShipIntro::InitializeShip() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    int selected = g ? g->selectIndex : 0;
    int count = static_cast<int>(shipListIntro.size());
    // Also true for an empty carousel, where count is 0; the index then stays 0 and showOnly() has
    // nothing to switch.
    if (selected < 0 || selected >= count) {
        // A record from elsewhere may name a ship this hangar does not have.
        engine::log::warning("carousel: selected ship " + std::to_string(selected) +
                             " is not in the hangar; showing ship 0");
        selected = 0;
    }
    indexIntro = selected;
    showOnly(indexIntro);
    CheckIfShipsUnlocked();
}

void SelectionShipIntro::step(int by) {
    int count = static_cast<int>(shipListIntro.size());
    // An empty list would make the remainder below divide by zero and the lookups run outside the
    // vector.
    if (count == 0) return;
    effect(ManagerIntro::kClick);
    startRoutine("BkTransition");
    showObject(shipListIntro[static_cast<std::size_t>(indexIntro)], false);
    // Adding count keeps the left side of the remainder from going negative. With 9 ships, a step
    // of -1 from 0 gives (0 - 1 + 9) % 9 = 8, and a step of 1 from 8 gives 18 % 9 = 0.
    indexIntro = (indexIntro + by + count) % count;
    showObject(shipListIntro[static_cast<std::size_t>(indexIntro)], true);
    CheckIfShipsUnlocked();
}

void SelectionShipIntro::Left() {
    step(-1);
}

void SelectionShipIntro::Right() {
    step(1);
}

engine::Routine SelectionShipIntro::BkTransition() {
    auto* image = bk_transition ? bk_transition->getComponent<engine::ui::Image>() : nullptr;
    if (image) image->color = kFlash;
    co_await engine::seconds(kFlashSeconds);
    // The image is looked up again because the object may have gone during the wait. Only alpha
    // changes, from 1 to 0, which hides the flash.
    if ((image = bk_transition ? bk_transition->getComponent<engine::ui::Image>() : nullptr))
        image->color = {kFlash.r, kFlash.g, kFlash.b, 0};
}

// Exactly one of the two buttons is meant to be visible, so both are set from the same answer.
// Call this after any change of indexIntro or of the unlock flags.
void SelectionShipIntro::CheckIfShipsUnlocked() {
    bool own = owned(indexIntro);
    showObject(buttonSelect, own);
    showObject(buttonBuy, !own);
}

void SelectionShipIntro::ShopShip() {
    if (owned(indexIntro)) return;
    effect(ManagerIntro::kClick);
    ManagerIntro* intro = ManagerIntro::instance.get();
    // Having exactly the price is enough: for the ship at 200000, 199999 coins open the coins-low
    // popup and 200000 the confirmation. A missing ManagerIntro is treated like too few coins.
    if (!intro || intro->coinsIntro < price())
        PanelCoinsLowOpen();
    else
        BuyShipPanelOpen();
}

void SelectionShipIntro::ShopConfirm() {
    effect(ManagerIntro::kClick);
    ManagerIntro* intro = ManagerIntro::instance.get();
    GameManagerGlobal* g = ManagerOpenScript::readyRecord();
    // A second confirmation finds the ship bought already: nothing is paid twice.
    if (owned(indexIntro)) {
        BuyShipPanelClose();
        return;
    }
    // The balance is tested again here, because this method can be called without passing through
    // ShopShip(). This and the next test come before any change, so a refused purchase leaves
    // coins and flags untouched.
    if (!intro || !g || intro->coinsIntro < price()) return;
    if (indexIntro < 0 || indexIntro >= static_cast<int>(g->ships.size())) return;
    intro->coinsIntro -= price();
    showObject(buttonBuy, false);
    showObject(buttonSelect, true);
    g->ships[static_cast<std::size_t>(indexIntro)] = true;
    // The reduced balance and the new flag are both in the record before the save, so one save
    // carries the whole purchase. With 1000000 coins, the ship at 600000 leaves 400000.
    g->coinsCount = intro->coinsIntro;
    g->SaveDataGameCloud();
    BuyShipPanelClose();
}

void SelectionShipIntro::BuyShipPanelOpen() {
    showObject(PopUpShopPanel, true);
}

void SelectionShipIntro::BuyShipPanelClose() {
    effect(ManagerIntro::kClose);
    showObject(PopUpShopPanel, false);
}

void SelectionShipIntro::PanelCoinsLowOpen() {
    showObject(PopUpCoinsLowPanel, true);
}

void SelectionShipIntro::PanelCoinsLowClose() {
    effect(ManagerIntro::kClose);
    showObject(PopUpCoinsLowPanel, false);
}

void SelectionShipIntro::SelectShip() {
    // Chosen once: a second press would save again and ask for "Worlds" twice.
    if (starting_ || !owned(indexIntro)) return;
    // Nothing in this class clears the flag again, so later presses are ignored for the life of
    // the component.
    starting_ = true;
    startRoutine("StartGame");
}

engine::Routine SelectionShipIntro::StartGame() {
    if (ManagerIntro* intro = ManagerIntro::instance.get()) {
        if (engine::audio::SoundSource* s = intro->_audioSourceEffetcsIntro.get();
            s && ManagerIntro::kShipChosen < intro->_audioClipIntro.size()) {
            s->clip = intro->_audioClipIntro[ManagerIntro::kShipChosen];
            s->play();
        }
        // Coins and selection are written only to a ready record. The scene request below does not
        // depend on this, nor on the sound being playable.
        if (GameManagerGlobal* g = ManagerOpenScript::readyRecord()) {
            g->coinsCount = intro->coinsIntro;
            g->selectIndex = indexIntro;
            g->SaveDataGameCloud();
        }
    }
    if (LoadSceneProgress* loading = LoadSceneProgress::instance.get()) loading->SceneLoad("Worlds");
    co_await engine::seconds(2);
}

}  // namespace game
