#pragma once
// The player-account sign-in's consent step in the desktop window: a plain dialog asking the player to allow
// or deny, standing in for the phone's browser page.

struct SDL_Window;

namespace engine::desktop {

// Puts the dialog in place of the headless default for as long as the returned guard lives.
class ConsentDialog {
public:
    explicit ConsentDialog(SDL_Window* window);
    ~ConsentDialog();
    ConsentDialog(const ConsentDialog&) = delete;
    ConsentDialog& operator=(const ConsentDialog&) = delete;
};

}  // namespace engine::desktop
