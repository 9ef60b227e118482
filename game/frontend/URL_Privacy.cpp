/*
 * Opens the three policy pages from their buttons. Each button method passes its address to open,
 * which tests it with isWebPage and hands it to the platform only if it passes; the same test runs
 * in the check of the design data.
 */
#include "game/frontend/URL_Privacy.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/platform/links.h"

namespace game {

void URL_Privacy::describe(engine::Describe<URL_Privacy>& d) {
    d.field("url_link_Privacy_Policy", &URL_Privacy::url_link_Privacy_Policy)
        .field("url_link_Cookie_Policy", &URL_Privacy::url_link_Cookie_Policy)
        .field("url_link_Terms_Of_Service", &URL_Privacy::url_link_Terms_Of_Service)
        .method("OpenUrlPrivacyPolicy", &URL_Privacy::OpenUrlPrivacyPolicy)
        .method("OpenUrlCookiePolicy", &URL_Privacy::OpenUrlCookiePolicy)
        .method("OpenUrlTermOfService", &URL_Privacy::OpenUrlTermOfService);
    d.check([](const URL_Privacy& u) -> std::string {
        for (const std::string* a :
             {&u.url_link_Privacy_Policy, &u.url_link_Cookie_Policy, &u.url_link_Terms_Of_Service})
            if (!isWebPage(*a)) return "every page address must be an https:// address, found \"" + *a + "\"";
        return {};
    });
}

bool URL_Privacy::isWebPage(const std::string& address) {
    return address.rfind("https://", 0) == 0 && engine::platform::isOpenableLink(address);
}

void URL_Privacy::open(const std::string& address) {
    if (!isWebPage(address)) {
        // The refused address itself is left out of the log.
        engine::log::warning("page refused: not an https:// address");
        return;
    }
    engine::platform::openLink(address);
}

void URL_Privacy::OpenUrlPrivacyPolicy() {
    open(url_link_Privacy_Policy);
}
void URL_Privacy::OpenUrlCookiePolicy() {
    open(url_link_Cookie_Policy);
}
void URL_Privacy::OpenUrlTermOfService() {
    open(url_link_Terms_Of_Service);
}

}  // namespace game
