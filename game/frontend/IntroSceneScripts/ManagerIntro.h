#pragma once
// The intro scene's manager: the coin balance while the player is in the hangar (taken from the record and
// written back at every store close, purchase, ship choice and exit), the options, the coins store and the
// exit panel of the back key, the menu music, and the way back to "Open".

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ManagerIntro : public engine::Component {
public:
    // The effect clips by use.
    static constexpr std::size_t kClick = 0, kShipChosen = 1, kClose = 2, kExitPanel = 3;

    engine::Ref<engine::ui::Label> coinsTextShipSel, coinsTextStoreCoin;
    int coinsIntro = 0;
    static inline engine::Ref<ManagerIntro> instance;
    engine::Ref<engine::Object> shipSelectionPanel, optionPanel, storePanel, shipDisplay, storePanelReset,
        panelExitGameIntro;
    // Button 0 is the rewarded video; the store's other offers are greyed in this scene.
    std::vector<engine::Ref<engine::ui::Button>> buttonCoinsStoreIntro;
    bool oN = false;  // a showcase reset is asked for
    engine::Ref<engine::audio::SoundSource> _audioSourceMusicIntro, _audioSourceEffetcsIntro;
    std::vector<engine::audio::Clip>
        _audioClipIntro;  // 0 click, 1 ship chosen, 2 close or back, 3 exit panel
    std::vector<engine::audio::Clip> _audioMusicBkIntro;  // 0 the loop
    std::vector<engine::Ref<engine::ui::Label>> euroText;
    std::vector<engine::Ref<engine::ui::Image>> euroImage;

    static void describe(engine::Describe<ManagerIntro>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    void ActiveOptionPanel();
    void CloseOptionPanel();
    void ActiveCoinsStorePanel();
    void CloseCoinsStorePanel();
    void ActiveCoinsStorePanelPopUp();
    void ReturnSceneOpen();
    // "back" or "exit", from the exit panel's buttons.
    void ExitGameIntro(const std::string& word);
    void OnDisplayStart() { oN = true; }
    // Adds increase and takes decrease when the balance covers it, then saves.
    void CoinsManagerIntro(int increase, int decrease);

    engine::Routine Music_Bk_Intro();

    void playEffect(std::size_t clip);

private:
    engine::Routine TakeCoinsWhenReady();
    void show(const engine::Ref<engine::Object>& o, bool on);
    void showStore();
    void saveCoins();
};

}  // namespace game
