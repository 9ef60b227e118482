// The equipment store: an item opens its purchase pop-up, or the low-coins pop-up; confirming buys the one
// item waiting.
#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/ManagerGeneraly.h"

namespace game {
namespace {

constexpr std::size_t kPress = 0, kBack = 1, kBought = 4;
constexpr const char* kTooFewCoins = "NON HAI DENARO A SUFFICENZA!";

enum class Goods { Missiles, Shields, Magnets, ShownOnly };

struct StoreItem {
    std::string_view code;
    const char* text;
    int coinsNeeded;  // to open the pop-up, and again to confirm
    int flag;         // the entry in `shop`; -1: the ad items, which only show what their ad gives
    Goods goods;
    int amount;
    int price;
};

// Missiles and shields cost what they need; magnets need twice their price.
constexpr StoreItem kItems[] = {
    {"20MIS", "20 MISSILES !", 10000, 0, Goods::Missiles, 20, 10000},
    {"100MIS", "100 MISSILES !", 35000, 1, Goods::Missiles, 100, 35000},
    {"250MIS", "250 MISSILES !", 70000, 2, Goods::Missiles, 250, 70000},
    {"500MIS", "500 MISSILES !", 120000, 3, Goods::Missiles, 500, 120000},
    {"10SHI", "10 SHIELDS !", 15000, 4, Goods::Shields, 10, 15000},
    {"50SHI", "50 SHIELDS !", 60000, 5, Goods::Shields, 50, 60000},
    {"100SHI", "100 SHIELDS !", 100000, 6, Goods::Shields, 100, 100000},
    {"10MAG", "10 MAGNET !", 10000, 7, Goods::Magnets, 10, 5000},
    {"25MAG", "25 MAGNET !", 20000, 8, Goods::Magnets, 25, 10000},
    {"50MAG", "50 MAGNET !", 30000, 9, Goods::Magnets, 50, 15000},
    {"9MIS_ADS", "9 MISSILES !", 0, -1, Goods::ShownOnly, 0, 0},
    {"3SHI_ADS", "3 SHIELDS !", 0, -1, Goods::ShownOnly, 0, 0},
    {"3MAG_ADS", "3 MAGNET !", 0, -1, Goods::ShownOnly, 0, 0},
};

const StoreItem* itemByCode(std::string_view code) {
    for (const StoreItem& i : kItems)
        if (i.code == code) return &i;
    return nullptr;
}

const StoreItem* itemByFlag(std::size_t flag) {
    for (const StoreItem& i : kItems)
        if (i.flag == static_cast<int>(flag)) return &i;
    return nullptr;
}

}  // namespace

void ManagerGeneraly::ShopEquipment(const std::string& type) {
    playEffect(kPress);
    const StoreItem* item = itemByCode(type);
    if (!item) return;
    if (coins < item->coinsNeeded) {
        showPanel(popUpCoinsLow, true);
        engine::log::info(kTooFewCoins);
        return;
    }
    showPanel(popUpStore, true);
    setLabel(textShopObject, item->text);
    // One item waits at a time: the one the pop-up shows.
    std::fill(shop.begin(), shop.end(), false);
    if (item->flag >= 0 && static_cast<std::size_t>(item->flag) < shop.size())
        shop[static_cast<std::size_t>(item->flag)] = true;
}

void ManagerGeneraly::ConfirmShop() {
    playEffect(kBought);
    for (std::size_t flag = 0; flag < shop.size(); ++flag) {
        if (!shop[flag]) continue;
        const StoreItem* item = itemByFlag(flag);
        if (!item) break;
        // The balance may have changed since the pop-up opened.
        if (coins < item->coinsNeeded) {
            ClosePanelPopUpStore();
            showPanel(popUpCoinsLow, true);
            engine::log::info(kTooFewCoins);
            return;
        }
        switch (item->goods) {
            case Goods::Missiles:
                MissiliManager(item->amount, 0);
                break;
            case Goods::Shields:
                ShieldManager(item->amount, 0);
                break;
            case Goods::Magnets:
                MagneteManager(item->amount, 0);
                break;
            case Goods::ShownOnly:
                break;
        }
        CoinsManagerMine(item->price);
        SaveDataLocal();
        ClosePanelPopUpStore();
        return;
    }
}

void ManagerGeneraly::ClosePanelPopUpStore_NoShop() {
    playEffect(kBack);
    showPanel(popUpStore, false);
    showPanel(popUpCoinsLow, false);
    std::fill(shop.begin(), shop.end(), false);
}

void ManagerGeneraly::ClosePanelPopUpStore() {
    showPanel(popUpStore, false);
    std::fill(shop.begin(), shop.end(), false);
}

}  // namespace game
