/*
 * Runs the player-account sign-in on state kept in the Core's MainState, where a non-empty access
 * token means signed in. startSignIn gets a yes or no from the prompt or, without one, from the
 * backend's setting, and only a yes leads to the call that issues the token. The signed-in
 * handlers are kept in the same MainState.
 */
#include "engine/services/player_accounts.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/services/consent.h"
#include "engine/services/core.h"

namespace engine::services {

bool PlayerAccounts::isSignedIn() const {
    return !core_.main().accessToken.empty();
}
const std::string& PlayerAccounts::accessToken() const {
    return core_.main().accessToken;
}

Task<Done> PlayerAccounts::startSignIn() {
    Task<Done> outer = detail::TaskAccess::make<Done>();
    // Faults and the network are checked before the prompt: a failing call asks the player nothing.
    if (auto refused = core_.backend().refusal(Call::StartPlayerAccountSignIn)) {
        core_.fail(outer, *refused);
        return outer;
    }
    // The prompt may answer long after this method has returned, so the lambda holds the Core
    // pointer and the alive flag instead of this, and tests the flag before it touches the Core.
    Core* core = &core_;
    auto alive = core_.aliveFlag();
    auto answer = [core, alive, outer](bool approved) {
        if (!*alive) return;  // the services stopped while the prompt was up
        if (!approved) {
            core->fail(outer, ServiceError{ErrorKind::PlayerAccount, 0, "the player declined the sign-in"});
            return;
        }
        Task<AccessGrant> grant = core->call<AccessGrant>(
            Call::StartPlayerAccountSignIn, "", [](Backend& b) { return b.issueAccessToken(); },
            [](MainState& m, const auto& out) {
                // A failed call leaves an earlier token and account id in place.
                if (!out.ok()) return;
                m.accessToken = out.value().accessToken;
                m.accountId = out.value().accountId;
                // Raised after both fields are set, so a handler that reads accessToken() gets the
                // new token.
                Core::raiseSignedIn(m);
            });
        grant.then([outer](const Task<AccessGrant>& t) {
            detail::TaskAccess::finish(outer, t.ok() ? Outcome<Done>(Done{}) : Outcome<Done>(t.error()));
        });
    };
    // Both branches without a prompt call answer before startSignIn returns.
    if (const ConsentPrompt& prompt = consentPrompt()) {
        prompt(answer);
    } else if (core_.backend().declinesConsent()) {
        log::info("player-account sign-in declined (no window to ask; consent=decline is set)");
        answer(false);
    } else {
        log::info("player-account sign-in approved (no window to ask)");
        answer(true);
    }
    return outer;
}

void PlayerAccounts::signOut() {
    MainState& m = core_.main();
    // The job gets its own copy of the token, since the main state is emptied at once without
    // waiting for the revocation. A moved-from string has no guaranteed content, so the clear()
    // below is what makes isSignedIn() false.
    std::string token = std::move(m.accessToken);
    m.accessToken.clear();
    m.accountId.clear();
    core_.runQuietly([token](Backend& b) { b.revokeAccessToken(token); });
}

int PlayerAccounts::addHandler(bool owned, Ref<Component> owner, std::function<void()> handler) {
    MainState& m = core_.main();
    int id = m.nextHandler++;
    // owned tells a handler that never had an owner from one whose owner is gone; the owner
    // reference alone is empty in both cases.
    m.signedInHandlers.push_back({id, owned, owner, std::move(handler)});
    return id;
}

int PlayerAccounts::addSignedInHandler(std::function<void()> handler) {
    return addHandler(false, nullptr, std::move(handler));
}

int PlayerAccounts::addSignedInHandler(Component& owner, std::function<void()> handler) {
    return addHandler(true, Ref<Component>(owner), std::move(handler));
}

void PlayerAccounts::removeSignedInHandler(int id) {
    // An unknown or already removed id changes nothing.
    std::erase_if(core_.main().signedInHandlers, [id](const MainState::Handler& h) { return h.id == id; });
}

std::string PlayerAccounts::accountPortalAddress() const {
    return core_.backend().config().accountPortal;
}

}  // namespace engine::services
