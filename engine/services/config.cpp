/*
 * Turns the JSON design record into a ServiceConfig and finds the tier of a score. fromJson checks
 * the record strictly and throws at the first mistake, so a caller gets a complete configuration
 * or none. It also sorts each board's tiers, which tierOf relies on.
 */
#include "engine/services/config.h"

#include <algorithm>
#include <stdexcept>

namespace engine::services {

// The tiers run from lowest to highest, so the last match is the highest one reached. With tiers
// from 0, 100 and 500, a score of 250 gets the one from 100, and -5 gets an empty name.
std::string LeaderboardConfig::tierOf(double score) const {
    std::string tier;
    for (const Tier& t : tiers)
        if (t.from <= score) tier = t.name;
    return tier;
}

ServiceConfig ServiceConfig::fromJson(const nlohmann::json& record) {
    // Only builds the exception; each caller throws it.
    auto fail = [](const std::string& what) { return std::invalid_argument("services record: " + what); };
    if (!record.is_object()) throw fail("must be an object");
    ServiceConfig out;
    for (const auto& [key, value] : record.items()) {
        if (key == "accountPortal") {
            if (!value.is_string()) throw fail("\"accountPortal\" must be a string");
            out.accountPortal = value.get<std::string>();
        } else if (key == "leaderboards") {
            if (!value.is_object()) throw fail("\"leaderboards\" must be an object");
            for (const auto& [name, board] : value.items()) {
                // Fields the record leaves out keep their defaults: Best for combining, and no
                // tiers.
                LeaderboardConfig c;
                std::string where = "leaderboard \"" + name + "\"";
                if (!board.is_object()) throw fail(where + " must be an object");
                for (const auto& [field, v] : board.items()) {
                    if (field == "combine") {
                        // A value that is not a string ends in the same error as an unknown word.
                        std::string s = v.is_string() ? v.get<std::string>() : "";
                        if (s == "best")
                            c.combine = LeaderboardConfig::Combine::Best;
                        else if (s == "sum")
                            c.combine = LeaderboardConfig::Combine::Sum;
                        else if (s == "latest")
                            c.combine = LeaderboardConfig::Combine::Latest;
                        else
                            throw fail(where + ": \"combine\" is \"best\", \"sum\" or \"latest\"");
                    } else if (field == "tiers") {
                        if (!v.is_array()) throw fail(where + ": \"tiers\" must be a list");
                        for (const auto& t : v) {
                            if (!t.is_object() || !t.contains("tier") || !t["tier"].is_string() ||
                                !t.contains("from") || !t["from"].is_number())
                                throw fail(where + ": each tier is {\"tier\": NAME, \"from\": NUMBER}");
                            c.tiers.push_back({t["tier"].get<std::string>(), t["from"].get<double>()});
                        }
                    } else {
                        // Unknown fields are errors so that a misspelt one is reported instead of
                        // silently leaving the default.
                        throw fail(where + ": unknown field \"" + field + "\"");
                    }
                }
                // The sort is stable: of two tiers with the same "from", the one later in the
                // record stays later, and tierOf picks it.
                std::stable_sort(c.tiers.begin(), c.tiers.end(),
                                 [](const auto& a, const auto& b) { return a.from < b.from; });
                out.leaderboards[name] = std::move(c);
            }
        } else {
            throw fail("unknown field \"" + key + "\"");
        }
    }
    return out;
}

}  // namespace engine::services
