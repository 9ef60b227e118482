#pragma once
// Failures injected by setting, to see the error paths: --service-fault CALL=KIND (repeatable) and --offline.
//
// Calls:  initialize
//         auth.signInAnonymously  auth.signInWithPlayerAccount  auth.linkWithPlayerAccount
//         auth.getPlayerName  auth.updatePlayerName  auth.getPlayerInfo  auth.deleteAccount
//         playerAccounts.startSignIn
//         cloudSave.save  cloudSave.load  cloudSave.listKeys  cloudSave.delete
//         leaderboards.addScore  leaderboards.getScores  leaderboards.getPlayerScore
// Kinds:  validation  rateLimit  authentication  playerAccount  requestFailed  other
// Besides: "consent=decline" makes the player-account consent step decline, and "latency=MS" makes every call
// take at least MS milliseconds on the worker, as over a slow network.
//
// A faulty call fails every time with that kind, before it does anything. Offline, every call fails as a
// request failure and the network reads as unreachable.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/errors.h"

namespace engine::services {

enum class Call {
    Initialize,
    SignInAnonymously,
    SignInWithPlayerAccount,
    LinkWithPlayerAccount,
    GetPlayerName,
    UpdatePlayerName,
    GetPlayerInfo,
    DeleteAccount,
    StartPlayerAccountSignIn,
    CloudSave,
    CloudLoad,
    CloudListKeys,
    CloudDelete,
    AddScore,
    GetScores,
    GetPlayerScore,
};

std::string_view callName(Call call);
std::optional<Call> callByName(std::string_view name);
std::optional<ErrorKind> kindByName(std::string_view name);

// The error an injected fault of this kind gives the call.
ServiceError injectedError(Call call, ErrorKind kind);

struct FaultSettings {
    std::map<Call, ErrorKind> faults;
    bool declineConsent = false;
    std::chrono::milliseconds latency{0};
};

// Reads "CALL=KIND" entries; throws std::invalid_argument naming the bad entry and what is known.
FaultSettings parseFaults(const std::vector<std::string>& entries);

}  // namespace engine::services
