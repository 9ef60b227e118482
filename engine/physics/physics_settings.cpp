/*
 * Turns the JSON text of the physics design values into settings, beginning with the defaults and
 * replacing only what passes its checks. Loading fetches the file from the content and hands its
 * text to the parser; a missing file gives the defaults. Faults are logged and reading goes on
 * where it can. The contact table becomes one mask per layer, in three passes that must keep their
 * order: read the entries, fill in layers without one, then make the masks symmetric.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kFile = "physics.json";

}  // namespace

PhysicsSettings PhysicsSettings::parse(std::string_view text, const std::string& path) {
    PhysicsSettings s;
    auto fail = [&path](const std::string& what) { log::error(path + ": " + what); };
    // The false turns exceptions off: malformed text comes back as a discarded value, checked
    // next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fail("not a JSON object; every layer pair is tested");
        return s;
    }
    for (const auto& [key, _] : j.items())
        if (key != "gravity" && key != "cellSize" && key != "contacts") fail("unknown field \"" + key + "\"");

    if (j.contains("gravity")) {
        const auto& g = j["gravity"];
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number())
            s.gravity = {g[0].get<float>(), g[1].get<float>()};
        else
            fail("\"gravity\" must be a list of two numbers");
    }
    if (j.contains("cellSize")) {
        const auto& c = j["cellSize"];
        // Checked after conversion to float: 1e40 is a valid JSON number but not a finite float,
        // and 1e-60 becomes 0.
        if (c.is_number() && std::isfinite(c.get<float>()) && c.get<float>() > 0)
            s.cellSize = c.get<float>();
        else
            fail("\"cellSize\" must be a positive number");
    }

    if (!j.contains("contacts") || !j["contacts"].is_object()) {
        fail(
            "\"contacts\" must map each layer to the layers it is tested against; every layer pair is "
            "tested");
        return s;
    }
    const auto& table = j["contacts"];
    std::array<bool, kLayerCount> listed{};
    // The masks start full, so the returns above leave every pair tested. They are emptied only
    // once there is a table to read; listed then tells an empty list from an absent entry.
    s.contacts.fill(0);
    for (const auto& [name, partners] : table.items()) {
        auto layer = layerFromName(name);
        if (!layer) {
            fail("\"contacts\": unknown layer \"" + name + "\"");
            continue;
        }
        int li = static_cast<int>(*layer);
        // Marked before the list is checked, so a malformed entry is not also reported as absent
        // below.
        listed[li] = true;
        if (!partners.is_array()) {
            fail("\"contacts\"." + name + " must be a list of layer names");
            s.contacts[li] = kAllLayers;
            continue;
        }
        for (const auto& p : partners) {
            auto other = p.is_string() ? layerFromName(p.get<std::string>()) : std::nullopt;
            if (!other) {
                fail("\"contacts\"." + name + ": unknown layer " + p.dump());
                continue;
            }
            s.contacts[li] |= maskOf(*other);
        }
    }
    for (int i = 0; i < kLayerCount; ++i) {
        Layer a = static_cast<Layer>(i);
        if (!listed[i]) {
            fail("\"contacts\" has no entry for \"" + std::string(layerName(a)) +
                 "\"; it is tested against every layer");
            s.contacts[i] = kAllLayers;
        }
    }
    // Symmetric: a pair named on one side only is a slip in the data; keep it tested and say so.
    for (int i = 0; i < kLayerCount; ++i) {
        // The step's contact pass asks only about the lower layer's mask, so a one-sided entry
        // would count or not depending on layer order.
        for (int k = i + 1; k < kLayerCount; ++k) {
            bool ik = s.contacts[i] & maskOf(static_cast<Layer>(k));
            bool ki = s.contacts[k] & maskOf(static_cast<Layer>(i));
            if (ik == ki) continue;
            // A layer without an entry was reported above and holds a full mask; its mismatches
            // are mended without a second message.
            if (listed[i] && listed[k])
                fail("\"contacts\" names \"" + std::string(layerName(static_cast<Layer>(ik ? i : k))) +
                     "\" with \"" + std::string(layerName(static_cast<Layer>(ik ? k : i))) +
                     "\" but not the reverse; the pair is tested");
            // If Default lists Player but Player lists nothing, ik is true and ki false, and both
            // masks end up with the other's bit.
            s.contacts[i] |= maskOf(static_cast<Layer>(k));
            s.contacts[k] |= maskOf(static_cast<Layer>(i));
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::load(const Content& content) {
    auto source = content.file(kFile);
    if (!source) {
        log::error(std::string(kFile) + ": missing; every layer pair is tested");
        return {};
    }
    return parse(source->text, source->displayPath);
}

}  // namespace engine
