#include "engine/runner/input_script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::vector<ScriptedEvent> parseInputScript(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("input script: not valid JSON: ") + e.what());
    }
    if (j.is_object() && j.contains("events")) j = j["events"];
    if (!j.is_array()) throw std::runtime_error("input script: expected a list of events");

    std::vector<ScriptedEvent> out;
    std::map<int, Vec2> last;  // where each pointer was, for an "up" without a position
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        auto fail = [&](const std::string& what) -> std::runtime_error {
            return std::runtime_error("input script: event " + std::to_string(i) + ": " + what);
        };
        if (!e.is_object()) throw fail("expected an object");
        std::uint64_t frame;
        if (e.contains("frame") && e["frame"].is_number_unsigned()) {
            frame = e["frame"].get<std::uint64_t>();
        } else if (e.contains("t") && e["t"].is_number() && e["t"].get<double>() >= 0) {
            // The first frame whose loop time has reached t (frame k ends at k/60 s).
            frame = static_cast<std::uint64_t>(std::ceil(e["t"].get<double>() * 60.0 - 1e-6));
            if (frame == 0) frame = 1;
        } else {
            throw fail("needs \"t\" (seconds, at least 0) or \"frame\"");
        }
        InputEvent ev;
        ev.pointer = e.value("pointer", 0);
        auto position = [&](const char* key) {
            const auto& p = e[key];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw fail(std::string("\"") + key + "\" needs [x, y]");
            return Vec2{p[0].get<float>(), p[1].get<float>()};
        };
        if (e.contains("tap")) {
            if (!e["tap"].is_string()) throw fail("\"tap\" needs an object path");
            ev.kind = InputEvent::Kind::Tap;
            ev.path = e["tap"].get<std::string>();
        } else if (e.contains("down")) {
            ev.kind = InputEvent::Kind::PointerDown;
            ev.position = last[ev.pointer] = position("down");
        } else if (e.contains("move")) {
            ev.kind = InputEvent::Kind::PointerMove;
            ev.position = last[ev.pointer] = position("move");
        } else if (e.contains("up")) {
            ev.kind = InputEvent::Kind::PointerUp;
            ev.position = e["up"].is_null() || e["up"] == true ? last[ev.pointer] : position("up");
        } else if (e.contains("key")) {
            if (e["key"] != "back") throw fail("the only key is \"back\"");
            ev.kind = InputEvent::Kind::Key;
            ev.key = Key::Back;
        } else if (e.contains("focusLost")) {
            ev.kind = InputEvent::Kind::FocusLost;
        } else {
            throw fail("needs one of tap, down, move, up, key, focusLost");
        }
        out.push_back({frame, std::move(ev)});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

}  // namespace engine
