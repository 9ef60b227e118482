#pragma once
// How a failed online-service call reads on the error panels and in the log. The text is built from the
// error's kind, code and message only, so nothing else a call carried (an access token) can reach the screen.

#include <string>
#include <string_view>

#include "engine/services/errors.h"

namespace game {

// "authentication error 3: the stored session is not valid", "requestFailed error: offline".
std::string errorText(const engine::services::ServiceError& e);

// The panel prefix of the kinds the sign-in screens name ("AuthenticationErrorCodes: ",
// "CommonErrorCodes: ", "PlayerAccountsErrorCodes: "); empty for the other kinds.
std::string_view errorCodesPrefix(engine::services::ErrorKind kind);

}  // namespace game
