#pragma once
// The three web-page buttons of the opening scene (privacy policy, cookie policy, terms of service), among
// them those of the terms panel. The addresses are design data and must be https:// pages.

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class URL_Privacy : public engine::Component {
public:
    std::string url_link_Privacy_Policy, url_link_Cookie_Policy, url_link_Terms_Of_Service;

    static void describe(engine::Describe<URL_Privacy>& d);

    void OpenUrlPrivacyPolicy();
    void OpenUrlCookiePolicy();
    void OpenUrlTermOfService();

    // An https:// page the platform will open.
    static bool isWebPage(const std::string& address);

private:
    static void open(const std::string& address);
};

}  // namespace game
