#pragma once
// Clips by name. Each clip of data/clips.json is a recipe of our own synthesizer with a length in seconds
// that comes from the recipe, so headless and desktop runs agree on it. A Clip field in a data file is the
// clip's name (or null); naming a clip that does not exist fails the load.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::audio {

struct ClipInfo;

class Clip {
public:
    Clip() = default;
    explicit Clip(std::shared_ptr<const ClipInfo> info) : info_(std::move(info)) {}

    // Empty for no clip.
    const std::string& name() const;
    // Seconds; 0 for no clip.
    float length() const;
    explicit operator bool() const { return info_ != nullptr; }
    bool operator==(const Clip& o) const { return info_ == o.info_; }

    const std::shared_ptr<const ClipInfo>& info() const { return info_; }

private:
    std::shared_ptr<const ClipInfo> info_;
};

class ClipLibrary {
public:
    // Reads a clips file ({"name": recipe, ...}); throws DataError naming the file, the clip and the field.
    static std::shared_ptr<const ClipLibrary> parse(World& world, std::string_view json,
                                                    const std::string& file);

    Clip find(std::string_view name) const;
    const std::map<std::string, Clip, std::less<>>& clips() const { return clips_; }

private:
    friend const ClipLibrary& clipLibrary(World& world);
    std::map<std::string, Clip, std::less<>> clips_;
};

const ClipLibrary& clipLibrary(World& world);

// The world's clips: clips.json of every content folder, adding up, read at first use (no file gives no
// clips). Throws DataError when a file is malformed or a clip is named in two.
const ClipLibrary& clipLibrary(World& world);
// Puts another library in place (a test's own clips).
void useClipLibrary(World& world, std::shared_ptr<const ClipLibrary> library);

// A clip by name for code; empty, with an error logged, when there is none.
Clip findClip(World& world, std::string_view name);

}  // namespace engine::audio
