/*
 * Supplies the sign-in service with a consent prompt built on an SDL message box. The constructor
 * registers a callback that shows the box and passes the answer on before it returns, and the
 * destructor replaces it with an empty one. The callback keeps the raw window pointer, so the
 * window has to outlive this object.
 */
#include "engine/desktop/consent_dialog.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/services/consent.h"

namespace engine::desktop {

ConsentDialog::ConsentDialog(SDL_Window* window) {
    services::setConsentPrompt([window](std::function<void(bool)> answer) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Deny"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Allow"},
        };
        SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                               window,
                               "Sign in to Zentharo",
                               "Allow Zentharo to sign you in with your player account?",
                               SDL_arraysize(buttons),
                               buttons,
                               nullptr};
        int chosen = 0;
        // The dialog holds the loop while it is open, as the browser step holds the game on a phone.
        if (SDL_ShowMessageBox(&box, &chosen) != 0) {
            log::warning(std::string("sign-in: the consent dialog cannot be shown: ") + SDL_GetError());
            chosen = 0;
        }
        // Only button id 1 counts as consent. Deny is 0, and a dialog that fails to open is set to
        // 0 as well, so both answer false.
        answer(chosen == 1);
    });
}

ConsentDialog::~ConsentDialog() {
    services::setConsentPrompt({});
}

}  // namespace engine::desktop
