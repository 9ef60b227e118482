#pragma once
// Signing the player in and out, the player's name and info, and deleting the account. The signed-in state
// read here is the main loop's: it changes when a call's result is delivered.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/services/task.h"
#include "engine/services/types.h"

namespace engine::services {

class Core;

// The longest player name the service stores (before the "#" and digits it adds), in bytes.
inline constexpr std::size_t kMaxPlayerNameLength = 50;

class Authentication {
public:
    explicit Authentication(Core& core) : core_(core) {}

    bool isSignedIn() const;
    // A session is stored from an earlier sign-in (the session token file).
    bool sessionTokenExists() const;
    // Empty while signed out.
    const std::string& playerId() const;

    // Signs the stored player in again when a session is stored; otherwise makes a new anonymous player.
    Task<Done> signInAnonymously();
    // With the access token of the player-account consent step; the account's first sign-in makes its player.
    Task<Done> signInWithPlayerAccount(std::string accessToken);
    // Ties the player account to the signed-in player. Authentication error auth_code::kAccountAlreadyLinked
    // when the account belongs to another player.
    Task<Done> linkWithPlayerAccount(std::string accessToken);

    // With autoGenerate, a player without a name gets one ("Name#1234": a name, "#" and digits).
    Task<std::string> getPlayerName(bool autoGenerate = true);
    // Stores the name with "#" and four digits after it, and returns what was stored.
    Task<std::string> updatePlayerName(std::string name);
    Task<PlayerInfo> getPlayerInfo();

    // At once. Keeps the stored session (a later anonymous sign-in signs the same player in) unless told.
    void signOut(bool clearCredentials = false);
    // Deletes the player with all its data, scores and sessions, and signs out.
    Task<Done> deleteAccount();

private:
    Core& core_;
};

}  // namespace engine::services
