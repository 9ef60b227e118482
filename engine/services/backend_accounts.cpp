// Players, sessions, names and the local player-account service.
#include <cctype>

#include "engine/services/authentication.h"
#include "engine/services/backend.h"
#include "engine/services/backend_util.h"
#include "engine/services/database.h"
#include "engine/services/sha256.h"

namespace engine::services {
namespace {

// Both sign-in and linking match rows of the identities table on this text. It is stored in the
// rows, so a changed value would no longer find the links already made.
constexpr const char* kPlayerAccount = "playerAccount";
// How long an access token from the consent step stays good, in seconds.
constexpr std::int64_t kAccessTokenLifetime = 3600;

// Returns nothing for a usable name, otherwise the error to hand back. "#" is refused because
// updatePlayerName puts one between the chosen name and its digits, so a stored name holds exactly
// one.
std::optional<ServiceError> checkName(const std::string& name) {
    if (name.empty()) return validationError("the player name is empty");
    if (name.size() > kMaxPlayerNameLength)
        return validationError("the player name is longer than " + std::to_string(kMaxPlayerNameLength) +
                               " characters");
    // The characters are taken as unsigned char because std::isspace and std::iscntrl are
    // undefined for negative values, which a plain char can have in non-ASCII text.
    for (unsigned char c : name)
        if (std::isspace(c) || std::iscntrl(c) || c == '#')
            return validationError("the player name " + util::quoted(name) +
                                   " may not hold blanks, control characters or \"#\"");
    return std::nullopt;
}

}  // namespace

// A token file decides between three ways: a known session signs its player in again, a foreign or
// unknown one fails without touching the file, and no token at all makes a new player. A non-empty
// playerId_ is what marks a player as signed in, so it is set last.
Outcome<SessionState> Backend::signInAnonymously() {
    if (!playerId_.empty()) return authError(auth_code::kAlreadySignedIn, "a player is already signed in");
    StoredToken file = storedToken();
    // A session file that cannot be used here may still be the only way back to someone's progress: the
    // sign-in fails and the file stays, rather than a new player taking its place.
    if (file.foreign)
        return authError(auth_code::kInvalidSessionToken,
                         "the session token file " + tokenFile_.path().string() +
                             " belongs to another user; it is kept as it is and no new player is made");
    if (const std::optional<std::string>& stored = file.token) {
        // A stored session signs the same player in again.
        std::string playerId;
        Transaction t(db());
        {
            // The table holds only the hash of a token, so the stored token is hashed before it is
            // looked up. The block ends the SELECT before the update and the commit.
            Statement s(db(), "SELECT player_id FROM sessions WHERE token_hash = ?1");
            s.bind(1, sha256Hex(*stored));
            if (s.step()) playerId = s.text(0);
        }
        if (playerId.empty())
            return authError(auth_code::kInvalidSessionToken,
                             "the session in " + tokenFile_.path().string() +
                                 " is not known to the store; the file is kept and no new player is made");
        Statement(db(), "UPDATE players SET last_login_at = ?2 WHERE player_id = ?1")
            .bind(1, playerId)
            .bind(2, util::now())
            .run();
        t.commit();
        // The members change only after the commit: an exception before this point leaves the
        // backend signed out.
        playerId_ = playerId;
        // deleteAccount compares this hash with the token file to tell whether the file belongs to
        // this session.
        sessionHash_ = sha256Hex(*stored);
        return session();
    }
    std::string playerId = util::newPlayerId();
    {
        Transaction t(db());
        // The name starts as NULL, which ensureName later takes as the sign that one must be
        // generated. Both times come from the same ?2.
        Statement(db(),
                  "INSERT INTO players(player_id, name, created_at, last_login_at) VALUES(?1, NULL, ?2, ?2)")
            .bind(1, playerId)
            .bind(2, util::now())
            .run();
        t.commit();
    }
    startSession(playerId);
    return session();
}

// A token is good while its expiry lies in the future: one issued at second 1000 expires at 4600,
// so it works at 4599 and is refused at 4600. Looking it up does not use it up; it can serve again
// until it expires or is revoked.
Outcome<std::string> Backend::accountOfToken(const std::string& accessToken) {
    Statement s(db(), "SELECT account_id FROM access_tokens WHERE token_hash = ?1 AND expires_at > ?2");
    s.bind(1, sha256Hex(accessToken)).bind(2, util::now());
    if (!s.step())
        return authError(auth_code::kInvalidAccessToken, "the access token is not valid or has expired");
    return s.text(0);
}

// The account behind the token chooses the player, so the same account leads to the same player
// each time. The token is checked before the transaction opens, and a bad one changes nothing.
Outcome<SessionState> Backend::signInWithPlayerAccount(const std::string& accessToken) {
    if (!playerId_.empty()) return authError(auth_code::kAlreadySignedIn, "a player is already signed in");
    Outcome<std::string> account = accountOfToken(accessToken);
    if (!account.ok()) return account.error();
    std::string playerId;
    {
        // The lookup and both inserts share one transaction. A player saved without its identity
        // row could not be found by the account's next sign-in, which would then make a second
        // player.
        Transaction t(db());
        Statement find(db(), "SELECT player_id FROM identities WHERE type = ?1 AND subject = ?2");
        find.bind(1, kPlayerAccount).bind(2, account.value());
        if (find.step()) {
            playerId = find.text(0);
        } else {
            // The account's first sign-in makes its player.
            playerId = util::newPlayerId();
            // The player goes in first because the identity row refers to it.
            Statement(
                db(),
                "INSERT INTO players(player_id, name, created_at, last_login_at) VALUES(?1, NULL, ?2, ?2)")
                .bind(1, playerId)
                .bind(2, util::now())
                .run();
            Statement(db(),
                      "INSERT INTO identities(type, subject, player_id, linked_at) VALUES(?1, ?2, ?3, ?4)")
                .bind(1, kPlayerAccount)
                .bind(2, account.value())
                .bind(3, playerId)
                .bind(4, util::now())
                .run();
        }
        t.commit();
    }
    startSession(playerId);
    return session();
}

// Keeps the link one to one: an account belongs to one player, and a player has one account.
// Linking the same pair again succeeds without writing.
Outcome<Done> Backend::linkWithPlayerAccount(const std::string& accessToken) {
    if (auto e = requirePlayer()) return *e;
    Outcome<std::string> account = accountOfToken(accessToken);
    if (!account.ok()) return account.error();
    Transaction t(db());
    Statement owner(db(), "SELECT player_id FROM identities WHERE type = ?1 AND subject = ?2");
    owner.bind(1, kPlayerAccount).bind(2, account.value());
    // This check has to come before the one on the player's own link. In the other order,
    // repeating an existing link would fail with the link limit instead of succeeding.
    if (owner.step()) {
        if (owner.text(0) == playerId_) return Done{};
        return authError(auth_code::kAccountAlreadyLinked,
                         "this player account is already linked with another player");
    }
    Statement mine(db(), "SELECT 1 FROM identities WHERE type = ?1 AND player_id = ?2");
    mine.bind(1, kPlayerAccount).bind(2, playerId_);
    if (mine.step())
        return authError(auth_code::kAccountLinkLimitExceeded,
                         "this player is already linked with a player account");
    Statement(db(), "INSERT INTO identities(type, subject, player_id, linked_at) VALUES(?1, ?2, ?3, ?4)")
        .bind(1, kPlayerAccount)
        .bind(2, account.value())
        .bind(3, playerId_)
        .bind(4, util::now())
        .run();
    t.commit();
    return Done{};
}

// Returns the stored name or, while it is NULL, saves and returns a generated one such as
// "Pilot#4821". Names are not checked for uniqueness; the player id is what tells players apart.
std::string Backend::ensureName(const std::string& playerId) {
    Transaction t(db());
    {
        Statement s(db(), "SELECT name FROM players WHERE player_id = ?1");
        s.bind(1, playerId);
        if (s.step() && !s.isNull(0)) return s.text(0);
    }
    std::string name = "Pilot#" + util::randomDigits(4);
    Statement(db(), "UPDATE players SET name = ?2 WHERE player_id = ?1")
        .bind(1, playerId)
        .bind(2, name)
        .run();
    t.commit();
    return name;
}

// With autoGenerate this read can write, since ensureName saves the name it makes. Without it the
// player's row is left as it is.
Outcome<std::string> Backend::playerName(bool autoGenerate) {
    if (auto e = requirePlayer()) return *e;
    if (autoGenerate) return ensureName(playerId_);
    Statement s(db(), "SELECT name FROM players WHERE player_id = ?1");
    s.bind(1, playerId_);
    return s.step() ? s.text(0) : std::string();
}

// Returns the name as stored, not as given: "Ada" may become "Ada#0731". The digits are drawn anew
// on each call, so choosing the same name again usually changes them. The length limit covers only
// the part before "#", and the stored text is five characters longer.
Outcome<std::string> Backend::updatePlayerName(const std::string& name) {
    if (auto e = requirePlayer()) return *e;
    if (auto e = checkName(name)) return *e;
    // Like generated names, a chosen one carries "#" and digits, so two players may choose the same name.
    std::string stored = name + "#" + util::randomDigits(4);
    Transaction t(db());
    Statement(db(), "UPDATE players SET name = ?2 WHERE player_id = ?1")
        .bind(1, playerId_)
        .bind(2, stored)
        .run();
    t.commit();
    return stored;
}

// Reads the times and the linked identities of the signed-in player. If the player's row is gone,
// the times keep the defaults of PlayerInfo and no error is raised.
Outcome<PlayerInfo> Backend::playerInfo() {
    if (auto e = requirePlayer()) return *e;
    PlayerInfo info;
    info.playerId = playerId_;
    Statement p(db(), "SELECT created_at, last_login_at FROM players WHERE player_id = ?1");
    p.bind(1, playerId_);
    if (p.step()) {
        info.createdAt = p.integer(0);
        info.lastLoginAt = p.integer(1);
    }
    // linked_at counts whole seconds, so type and subject settle the order of links made within
    // the same second.
    Statement ids(
        db(), "SELECT type, subject FROM identities WHERE player_id = ?1 ORDER BY linked_at, type, subject");
    ids.bind(1, playerId_);
    while (ids.step())
        info.identities.push_back({ids.text(0), ids.text(1)});
    return info;
}

// Without clearCredentials the token file and its session row stay, and the next anonymous sign-in
// brings the same player back. With it both go, and a linked player account is then the way back.
// Signing out while nobody is signed in is no error.
SessionState Backend::signOut(bool clearCredentials) {
    if (clearCredentials) {
        StoredToken file = storedToken();
        // db_ is tested first so that signing out also works while no store is open. The row is
        // deleted before the file, so an exception here leaves the file in place.
        if (file.token && db_) {
            Transaction t(*db_);
            Statement(*db_, "DELETE FROM sessions WHERE token_hash = ?1")
                .bind(1, sha256Hex(*file.token))
                .run();
            t.commit();
        }
        if (!file.foreign) tokenFile_.remove();  // another user's file is not ours to delete
    }
    playerId_.clear();
    sessionHash_.clear();
    return session();
}

Outcome<SessionState> Backend::deleteAccount() {
    if (auto e = requirePlayer()) return *e;
    {
        // The player's data, scores, identities and sessions go with it (ON DELETE CASCADE).
        Transaction t(db());
        Statement(db(), "DELETE FROM players WHERE player_id = ?1").bind(1, playerId_).run();
        t.commit();
    }
    // The file goes if it holds no token or the token of this very session; a foreign file or one
    // holding another session's token stays. This must run before sessionHash_ is cleared, or the
    // comparison could not match.
    if (StoredToken file = storedToken();
        !file.foreign && (!file.token || sha256Hex(*file.token) == sessionHash_))
        tokenFile_.remove();
    playerId_.clear();
    sessionHash_.clear();
    return session();
}

// Finds or makes the account and adds a token for it in one transaction. The plain token exists
// only in the returned grant; the table gets its hash.
Outcome<AccessGrant> Backend::issueAccessToken() {
    // The local stand-in has one player account per data folder, made on its first consent.
    std::string accountId;
    Transaction t(db());
    Statement find(db(), "SELECT account_id FROM player_accounts ORDER BY created_at LIMIT 1");
    if (find.step()) {
        accountId = find.text(0);
    } else {
        accountId = randomHex(12);
        Statement(db(), "INSERT INTO player_accounts(account_id, created_at) VALUES(?1, ?2)")
            .bind(1, accountId)
            .bind(2, util::now())
            .run();
    }
    std::string token = newToken();
    // Expired tokens are swept out whenever a new one is issued. The "<=" is the exact opposite of
    // the ">" in accountOfToken, so no token that still works is removed.
    Statement(db(), "DELETE FROM access_tokens WHERE expires_at <= ?1").bind(1, util::now()).run();
    Statement(db(), "INSERT INTO access_tokens(token_hash, account_id, expires_at) VALUES(?1, ?2, ?3)")
        .bind(1, sha256Hex(token))
        .bind(2, accountId)
        .bind(3, util::now() + kAccessTokenLifetime)
        .run();
    t.commit();
    return AccessGrant{token, accountId};
}

// Revoking a token that is unknown or already gone deletes no row and is no error.
void Backend::revokeAccessToken(const std::string& accessToken) {
    if (!db_ || accessToken.empty()) return;
    Transaction t(*db_);
    Statement(*db_, "DELETE FROM access_tokens WHERE token_hash = ?1").bind(1, sha256Hex(accessToken)).run();
    t.commit();
}

}  // namespace engine::services
