// The in-mission store: each item with too few and with enough coins, the ad items, the one waiting item and
// the balance checked again at confirm.
#include <gtest/gtest.h>

#include "tests/game/mission_shell_fixture.h"

namespace {

// Every test starts with the store opened through the storeOn_start button, so a pop-up check that
// follows can only be about what the test itself did.
class Store : public test::MissionShellTest {
protected:
    void SetUp() override {
        MissionShellTest::SetUp();
        press("storeOn_start");
    }
    bool purchasePopUp() { return shown("Canvas/PopUpStore"); }
    bool lowCoinsPopUp() { return shown("Canvas/PopUpCoinsLow"); }
    // One call closes whichever pop-up is open. The tests use it after the low-coins pop-up as
    // well as after the purchase one.
    void closePopUps() { manager().ClosePanelPopUpStore_NoShop(); }
};

struct Item {
    const char* code;
    const char* text;
    // The balance the item asks for, which is not always what it costs: 10MAG needs 10000 coins
    // but takes only 5000, so 5000 are left.
    int needed;
    int missiles, shields, magnets;
    int price;
};

TEST_F(Store, EachItemNeedsItsBalanceAndConfirmBuysIt) {
    const Item items[] = {
        {"20MIS", "20 MISSILES !", 10000, 20, 0, 0, 10000},
        {"100MIS", "100 MISSILES !", 35000, 100, 0, 0, 35000},
        {"250MIS", "250 MISSILES !", 70000, 250, 0, 0, 70000},
        {"500MIS", "500 MISSILES !", 120000, 500, 0, 0, 120000},
        {"10SHI", "10 SHIELDS !", 15000, 0, 10, 0, 15000},
        {"50SHI", "50 SHIELDS !", 60000, 0, 50, 0, 60000},
        {"100SHI", "100 SHIELDS !", 100000, 0, 100, 0, 100000},
        {"10MAG", "10 MAGNET !", 10000, 0, 0, 10, 5000},
        {"25MAG", "25 MAGNET !", 20000, 0, 0, 25, 10000},
        {"50MAG", "50 MAGNET !", 30000, 0, 0, 50, 15000},
    };
    for (const Item& i : items) {
        // Starting from 1 and not 0 shows that a purchase adds to the stock instead of overwriting
        // it: 20MIS must end at 21 missiles, with shields and magnets still at 1.
        manager().missili = manager().shield = manager().magnete = 1;
        // One coin short here and the exact amount further down pin the limit from both sides: a
        // balance equal to the needed amount is enough.
        manager().coins = i.needed - 1;
        // Cleared for each item, otherwise the message logged for the previous one would satisfy
        // the check.
        h.log().clear();
        manager().ShopEquipment(i.code);
        EXPECT_TRUE(lowCoinsPopUp()) << i.code;
        EXPECT_FALSE(purchasePopUp()) << i.code;
        EXPECT_TRUE(h.log().contains("NON HAI DENARO A SUFFICENZA!"));
        // Confirm is called although the purchase pop-up never opened. A refused item must not be
        // left waiting, so this has to change nothing.
        manager().ConfirmShop();
        EXPECT_EQ(manager().coins, i.needed - 1) << i.code << ": nothing bought";
        closePopUps();

        manager().coins = i.needed;
        // Counted just before the purchase, so the check below asks for exactly one more save per
        // item.
        int saves = h.log().count("Saved dataGame");
        manager().ShopEquipment(i.code);
        EXPECT_TRUE(purchasePopUp()) << i.code;
        EXPECT_FALSE(lowCoinsPopUp()) << i.code;
        EXPECT_EQ(text("Canvas/PopUpStore/ShopObject"), i.text);
        manager().ConfirmShop();
        EXPECT_FALSE(purchasePopUp()) << i.code;
        EXPECT_EQ(manager().coins, i.needed - i.price) << i.code;
        EXPECT_EQ(manager().missili, 1 + i.missiles) << i.code;
        EXPECT_EQ(manager().shield, 1 + i.shields) << i.code;
        EXPECT_EQ(manager().magnete, 1 + i.magnets) << i.code;
        EXPECT_EQ(record().coinsCount, manager().coins) << i.code << ": saved with the record";
        EXPECT_EQ(h.log().count("Saved dataGame"), saves + 1) << i.code;
        EXPECT_EQ(text("Canvas/StorePanel/Coins"), std::to_string(manager().coins));
    }
}

TEST_F(Store, TheAdItemsOnlyShowWhatTheirAdGives) {
    // With no coins at all, a purchase pop-up can only open if the ad items skip the balance
    // check.
    manager().coins = 0;
    for (auto [code, text] : {std::pair{"9MIS_ADS", "9 MISSILES !"}, std::pair{"3SHI_ADS", "3 SHIELDS !"},
                              std::pair{"3MAG_ADS", "3 MAGNET !"}}) {
        manager().ShopEquipment(code);
        EXPECT_TRUE(purchasePopUp());
        // The loop's own text variable hides the fixture's method of the same name, hence this->.
        EXPECT_EQ(this->text("Canvas/PopUpStore/ShopObject"), text);
        int missiles = manager().missili;
        manager().ConfirmShop();
        EXPECT_TRUE(purchasePopUp()) << code << ": stays open until closed";
        EXPECT_EQ(manager().missili, missiles);
        EXPECT_EQ(manager().coins, 0);
        // Confirm leaves an ad item's pop-up open, so it must be closed here. Otherwise the
        // unknown code below would seem to have opened it.
        closePopUps();
    }
    manager().ShopEquipment("NOT_AN_ITEM");
    EXPECT_FALSE(purchasePopUp());
    EXPECT_FALSE(lowCoinsPopUp());
}

TEST_F(Store, OnlyTheItemOnThePopUpWaitsAndClosingForgetsIt) {
    // Enough for both items together, so a first item wrongly kept would show: 10SHI alone leaves
    // 85000, while buying 20MIS too would leave 75000.
    manager().coins = 100000;
    manager().missili = manager().shield = 0;
    // A second item over the open pop-up replaces the first.
    manager().ShopEquipment("20MIS");
    manager().ShopEquipment("10SHI");
    EXPECT_EQ(text("Canvas/PopUpStore/ShopObject"), "10 SHIELDS !");
    manager().ConfirmShop();
    EXPECT_EQ(manager().missili, 0);
    EXPECT_EQ(manager().shield, 10);
    EXPECT_EQ(manager().coins, 85000);

    // An ad item over a paid one: the pop-up says what the ad gives, and confirm buys nothing.
    manager().ShopEquipment("20MIS");
    manager().ShopEquipment("3MAG_ADS");
    manager().ConfirmShop();
    EXPECT_EQ(manager().missili, 0);
    EXPECT_EQ(manager().coins, 85000);
    closePopUps();

    // Affordable, so only the closing can be the reason that the confirm below buys nothing.
    manager().ShopEquipment("20MIS");
    closePopUps();
    EXPECT_FALSE(purchasePopUp());
    manager().ConfirmShop();
    EXPECT_EQ(manager().missili, 0);
    EXPECT_EQ(manager().coins, 85000);
}

TEST_F(Store, ConfirmChecksTheCoinsAgain) {
    manager().coins = 10000;
    manager().magnete = 0;
    manager().ShopEquipment("10MAG");
    ASSERT_TRUE(purchasePopUp());
    // Leaves 6000 coins, which is above the price of 5000 but below the 10000 needed. Confirm must
    // therefore test the needed balance again, not just whether the price can be paid.
    manager().CoinsManagerMine(4000);  // spent elsewhere while the pop-up was open
    h.log().clear();
    manager().ConfirmShop();
    EXPECT_EQ(manager().magnete, 0);
    EXPECT_EQ(manager().coins, 6000);
    EXPECT_FALSE(purchasePopUp());
    EXPECT_TRUE(lowCoinsPopUp());
    EXPECT_TRUE(h.log().contains("NON HAI DENARO A SUFFICENZA!"));
}

TEST_F(Store, TheStoreButtonsReachTheManager) {
    manager().coins = 0;
    // Clicks the real button instead of calling ShopEquipment, so this also covers the item code
    // bound to it.
    button("Canvas/StorePanel/StoreScroll/Content/Item_20MIS/Buy").click();
    EXPECT_TRUE(lowCoinsPopUp());
    button("Canvas/PopUpCoinsLow/ButtonCoins").click();
    h.frames(1);
    EXPECT_TRUE(shown("Canvas/PanelStoreCoinsLevel"));
    button("Canvas/PanelStoreCoinsLevel/ButtonBack").click();
    h.frames(1);
    EXPECT_FALSE(lowCoinsPopUp());
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    // Exactly what 25MAG needs. Its price is 10000, so 10000 must remain.
    manager().coins = 20000;
    button("Canvas/StorePanel/StoreScroll/Content/Item_25MAG/Buy").click();
    button("Canvas/PopUpStore/ButtonConfirm").click();
    EXPECT_EQ(manager().coins, 10000);
}

}  // namespace
