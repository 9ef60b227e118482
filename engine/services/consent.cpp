/*
 * Keeps the one consent prompt of the process, made on first use and replaced as a whole.
 */
#include "engine/services/consent.h"

namespace engine::services {
namespace {
ConsentPrompt& current() {
    static ConsentPrompt p;
    return p;
}
}  // namespace

void setConsentPrompt(ConsentPrompt prompt) {
    current() = std::move(prompt);
}
const ConsentPrompt& consentPrompt() {
    return current();
}

}  // namespace engine::services
