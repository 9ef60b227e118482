#pragma once
// The game's pictures, drawn by our own code: data/sprites.json maps each sprite name to a shape, its colours
// and its size in world units. A picture resource by path ("Sprite/PlanetLevel_1") is just such a name.
//
//     "enemy_red": {"shape": "ship", "size": [1.1, 1.1], "fill": "#D04040", "outline": "#FFB0B0",
//                   "outlineWidth": 0.05},
//     "backdrop_space": {"shape": "box", "size": [5.625, 10], "fill": "#060A1C",
//                        "dots": {"count": 120, "color": "#FFFFFFC0", "radius": 0.025, "seed": 3}}
//
// Shapes fill the size box: "circle" (an ellipse in a box that is not square), "box" (with "cornerRadius" in
// world units), "triangle" and "ship" (pointing up), "diamond", "ring" ("thickness": the band as a fraction
// of the radius) and "polygon" ("points" in the box's units, -0.5..0.5 on each axis). "outline" paints a band
// "outlineWidth" wide inside the edge. "dots" sprinkles round dots over the shape (stars, craters); they wrap
// around the edges so that a repeating texture shows no seam.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/names.h"

namespace engine {
class World;
template <class T>
class Describe;
}  // namespace engine

namespace engine::render {

enum class Shape { Circle, Box, Triangle, Ship, Ring, Diamond, Polygon };

struct SpriteDots {
    int count = 0;
    Color color{1, 1, 1, 1};
    float radius = 0.03f;  // world units
    int seed = 1;
    static void describe(Describe<SpriteDots>& d);
};

struct SpriteDef {
    Name name;
    Shape shape = Shape::Box;
    Vec2 size{1, 1};
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};  // transparent: no outline band
    float outlineWidth = 0.05f;
    float cornerRadius = 0;
    float thickness = 0.3f;
    std::vector<Vec2> points;
    SpriteDots dots;
    static void describe(Describe<SpriteDef>& d);
};

class SpriteTable {
public:
    // The table of this world's design data (sprites.json of every content folder, adding up), read when
    // first asked for. A missing or malformed file, or a name in two files, gives a table whose error() says
    // why.
    static const SpriteTable& of(World& world);
    // Puts a table made in code into a world (tests), before anything reads the world's own.
    static void use(World& world, std::shared_ptr<const SpriteTable> table);
    // Reads the text of a sprites file; problems land in error().
    static std::shared_ptr<SpriteTable> parse(World& world, std::string_view json, const std::string& file);

    const SpriteDef* find(Name name) const;
    const std::string& error() const { return error_; }
    std::size_t size() const { return sprites_.size(); }

    // For tables made in code.
    void add(SpriteDef def);

private:
    std::unordered_map<Name, SpriteDef> sprites_;
    std::string error_;
};

}  // namespace engine::render
