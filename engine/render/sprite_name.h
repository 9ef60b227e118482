#pragma once
// A field that names a sprite of data/sprites.json. Data files are checked when they load (an unknown name is
// an error with the file and field in its message); code sets one through resolve(), which logs an unknown
// name.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/names.h"

namespace engine {
class World;
}

namespace engine::render {

struct SpriteDef;

class SpriteName {
public:
    SpriteName() = default;
    SpriteName(Name name, const SpriteDef* def) : name_(name), def_(def) {}

    // The sprite of that name in the world's table; empty (and logged) when there is none.
    static SpriteName resolve(World& world, std::string_view name);

    Name name() const { return name_; }
    const SpriteDef* def() const { return def_; }
    bool empty() const { return def_ == nullptr; }
    // The sprite's size in world units; nothing without a sprite.
    Vec2 size() const;
    bool operator==(const SpriteName& o) const { return name_ == o.name_; }

private:
    Name name_;
    const SpriteDef* def_ = nullptr;
};

}  // namespace engine::render
