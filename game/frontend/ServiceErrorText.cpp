#include "game/frontend/ServiceErrorText.h"

namespace game {

namespace services = engine::services;

std::string errorText(const services::ServiceError& e) {
    std::string out(services::kindName(e.kind));
    out += " error";
    if (e.kind == services::ErrorKind::Authentication) out += " " + std::to_string(e.code);
    return out + ": " + e.message;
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
