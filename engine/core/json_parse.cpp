#include "engine/core/json_parse.h"

namespace engine {
namespace {

// True when containers nest deeper than the limit. One pass over the text: brackets count only outside
// strings, and an escaped quote does not end a string. The parser's own callback form would do the same
// check, but it looks over the parent container again after every value, which grows with the square of a
// long list.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth >= kMaxJsonDepth) return true;
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

template <class Json>
Json parse(std::string_view text, std::string* why) {
    // Checked before parsing, so nothing deep is ever built.
    if (nestsTooDeep(text)) {
        if (why) *why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const typename Json::parse_error& e) {
        if (why) *why = e.what();
        return Json(Json::value_t::discarded);
    }
}

}  // namespace

nlohmann::json parseJson(std::string_view text, std::string* why) {
    return parse<nlohmann::json>(text, why);
}

nlohmann::ordered_json parseOrderedJson(std::string_view text, std::string* why) {
    return parse<nlohmann::ordered_json>(text, why);
}

}  // namespace engine
