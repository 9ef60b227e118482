/*
 * Turns an input script, a JSON list of events, into input events ordered by the frame they belong
 * to. Each entry is checked in turn: its time becomes a frame number, its pointer is
 * range-checked, and its one kind decides which fields of the event are filled. The first problem
 * throws an error that names the entry, so a caller gets a complete script or none. Only pointer
 * positions carry over from one entry to the next.
 */
#include "engine/runner/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace engine {

std::vector<ScriptedEvent> parseInputScript(const std::string& text) {
    std::string why;
    nlohmann::json doc = parseJson(text, &why);
    // The parser quotes what it read last, which may be any bytes of the file.
    if (doc.is_discarded()) throw std::runtime_error("input script: not valid JSON: " + log::printable(why));
    // A reference into the document rather than a copy of the list.
    const nlohmann::json& j = doc.is_object() && doc.contains("events") ? doc["events"] : doc;
    // Accepts both a bare list and an object holding the list under "events"; an object without
    // that key ends here.
    if (!j.is_array()) throw std::runtime_error("input script: expected a list of events");

    std::vector<ScriptedEvent> out;
    std::map<int, Vec2> last;  // where each pointer was, for an "up" without a position
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        // Returns the error for the caller to throw, which keeps each exit visible at its place.
        // The index counts from 0.
        auto fail = [&](const std::string& what) -> std::runtime_error {
            return std::runtime_error("input script: event " + std::to_string(i) + ": " + what);
        };
        if (!e.is_object()) throw fail("expected an object");
        // An event is one thing at one time: which of two would be meant is anyone's guess.
        if (e.contains("frame") && e.contains("t")) throw fail("give \"t\" or \"frame\", not both");
        // Counts how many kinds are present. More than one is refused at once, while none falls
        // through to the end of the chain below.
        int kinds = 0;
        for (const char* kind : {"tap", "down", "move", "up", "key", "type", "focusLost"})
            kinds += e.contains(kind) ? 1 : 0;
        if (kinds > 1) throw fail("give one of tap, down, move, up, key, type, focusLost, not several");
        std::uint64_t frame;
        // A negative or fractional "frame" fails this test and, having no "t" beside it, ends in
        // the error below.
        if (e.contains("frame") && e["frame"].is_number_unsigned()) {
            frame = e["frame"].get<std::uint64_t>();
        } else if (e.contains("t") && e["t"].is_number() && e["t"].get<double>() >= 0) {
            // The first frame whose loop time has reached t (frame k ends at k/60 s). A time past any run is
            // held at kNeverFrame, since converting a double beyond the integer range is undefined.
            double at = std::ceil(e["t"].get<double>() * 60.0 - 1e-6);
            // A time of 0.5 gives frame 30, and 0.51 gives 30.6, rounded up to 31. The millionth
            // taken off beforehand keeps a tiny rounding error in the product from pushing an
            // exact frame to the next one.
            frame = at < static_cast<double>(kNeverFrame) ? static_cast<std::uint64_t>(at) : kNeverFrame;
            // Time 0 rounds to frame 0, but the first frame is 1.
            if (frame == 0) frame = 1;
        } else {
            throw fail("needs \"t\" (seconds, at least 0) or \"frame\"");
        }
        InputEvent ev;
        if (e.contains("pointer")) {
            const auto& p = e["pointer"];
            // Unsigned and signed values are each compared in their own type before the narrowing,
            // so 4294967296 is refused rather than wrapped to another pointer's number.
            bool whole =
                p.is_number_integer() &&
                (p.is_number_unsigned() ? p.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                        : p.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                              p.get<std::int64_t>() <= std::numeric_limits<int>::max());
            if (!whole) throw fail("\"pointer\" needs a whole number");
            ev.pointer = p.get<int>();
        }
        // Reads [x, y] from the current entry, refusing other lengths and values that are not
        // numbers.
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
            // Remembered per pointer, so that a later "up" can leave its position out.
            ev.position = last[ev.pointer] = position("down");
        } else if (e.contains("move")) {
            ev.kind = InputEvent::Kind::PointerMove;
            ev.position = last[ev.pointer] = position("move");
        } else if (e.contains("up")) {
            ev.kind = InputEvent::Kind::PointerUp;
            // null or true means where this pointer last was. That follows the order of the list,
            // not of the frames, because sorting comes later. A pointer with no earlier "down" or
            // "move" gets a default position, and an "up" with its own position does not change
            // the remembered one.
            ev.position = e["up"].is_null() || e["up"] == true ? last[ev.pointer] : position("up");
        } else if (e.contains("key")) {
            // A value that is not a string equals neither name, so it is refused here as well.
            if (e["key"] != "back" && e["key"] != "enter") throw fail("the keys are \"back\" and \"enter\"");
            ev.kind = InputEvent::Kind::Key;
            ev.key = e["key"] == "back" ? Key::Back : Key::Enter;
        } else if (e.contains("type")) {
            if (!e["type"].is_string()) throw fail("\"type\" needs a text");
            ev.kind = InputEvent::Kind::Text;
            ev.text = e["type"].get<std::string>();
        } else if (e.contains("focusLost")) {
            // false is refused too, rather than read as no event.
            if (e["focusLost"] != true) throw fail("\"focusLost\" needs true");
            ev.kind = InputEvent::Kind::FocusLost;
        } else {
            throw fail("needs one of tap, down, move, up, key, type, focusLost");
        }
        out.push_back({frame, std::move(ev)});
    }
    // Stable, so events of one frame keep their order in the list: a "down" and "up" both on frame
    // 10 stay that way round. The session's forward walk through the script needs this sorting.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

}  // namespace engine
