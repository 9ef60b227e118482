#pragma once
// What an online-service call can fail with. Every failure has a kind the caller can branch on and a message
// for the log and the error panels; authentication failures also carry a numeric code.

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine::services {

enum class ErrorKind {
    Validation,      // the request itself is wrong (a bad key, a bad name, a value that is not JSON)
    RateLimit,       // too many requests
    Authentication,  // no player signed in, a bad or stale token, an account linked elsewhere; see code
    PlayerAccount,   // the player-account step (the consent) failed or was declined
    RequestFailed,   // the service could not be reached
    Other,           // anything else: storage failures, calls before initialisation
};

std::string_view kindName(ErrorKind kind);

// The numeric codes of authentication errors.
namespace auth_code {
inline constexpr int kNotSignedIn = 1;
inline constexpr int kAlreadySignedIn = 2;
inline constexpr int kInvalidSessionToken = 3;
inline constexpr int kInvalidAccessToken = 4;
inline constexpr int kAccountAlreadyLinked = 5;
inline constexpr int kAccountLinkLimitExceeded = 6;
inline constexpr int kInjected = 99;  // a fault set with --service-fault
}  // namespace auth_code

struct ServiceError {
    ErrorKind kind = ErrorKind::Other;
    int code = 0;  // authentication errors only
    std::string message;
};

// A call's result: its value or its error.
template <class T>
class Outcome {
public:
    Outcome(T value) : v_(std::move(value)) {}
    Outcome(ServiceError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    const T& value() const { return std::get<0>(v_); }
    T& value() { return std::get<0>(v_); }
    const ServiceError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, ServiceError> v_;
};

// The value of calls that return nothing.
struct Done {};

inline ServiceError validationError(std::string message) {
    return {ErrorKind::Validation, 0, std::move(message)};
}
inline ServiceError authError(int code, std::string message) {
    return {ErrorKind::Authentication, code, std::move(message)};
}
inline ServiceError otherError(std::string message) {
    return {ErrorKind::Other, 0, std::move(message)};
}

}  // namespace engine::services
