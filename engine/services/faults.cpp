/*
 * Turns fault entries given as text into settings, and translates calls and error kinds to their
 * text names and back. Two constant tables serve both directions and the lists of known names in
 * the error messages, so a row added to a table is accepted and listed at once. Parsing tries the
 * two special entries first, then looks up the call and its kind; the first bad entry throws, so
 * no partial settings come back.
 */
#include "engine/services/faults.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace engine::services {
namespace {

// The size must match the rows: a spare element would be Call::Initialize with an empty name, and
// an entry such as "=other" would then match it. A call with no row prints as "?" and cannot be
// given a fault.
constexpr std::array<std::pair<Call, std::string_view>, 16> kCalls = {{
    {Call::Initialize, "initialize"},
    {Call::SignInAnonymously, "auth.signInAnonymously"},
    {Call::SignInWithPlayerAccount, "auth.signInWithPlayerAccount"},
    {Call::LinkWithPlayerAccount, "auth.linkWithPlayerAccount"},
    {Call::GetPlayerName, "auth.getPlayerName"},
    {Call::UpdatePlayerName, "auth.updatePlayerName"},
    {Call::GetPlayerInfo, "auth.getPlayerInfo"},
    {Call::DeleteAccount, "auth.deleteAccount"},
    {Call::StartPlayerAccountSignIn, "playerAccounts.startSignIn"},
    {Call::CloudSave, "cloudSave.save"},
    {Call::CloudLoad, "cloudSave.load"},
    {Call::CloudListKeys, "cloudSave.listKeys"},
    {Call::CloudDelete, "cloudSave.delete"},
    {Call::AddScore, "leaderboards.addScore"},
    {Call::GetScores, "leaderboards.getScores"},
    {Call::GetPlayerScore, "leaderboards.getPlayerScore"},
}};

constexpr std::array<std::pair<ErrorKind, std::string_view>, 6> kKinds = {{
    {ErrorKind::Validation, "validation"},
    {ErrorKind::RateLimit, "rateLimit"},
    {ErrorKind::Authentication, "authentication"},
    {ErrorKind::PlayerAccount, "playerAccount"},
    {ErrorKind::RequestFailed, "requestFailed"},
    {ErrorKind::Other, "other"},
}};

template <class Table>
std::string names(const Table& table) {
    std::string out;
    for (const auto& [value, name] : table)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

}  // namespace

std::string_view kindName(ErrorKind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    return "other";
}

std::string_view callName(Call call) {
    for (const auto& [c, name] : kCalls)
        if (c == call) return name;
    return "?";
}

std::optional<Call> callByName(std::string_view name) {
    for (const auto& [c, n] : kCalls)
        if (n == name) return c;
    return std::nullopt;
}

std::optional<ErrorKind> kindByName(std::string_view name) {
    for (const auto& [k, n] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

// Only an authentication fault carries a code, kInjected (99), which tells it from the real
// authentication errors; the other kinds get 0.
ServiceError injectedError(Call call, ErrorKind kind) {
    std::string message =
        "injected " + std::string(kindName(kind)) + " fault in " + std::string(callName(call));
    return {kind, kind == ErrorKind::Authentication ? auth_code::kInjected : 0, message};
}

FaultSettings parseFaults(const std::vector<std::string>& entries) {
    FaultSettings out;
    for (const std::string& entry : entries) {
        // Splits at the first '='. Without one, the call is the whole entry and the kind is empty,
        // which each branch below rejects.
        auto eq = entry.find('=');
        std::string_view call = std::string_view(entry).substr(0, eq);
        std::string_view kind =
            eq == std::string::npos ? std::string_view() : std::string_view(entry).substr(eq + 1);
        if (call == "consent") {
            if (kind != "decline")
                throw std::invalid_argument("--service-fault consent=decline is the only consent fault");
            out.declineConsent = true;
            continue;
        }
        if (call == "latency") {
            // Whole milliseconds up to a minute: a slow network, not a hung one.
            unsigned ms = 0;
            // The number must fill the whole text: "250" passes, while "250ms" stops at the 'm'
            // and is refused, as are "-5" and a value too large for unsigned.
            auto [end, ec] = std::from_chars(kind.data(), kind.data() + kind.size(), ms);
            if (kind.empty() || ec != std::errc() || end != kind.data() + kind.size() || ms > 60000)
                throw std::invalid_argument(
                    "--service-fault latency=MS needs whole milliseconds up to 60000");
            out.latency = std::chrono::milliseconds(ms);
            continue;
        }
        auto c = callByName(call);
        if (!c)
            throw std::invalid_argument("--service-fault \"" + entry + "\": unknown call; known calls: " +
                                        names(kCalls) + ", consent, latency");
        auto k = kindByName(kind);
        if (!k)
            throw std::invalid_argument("--service-fault \"" + entry +
                                        "\": unknown kind; known kinds: " + names(kKinds));
        // A later entry for the same call replaces the earlier one.
        out.faults[*c] = *k;
    }
    return out;
}

}  // namespace engine::services
