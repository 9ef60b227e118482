/*
 * Carries the game's account calls to the Backend through Core, and answers questions about the
 * signed-in state from the copy held in Core's MainState. Calls that change who is signed in go
 * through sessionCall, which stores the resulting SessionState in that copy. The others hand the
 * backend's outcome on and leave the copy alone. signOut works the other way round: it changes the
 * copy first and then passes the work to the backend.
 */
#include "engine/services/authentication.h"

#include "engine/services/core.h"

namespace engine::services {
namespace {

// A session call's result becomes the main loop's session; the caller only learns whether it worked.
Task<Done> sessionCall(Core& core, Call call, std::string holds,
                       std::function<Outcome<SessionState>(Backend&)> op) {
    // Remembers the sign-out count at the start of the call. If signOut raises it from 0 to 1
    // before the result arrives, 0 no longer equals 1 and the late result cannot sign the player
    // back in.
    int signOuts = core.main().signOuts;
    Task<SessionState> inner = core.call<SessionState>(call, std::move(holds), std::move(op),
                                                       [signOuts](MainState& m, const auto& out) {
                                                           // A failed call leaves the session as it was.
                                                           if (out.ok() && m.signOuts == signOuts)
                                                               m.session = out.value();
                                                       });
    Task<Done> outer = detail::TaskAccess::make<Done>();
    inner.then([outer](const Task<SessionState>& t) {
        detail::TaskAccess::finish(outer, t.ok() ? Outcome<Done>(Done{}) : Outcome<Done>(t.error()));
    });
    return outer;
}

}  // namespace

bool Authentication::isSignedIn() const {
    return !core_.main().session.playerId.empty();
}
bool Authentication::sessionTokenExists() const {
    return core_.main().session.storedSession;
}
// The reference points into the main loop's state, so a later sign-in or signOut changes the text
// behind it; copy it to keep an id.
const std::string& Authentication::playerId() const {
    return core_.main().session.playerId;
}

Task<Done> Authentication::signInAnonymously() {
    return sessionCall(core_, Call::SignInAnonymously, "the sign-in",
                       [](Backend& b) { return b.signInAnonymously(); });
}

Task<Done> Authentication::signInWithPlayerAccount(std::string accessToken) {
    // The token is moved into the operation, which therefore owns it for as long as it waits to
    // run.
    return sessionCall(
        core_, Call::SignInWithPlayerAccount, "the sign-in",
        [token = std::move(accessToken)](Backend& b) { return b.signInWithPlayerAccount(token); });
}

Task<Done> Authentication::linkWithPlayerAccount(std::string accessToken) {
    // Linking does not change who is signed in, so this bypasses sessionCall.
    return core_.call<Done>(
        Call::LinkWithPlayerAccount, "the account link",
        [token = std::move(accessToken)](Backend& b) { return b.linkWithPlayerAccount(token); });
}

Task<std::string> Authentication::getPlayerName(bool autoGenerate) {
    return core_.call<std::string>(Call::GetPlayerName, autoGenerate ? "the player name" : "",
                                   [autoGenerate](Backend& b) { return b.playerName(autoGenerate); });
}

Task<std::string> Authentication::updatePlayerName(std::string name) {
    return core_.call<std::string>(Call::UpdatePlayerName, "the player name",
                                   [name = std::move(name)](Backend& b) { return b.updatePlayerName(name); });
}

Task<PlayerInfo> Authentication::getPlayerInfo() {
    return core_.call<PlayerInfo>(Call::GetPlayerInfo, "", [](Backend& b) { return b.playerInfo(); });
}

void Authentication::signOut(bool clearCredentials) {
    MainState& m = core_.main();
    m.session.playerId.clear();
    // Makes every session call still under way drop its result.
    ++m.signOuts;
    if (clearCredentials) m.session.storedSession = false;
    // The flag is captured by value because the operation may outlive this call.
    core_.runQuietly([clearCredentials](Backend& b) { b.signOut(clearCredentials); });
}

Task<Done> Authentication::deleteAccount() {
    return sessionCall(core_, Call::DeleteAccount, "the account deletion",
                       [](Backend& b) { return b.deleteAccount(); });
}

}  // namespace engine::services
