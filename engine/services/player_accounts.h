#pragma once
// The player-account service: the sign-in whose browser step is, here, a local consent prompt (consent.h).
// An approved consent gives an access token for Authentication::signInWithPlayerAccount or
// linkWithPlayerAccount, and raises the signed-in event.

#include <functional>
#include <string>

#include "engine/services/task.h"

namespace engine::services {

class Core;

class PlayerAccounts {
public:
    explicit PlayerAccounts(Core& core) : core_(core) {}

    bool isSignedIn() const;
    // Empty until a consent was approved, and after signOut.
    const std::string& accessToken() const;

    // Asks for consent; done once it was answered and, if approved, the token is issued (after the
    // signed-in event). A declined consent fails as a player-account error.
    Task<Done> startSignIn();
    void signOut();

    // The signed-in event. With an owner, the handler is dropped once that component is destroyed.
    int addSignedInHandler(std::function<void()> handler);
    int addSignedInHandler(Component& owner, std::function<void()> handler);
    void removeSignedInHandler(int id);

    // The address of the account portal page (the "services" record); empty when there is none.
    std::string accountPortalAddress() const;

private:
    int addHandler(bool owned, Ref<Component> owner, std::function<void()> handler);
    Core& core_;
};

}  // namespace engine::services
