/*
 * Reads named sound recipes from JSON into a library of clips and finds them by name. The first
 * request gathers the clips.json files of the world's content, merges them and stores the result
 * in the world's record cache, where later requests find it. An unknown name gives an empty clip
 * from the library, an added log error from findClip, and a load failure when the name is read
 * from game data.
 */
#include "engine/audio/clip.h"

#include <map>
#include <typeinfo>

#include "engine/audio/clip_codec.h"
#include "engine/audio/clip_info.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::audio {
namespace {

constexpr const char* kClipsFile = "clips.json";
// A sanity bound, not a design value: a recipe that asks for hours of sound is a typing slip.
constexpr double kLongestClip = 600;

const std::string& noName() {
    // name() returns a reference, so the empty name needs storage that outlives the call.
    static const std::string empty;
    return empty;
}

}  // namespace

const std::string& Clip::name() const {
    return info_ ? info_->name : noName();
}
float Clip::length() const {
    return info_ ? static_cast<float>(info_->length) : 0.0f;
}

std::shared_ptr<const ClipLibrary> ClipLibrary::parse(World& world, std::string_view json,
                                                      const std::string& file) {
    LoadContext ctx(world, file);
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::parse_error& e) {
        ctx.fail(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) ctx.fail("expected {\"clip name\": recipe, ...}, found " + jsonTypeName(j));
    auto library = std::make_shared<ClipLibrary>();
    for (const auto& [name, recipe] : j.items()) {
        auto info = std::make_shared<ClipInfo>();
        info->name = name;
        // Set before the recipe is read, so that a refusal below can be tied to this clip.
        ctx.field = name;
        Codec<ClipRecipe>::read(recipe, info->recipe, ctx);
        info->length = recipeLength(info->recipe);
        if (info->length > kLongestClip)
            ctx.fail("a clip lasts at most " + std::to_string(int(kLongestClip)) + " s");
        library->clips_.emplace(name, Clip(std::move(info)));
    }
    return library;
}

Clip ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? Clip() : it->second;
}

const ClipLibrary& clipLibrary(World& world) {
    // The pointer here is a local copy; the returned reference relies on the cache holding the
    // library too.
    if (auto cached = world.cachedRecord(typeid(ClipLibrary), kClipsFile))
        return *std::static_pointer_cast<const ClipLibrary>(cached);
    // Every content folder may bring clips; they add up, and a name in two files is refused.
    auto library = std::make_shared<ClipLibrary>();
    // Remembers which file brought each name, so the error can give both paths.
    std::map<std::string, std::string, std::less<>> from;
    for (const Source& src : world.content().files(kClipsFile)) {
        auto part = ClipLibrary::parse(world, src.text, src.displayPath);
        for (const auto& [name, clip] : part->clips()) {
            auto [at, added] = from.emplace(name, src.displayPath);
            if (!added)
                throw DataError("clip \"" + name + "\" is defined twice: " + at->second + " and " +
                                src.displayPath);
            library->clips_.emplace(name, clip);
        }
    }
    // Stored only once all the files are merged: after a throw nothing is cached here, and the
    // next call reads them again.
    world.cacheRecord(typeid(ClipLibrary), kClipsFile, library);
    return *library;
}

// Puts a library where clipLibrary looks first, so the content files are not read while it stays
// cached.
void useClipLibrary(World& world, std::shared_ptr<const ClipLibrary> library) {
    world.cacheRecord(typeid(ClipLibrary), kClipsFile, std::move(library));
}

Clip findClip(World& world, std::string_view name) {
    Clip clip = clipLibrary(world).find(name);
    if (!clip) log::error("audio: no clip \"" + std::string(name) + "\"");
    return clip;
}

}  // namespace engine::audio

namespace engine {

void Codec<audio::Clip>::read(const Json& j, audio::Clip& out, LoadContext& ctx) {
    // Cleared first, so null or a refused value does not leave the earlier clip in place.
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("expected a clip name or null, found " + jsonTypeName(j));
    const audio::ClipLibrary* library = nullptr;
    // The library is built on first use, so a mistake in the clip files can surface here; it is
    // passed on through the context of the data being read.
    try {
        library = &audio::clipLibrary(ctx.world());
    } catch (const DataError& e) {
        ctx.fail(std::string("the clips are refused: ") + e.what());
    }
    out = library->find(j.get<std::string>());
    if (!out) ctx.fail("no clip " + j.dump() + " in clips.json");
}

}  // namespace engine
