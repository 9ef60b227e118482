/*
 * Turns the text form of the ad settings into an AdSettings and back. The text is cut at ';' and
 * each trimmed key and value goes to one function that writes the matching field, so a later item
 * overrides an earlier one with the same key. A single bad item refuses the whole text, and the
 * environment reader then falls back to the defaults.
 */
#include "engine/ads/ad_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine::ads {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A finite number of seconds, 0 or more, and nothing after it.
std::optional<double> seconds(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so "5s" leaves end short and is refused. It does accept "inf" and "nan", hence the
    // isfinite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

bool apply(AdSettings& s, std::string_view key, std::string_view value) {
    if (key == "order") {
        if (value == "rewarded-first")
            s.order = AdSettings::Order::RewardedFirst;
        else if (value == "closed-first")
            s.order = AdSettings::Order::ClosedFirst;
        else
            return false;
        return true;
    }
    if (key == "fill") {
        if (value == "always") {
            s.fill = AdSettings::Fill::Always;
        } else if (value == "never") {
            s.fill = AdSettings::Fill::Never;
        } else if (value.starts_with("after:")) {
            // The 6 is the length of "after:". The rest is not trimmed again, so "after:5" gives 5
            // seconds while "after: 5" is refused.
            auto t = seconds(value.substr(6));
            if (!t) return false;
            s.fill = AdSettings::Fill::AfterDelay;
            s.fillSeconds = *t;
        } else {
            return false;
        }
        return true;
    }
    if (key == "reward") {
        if (value == "yes")
            s.reward = true;
        else if (value == "no")
            s.reward = false;
        else
            return false;
        return true;
    }
    if (key == "show-error" || key == "init-error") {
        if (value.empty()) return false;
        (key == "show-error" ? s.showError : s.initError) = std::string(value);
        return true;
    }
    if (key == "video") {
        auto t = seconds(value);
        // Unlike a fill delay, a video length of zero is refused.
        if (!t || *t == 0) return false;
        s.videoSeconds = *t;
        return true;
    }
    return false;
}

std::string number(double v) {
    // to_string writes six decimals, so 2.5 arrives as 2.500000 and 5 as 5.000000; the zeros go
    // first and then a bare point, leaving 2.5 and 5.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::optional<AdSettings> parseAdSettings(std::string_view text, std::string& error) {
    AdSettings s;
    while (!text.empty()) {
        std::size_t cut = text.find(';');
        std::string_view item = trim(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        // Empty items are allowed, so a doubled or trailing ';' does no harm.
        if (item.empty()) continue;
        std::size_t eq = item.find('=');
        // Only the first '=' splits, so "show-error=a=b" carries the message "a=b". Without one,
        // key is the whole item and the test below refuses it.
        std::string_view key = trim(item.substr(0, eq));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : trim(item.substr(eq + 1));
        if (eq == std::string_view::npos || !apply(s, key, value)) {
            error = "bad item \"" + std::string(item) + "\"";
            return std::nullopt;
        }
    }
    return s;
}

std::string describeAdSettings(const AdSettings& s) {
    const AdSettings d;
    std::string out;
    auto add = [&](const std::string& item) { out += (out.empty() ? "" : ";") + item; };
    if (s.order != d.order)
        add(s.order == AdSettings::Order::ClosedFirst ? "order=closed-first" : "order=rewarded-first");
    // "fill=after:5;fill=always" leaves fillSeconds at 5 with Fill::Always, which is still
    // described as fill=always.
    if (s.fill != d.fill || s.fillSeconds != d.fillSeconds) {
        if (s.fill == AdSettings::Fill::Always)
            add("fill=always");
        else if (s.fill == AdSettings::Fill::Never)
            add("fill=never");
        else
            add("fill=after:" + number(s.fillSeconds));
    }
    if (s.reward != d.reward) add(s.reward ? "reward=yes" : "reward=no");
    if (!s.showError.empty()) add("show-error=" + s.showError);
    if (!s.initError.empty()) add("init-error=" + s.initError);
    if (s.videoSeconds != d.videoSeconds) add("video=" + number(s.videoSeconds));
    return out;
}

AdSettings adSettingsFromEnvironment() {
    const char* env = std::getenv("ZENTHARO_ADS");
    // A variable set to the empty string counts as unset.
    if (!env || !*env) return {};
    std::string error;
    auto parsed = parseAdSettings(env, error);
    if (!parsed) {
        log::warning("ads: ZENTHARO_ADS ignored: " + error);
        return {};
    }
    log::info("ads: settings " + describeAdSettings(*parsed));
    return *parsed;
}

}  // namespace engine::ads
