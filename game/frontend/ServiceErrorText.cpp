/*
 * Turns a failed service call into one line of text, and names the prefix for the kinds that have
 * one.
 */
#include "game/frontend/ServiceErrorText.h"

namespace game {

namespace services = engine::services;

std::string errorText(const services::ServiceError& e) {
    std::string out(services::kindName(e.kind));
    out += " error";
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on " " + std::to_string(...) when optimising.
    if (e.kind == services::ErrorKind::Authentication) {
        // Only Authentication errors show their code; a RequestFailed error with a code reads the
        // same as one without.
        out += ' ';
        out += std::to_string(e.code);
    }
    out += ": ";
    out += e.message;
    return out;
}

std::string_view errorCodesPrefix(services::ErrorKind kind) {
    switch (kind) {
        case services::ErrorKind::Authentication:
            return "AuthenticationErrorCodes: ";
        case services::ErrorKind::RequestFailed:
            return "CommonErrorCodes: ";
        case services::ErrorKind::PlayerAccount:
            return "PlayerAccountsErrorCodes: ";
        default:
            return "";
    }
}

}  // namespace game
