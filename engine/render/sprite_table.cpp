/*
 * Builds a world's sprite table from the sprites.json of each content folder and keeps it in the
 * world's record cache. The first request parses each file into a table of its own, then moves the
 * definitions into one shared table, refusing a name that two files bring. Errors do not leave as
 * exceptions: a bad file or a clash yields an empty table carrying the message, which callers read
 * before trusting a failed lookup.
 */
#include "engine/render/sprite_table.h"

#include <typeindex>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace engine::render {
namespace {

const std::string kFile = "sprites.json";

// Returns the reason a definition is refused, or an empty string when it passes.
std::string checkDef(const SpriteDef& s) {
    // Written as a negated "above 0" so that NaN, which fails every such comparison, is refused
    // too.
    if (!(s.size.x > 0 && s.size.y > 0)) return "a sprite needs a size above 0 on both axes";
    if (s.shape == Shape::Polygon && s.points.size() < 3) return "a polygon needs at least 3 points";
    if (s.shape == Shape::Ring && !(s.thickness > 0 && s.thickness <= 1))
        return "a ring's thickness is in (0, 1]";
    if (s.outlineWidth < 0 || s.cornerRadius < 0) return "outlineWidth and cornerRadius cannot be negative";
    if (s.dots.count < 0 || s.dots.count > 10000) return "dots.count is 0 to 10000";
    // The radius matters only when there are dots, so a count of 0 passes with any radius.
    if (s.dots.count > 0 && !(s.dots.radius > 0)) return "dots.radius must be above 0";
    return {};
}

}  // namespace

void SpriteDots::describe(Describe<SpriteDots>& d) {
    d.field("count", &SpriteDots::count)
        .field("color", &SpriteDots::color)
        .field("radius", &SpriteDots::radius)
        .field("seed", &SpriteDots::seed);
}

void SpriteDef::describe(Describe<SpriteDef>& d) {
    d.field("shape", &SpriteDef::shape,
            {{"circle", Shape::Circle},
             {"box", Shape::Box},
             {"triangle", Shape::Triangle},
             {"ship", Shape::Ship},
             {"ring", Shape::Ring},
             {"diamond", Shape::Diamond},
             {"polygon", Shape::Polygon}})
        .field("size", &SpriteDef::size)
        .field("fill", &SpriteDef::fill)
        .field("outline", &SpriteDef::outline)
        .field("outlineWidth", &SpriteDef::outlineWidth)
        .field("cornerRadius", &SpriteDef::cornerRadius)
        .field("thickness", &SpriteDef::thickness)
        .field("points", &SpriteDef::points)
        .field("dots", &SpriteDef::dots)
        .check(checkDef);
}

std::shared_ptr<SpriteTable> SpriteTable::parse(World& world, std::string_view json,
                                                const std::string& file) {
    auto table = std::make_shared<SpriteTable>();
    LoadContext ctx(world, file);
    try {
        Json j = Json::parse(json);
        if (!j.is_object()) ctx.fail("expected {\"name\": {sprite}, ...}");
        for (const auto& [name, fields] : j.items()) {
            // Set before the checks, so that a failure can be tied to the sprite being read.
            ctx.field = name;
            if (name.empty()) ctx.fail("a sprite needs a name");
            SpriteDef def;
            readFields(structInfoOf<SpriteDef>(), &def, fields, ctx);
            runChecks(structInfoOf<SpriteDef>(), &def, ctx);
            // The name is the JSON key, not one of the described fields, so it is filled in
            // separately.
            def.name = Name(name);
            table->add(std::move(def));
        }
    } catch (const Json::exception& e) {
        // Drops the sprites read before the failure: a file is taken whole or not at all.
        table->sprites_.clear();
        table->error_ = file + ": " + e.what();
    } catch (const DataError& e) {
        table->sprites_.clear();
        table->error_ = e.what();
    }
    return table;
}

const SpriteTable& SpriteTable::of(World& world) {
    std::type_index type(typeid(SpriteTable));
    // A table with an error is cached like a good one, so later calls get the same message without
    // reading the files again.
    if (auto cached = world.cachedRecord(type, kFile))
        return *std::static_pointer_cast<const SpriteTable>(cached);
    std::shared_ptr<SpriteTable> table;
    // Every content folder may bring sprites; they add up, and a name in two files is refused.
    std::vector<Source> sources = world.content().files(kFile);
    // Which file brought each sprite, kept only to name both files when a name clashes.
    std::unordered_map<Name, std::string> from;
    for (const Source& src : sources) {
        std::shared_ptr<SpriteTable> part = parse(world, src.text, src.displayPath);
        if (!table) table = std::make_shared<SpriteTable>();
        if (!part->error_.empty()) {
            table->sprites_.clear();
            table->error_ = part->error_;
            break;
        }
        for (auto& [name, def] : part->sprites_) {
            // emplace leaves an existing entry alone, so on a clash at->second still names the
            // earlier file.
            auto [at, added] = from.emplace(name, src.displayPath);
            if (!added) {
                table->sprites_.clear();
                table->error_ = "sprite \"" + name.str() + "\" is defined twice: " + at->second + " and " +
                                src.displayPath;
                // Leaves only the inner loop; the error test after it ends the outer one.
                break;
            }
            table->sprites_.insert_or_assign(name, std::move(def));
        }
        if (!table->error_.empty()) break;
    }
    // Still null only when no content folder has the file, since the loop makes the table on its
    // first pass.
    if (!table) {
        table = std::make_shared<SpriteTable>();
        table->error_ = "there is no " + kFile + " in " + world.content().describeRoots();
    }
    world.cacheRecord(type, kFile, table);
    // The cache shares ownership, which keeps this reference good after the local pointer goes.
    return *table;
}

void SpriteTable::use(World& world, std::shared_ptr<const SpriteTable> table) {
    // Stored under the same type and file key that of() looks up, so of() finds this table and
    // reads no files.
    world.cacheRecord(typeid(SpriteTable), kFile, std::move(table));
}

const SpriteDef* SpriteTable::find(Name name) const {
    if (name.empty()) return nullptr;
    auto it = sprites_.find(name);
    // The pointer leads into the map. Adding other names leaves it valid, but adding the same name
    // again overwrites the definition it points to.
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteTable::add(SpriteDef def) {
    // Copied out first, because def is moved from in the call that needs the key.
    Name n = def.name;
    sprites_.insert_or_assign(n, std::move(def));
}

}  // namespace engine::render
