#include "engine/core/json_parse.h"

namespace engine {

nlohmann::json parseJson(std::string_view text, std::string* why) {
    using Json = nlohmann::json;
    bool tooDeep = false;
    // Returning false for a container past the limit leaves it out, so nothing deep is ever built.
    auto limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    Json j;
    try {
        j = Json::parse(text, limit);
    } catch (const Json::parse_error& e) {
        if (why) *why = e.what();
        return Json(Json::value_t::discarded);
    }
    if (tooDeep) {
        if (why) *why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    return j;
}

}  // namespace engine
