// Scenes, templates and records from JSON: what loads, and what is refused with which message.
#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Gives a world scenes, templates and records as JSON text and checks either the objects that come
// out or the error that is logged. Waypoints, Route, Spawner and Traveller are the described types
// the JSON is read into; their fields name templates, records and objects of the scene, which the
// load has to resolve. The DataTest fixture registers Spawner before each test, and content is
// added before the load that names it. RefusedScene builds on the same fixture and runs once per
// Refusal, checking that a bad scene leaves the former one standing.
struct Waypoints {
    std::vector<Vec2> points;
    float speed = 1;
    static void describe(Describe<Waypoints>& d) {
        // The check sees the whole record, and an empty string means it is accepted. The record
        // "short" has one point, so 1 >= 2 fails and the returned text ends up inside the load
        // error of the scene that names it.
        d.field("points", &Waypoints::points).field("speed", &Waypoints::speed).check([](const Waypoints& w) {
            return w.points.size() >= 2 ? std::string() : "a path needs at least 2 points";
        });
    }
};

// A record that names another of its kind: a route going on into the next.
struct Route {
    float speed = 1;
    // Optional in the JSON: the record "last" gives just a speed and loads. When it is given, the
    // named record is loaded along with this one, which is why a ring of routes has to be refused.
    RecordRef<Route> next;
    static void describe(Describe<Route>& d) { d.field("speed", &Route::speed).field("next", &Route::next); }
};

class Traveller : public Component {
public:
    // Filled from a plain string in the JSON, the record's name, as in "route": "first".
    RecordRef<Route> route;
    static void describe(Describe<Traveller>& d) { d.field("route", &Traveller::route); }
};

enum class Kind { Plain, Heavy };

class Spawner : public Component {
public:
    // An entry may be a bare name or {"template": name}; both spellings stand for the same
    // template.
    std::vector<TemplateRef> enemies;
    // Filled from {"object": path}, where the path starts at a root of the same file, as in
    // "Points/Left". A path that leads nowhere refuses the whole load.
    std::vector<Ref<Object>> spawnPoints;
    RecordRef<Waypoints> path;
    Kind kind = Kind::Plain;
    Color tint;
    // Starts at 1 so that a component written without "fields", such as the Gun in the group test,
    // already meets the rule checked below.
    int count = 1;
    static void describe(Describe<Spawner>& d) {
        // The strings are the keys the JSON uses, and a key outside this list is refused as an
        // unknown field. For kind, the pairs turn words into values, and a wrong word is answered
        // with the list of allowed ones. The check looks at the component as a whole, so its error
        // names the component but no field.
        d.field("enemies", &Spawner::enemies)
            .field("spawnPoints", &Spawner::spawnPoints)
            .field("path", &Spawner::path)
            .field("kind", &Spawner::kind, {{"plain", Kind::Plain}, {"heavy", Kind::Heavy}})
            .field("tint", &Spawner::tint)
            .field("count", &Spawner::count)
            .check(
                [](const Spawner& s) { return s.count >= 1 ? std::string() : "count must be at least 1"; });
    }
};

class DataTest : public ::testing::Test {
protected:
    // The string is what "component" says in the JSON, and a scene using a name that was not
    // registered is refused. It has to be registered before any template or scene that uses it is
    // loaded.
    void SetUp() override { registerClass<Spawner>("Spawner"); }
    test::Harness h;
};

TEST_F(DataTest, ASceneLoadsWithTemplatesRecordsAndReferencesAcrossItsRoots) {
    h.world().content().addTemplate("Grunt", R"({"name": "Grunt", "tag": "Enemy", "layer": "Enemy"})");
    h.world().content().addRecord("paths/zigzag", R"({"points": [[0, 5], [1, 4], [-1, 3]], "speed": 2.5})");
    // The Spawner names "Points/Left" before the Points root appears in the list, so references
    // can be resolved only once the objects they name exist. The template and the record are
    // likewise named here and looked up by the load.
    h.world().content().addScene("Wave", R"({"objects": [
        {"name": "Spawner", "components": [{"component": "Spawner", "fields": {
            "enemies": ["Grunt", {"template": "Grunt"}], "spawnPoints": [{"object": "Points/Left"}],
            "path": "paths/zigzag", "kind": "heavy", "tint": "#ff8000", "count": 3}}]},
        {"name": "Points", "children": [{"name": "Left", "position": [-2, 4]}]},
        {"template": "Grunt", "name": "Placed", "position": [0, 1]}]})");
    ASSERT_TRUE(h.loadScene("Wave"));
    auto* s = h.world().findFirst<Spawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->enemies.size(), 2u);
    // The arrow reads the template itself: tag() comes from Grunt's own JSON, with no copy of it
    // placed for this entry.
    EXPECT_EQ(s->enemies[0]->tag().str(), "Enemy");
    EXPECT_EQ(s->spawnPoints[0].get(), h.world().find("Points/Left"));
    EXPECT_EQ(s->path->points.size(), 3u);
    EXPECT_FLOAT_EQ(s->path->speed, 2.5f);
    EXPECT_EQ(s->kind, Kind::Heavy);
    // The green part of #ff8000 is hexadecimal 80, which is 128, and 128 / 255 is about 0.502.
    // Colour parts are kept as floats from 0 to 1, hence a tolerance instead of an exact match.
    EXPECT_NEAR(s->tint.g, 128 / 255.0f, 1e-6);
    Object* placed = h.world().find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->layer(), Layer::Enemy);
    // A position of two numbers leaves z at 0, so [0, 1] becomes (0, 1, 0).
    EXPECT_EQ(placed->transform().position(), (Vec3{0, 1, 0}));
}

// The shell every world scene shares, as a group: its roots become the scene's, their references to each
// other point at the scene's copies, and "set" gives each scene its own values.
const char* kShell = R"({"objects": [
    {"name": "Manager", "components": [{"component": "Spawner", "fields": {
        "spawnPoints": [{"object": "Points/Left"}], "count": 1}}]},
    {"name": "Points", "children": [{"name": "Left", "position": [-2, 4]}]},
    {"template": "Grunt", "name": "Guard"}]})";

TEST_F(DataTest, AGroupPlacesItsRootsInTheSceneWithTheScenesOwnValues) {
    h.world().content().addTemplate("Grunt", R"({"name": "Grunt", "children": [{"name": "Gun",
        "components": [{"component": "Spawner"}]}]})");
    h.world().content().addTemplate("Shell", kShell);
    // The paths under "set" start at a different place for each kind of template. For a group they
    // begin with one of its roots, as in "Guard/Gun"; for a template with a single root they begin
    // below that root, so the last entry says "Gun" and not "Grunt/Gun". After the path come the
    // component and then its fields.
    h.world().content().addScene("World_2", R"({"objects": [
        {"template": "Shell", "set": {"Manager": {"Spawner": {"count": 2}}, "Guard/Gun": {"Spawner": {"count": 5}}}},
        {"name": "Script", "components": [{"component": "Spawner", "fields": {"spawnPoints": [{"object": "Points"}]}}]},
        {"template": "Grunt", "set": {"Gun": {"Spawner": {"count": 7}}}}]})");
    ASSERT_TRUE(h.loadScene("World_2"));
    std::vector<std::string> roots;
    for (Object* r : h.world().roots())
        roots.push_back(r->name().str());
    // The group's three roots stand where the group stood in the list, ahead of Script and the
    // placed Grunt. There is no object called Shell around them.
    EXPECT_EQ(roots, (std::vector<std::string>{"Manager", "Points", "Guard", "Script", "Grunt"}));
    auto& manager = *h.world().find("Manager")->getComponent<Spawner>();
    EXPECT_EQ(manager.count, 2);
    EXPECT_EQ(manager.spawnPoints[0].get(), h.world().find("Points/Left"));
    EXPECT_EQ(h.world().find("Guard/Gun")->getComponent<Spawner>()->count, 5);
    // Renaming a placed template does not hide its origin: the object is called Guard, but its
    // template name stays Grunt.
    EXPECT_EQ(h.world().find("Guard")->templateName().str(), "Grunt");
    // Script is written outside the group and still finds Points, which the group brings in, so a
    // scene's references are looked up among the group's roots as well.
    EXPECT_EQ(h.world().find("Script")->getComponent<Spawner>()->spawnPoints[0].get(),
              h.world().find("Points"));
    EXPECT_EQ(h.world().find("Grunt/Gun")->getComponent<Spawner>()->count, 7);

    // A second scene over the same shell gets copies of its own, with the shell's values.
    h.world().content().addScene("World_3", R"({"objects": [{"template": "Shell"}]})");
    ASSERT_TRUE(h.loadScene("World_3"));
    // Back to 1, not the 2 of World_2: "set" changes the copies made for one scene and leaves the
    // stored template as it was.
    EXPECT_EQ(h.world().find("Manager")->getComponent<Spawner>()->count, 1);
    EXPECT_EQ(h.world().find("Manager")->getComponent<Spawner>()->spawnPoints[0].get(),
              h.world().find("Points/Left"));

    // Never made at run time: it is no one object.
    EXPECT_EQ(h.world().instantiate(h.world().findTemplate("Shell")), nullptr);
    EXPECT_NE(h.log().lines().back().text.find("is a group"), std::string::npos);
}

struct Refusal {
    // Used as the test's name by the function that ends the list below, so it has to be unique and
    // hold nothing but letters, digits or underscores, as googletest demands.
    const char* name;
    // A std::string, because some cases put their text together at run time, such as those with 50
    // brackets or 5000 letters.
    std::string scene;
    const char* message;  // a part of the error that must be there
    // Each pair is a template's name and its JSON text. Empty by default, so cases that need no
    // further template leave it out.
    std::vector<std::pair<const char*, const char*>> templates = {};  // besides Grunt
};

// A scene whose one object's position is a list nested `depth` levels deep.
std::string deepScene(int depth) {
    // The brackets add to the three levels already around them: the outer object, the list of
    // objects and the object A. A depth of 50 makes 53 levels, which is under the limit of 64 and
    // reaches the reader of "position"; a depth of 200 makes 203 and is stopped while the text is
    // parsed.
    return R"({"objects": [{"name": "A", "position": )" + std::string(depth, '[') + std::string(depth, ']') +
           "}]}";
}

class RefusedScene : public DataTest, public ::testing::WithParamInterface<Refusal> {};

// Loads a good scene, then the bad one, and looks at what is left. The error must name the scene
// file even when the fault lies in a template or record it uses, because the scene is what the
// caller asked for.
TEST_P(RefusedScene, IsRefusedWithTheFileTheObjectAndTheField) {
    h.world().content().addTemplate("Grunt", R"({"name": "Grunt"})");
    for (const auto& [name, text] : GetParam().templates)
        h.world().content().addTemplate(name, text);
    h.world().content().addRecord("short", R"({"points": [[0, 0]]})");
    h.world().content().addScene("Bad", GetParam().scene);
    h.world().content().addScene("Good", R"({"objects": [{"name": "StillHere"}]})");
    // Loaded first so that there is a scene to keep: a refused load must not clear the world or
    // change the scene's name.
    ASSERT_TRUE(h.loadScene("Good"));
    EXPECT_FALSE(h.world().loadScene("Bad"));
    // Running a frame before looking means that a scene switch still waiting to happen would show
    // up in the name.
    h.frames(1);
    EXPECT_EQ(h.world().sceneName(), "Good");
    // Exactly one error, however deep the fault lies. A template refused inside another one is
    // passed upwards as part of a single message instead of being logged at each level, and the
    // good scene must have logged none.
    ASSERT_EQ(h.log().countAtLevel(log::Level::Error), 1);
    const std::string& text = h.log().lines().back().text;
    EXPECT_NE(text.find("scenes/Bad.json"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    // Keeps values from the file from flooding the log. The case with a string of 5000 letters
    // passes only if the message shortens it, which is why its expected text stops after a few of
    // them.
    EXPECT_LT(text.size(), 600u) << "a refusal is one readable line";
}

// Expected texts are fragments, found anywhere in the message. The number cases sit at the edges:
// 4294967303 is 2^32 + 7, which would wrap to 7 in a 32-bit int and pass the count check, so the
// range must be tested before narrowing. 2147483648 and -2147483649 are one step outside int.
// 18446744073709551616 is 2^64, too big for any 64-bit whole number, so it is reported as a plain
// number. 1e39 is a valid double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Data, RefusedScene,
    ::testing::Values(
        Refusal{"BrokenJson", R"({"objects": [ {"name": "A",, ]})", "not valid JSON"},
        Refusal{
            "WrongType", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
                   {"component": "Spawner", "fields": {"count": "three"}}]}]}]})",
            R"(object "A/B", component Spawner, field "count": expected a whole number, found the string "three")"},
        Refusal{
            "UnknownField",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"speed": 1}}]}]})",
            R"(field "speed": unknown field)"},
        Refusal{"UnknownClass", R"({"objects": [{"name": "A", "components": [{"component": "Nobody"}]}]})",
                R"(no component class "Nobody")"},
        Refusal{"MissingObject",
                R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {
                   "spawnPoints": [{"object": "Nowhere"}]}}]}]})",
                R"(field "spawnPoints[0]": no object "Nowhere" in this file)"},
        Refusal{"MissingTemplate",
                R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {
                   "enemies": ["Missing"]}}]}]})",
                R"(field "enemies[0]": template "Missing" refused)"},
        Refusal{"RecordCheck",
                R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {
                   "path": "short"}}]}]})",
                "a path needs at least 2 points"},
        Refusal{
            "ComponentCheck",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"count": 0}}]}]})",
            "component Spawner: count must be at least 1"},
        Refusal{
            "UnknownEnum",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"kind": "huge"}}]}]})",
            R"(expected one of "plain", "heavy")"},
        Refusal{"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", R"(no layer "Sky")"},
        Refusal{"UnknownKey", R"({"objects": [{"name": "A", "colour": "red"}]})",
                R"(object "A": unknown key "colour")"},
        Refusal{"NotAScene", R"({"things": []})", "a scene is"},
        Refusal{"TemplateWhoseRootIsItself",
                R"({"objects": [{"template": "Loop"}]})",
                R"(templates/Loop.json, field "template": template "Loop" includes itself)",
                {{"Loop", R"({"template": "Loop"})"}}},
        Refusal{"TemplatesWhoseRootsNameEachOther",
                R"({"objects": [{"template": "Ping"}]})",
                R"(templates/Pong.json, field "template": template "Ping" includes itself)",
                {{"Ping", R"({"template": "Pong", "name": "Ping"})"}, {"Pong", R"({"template": "Ping"})"}}},
        Refusal{
            "TemplateWithItselfAsAChild",
            R"({"objects": [{"template": "Ship"}]})",
            R"(object "Ship/Hull", field "template": template "Ship" includes itself)",
            {{"Ship",
              R"({"name": "Ship", "children": [{"name": "Hull", "children": [{"template": "Ship"}]}]})"}}},
        Refusal{
            "TemplateWithItselfAsAChildOfAnother",
            R"({"objects": [{"name": "A", "children": [{"template": "Fleet"}]}]})",
            R"(templates/Escort.json: object "Escort", field "template": template "Fleet" includes itself)",
            {{"Fleet",
              R"({"name": "Fleet", "children": [{"name": "Wing", "children": [{"template": "Escort"}]}]})"},
             {"Escort", R"({"name": "Escort", "children": [{"name": "Spare"}, {"template": "Fleet"}]})"}}},
        Refusal{"TemplateNamedInAFieldBeforeItsRootExists",
                R"({"objects": [{"template": "Carrier"}]})",
                R"(field "enemies[0]": template "Carrier" includes itself)",
                {{"Carrier", R"({"template": "Bay"})"},
                 {"Bay", R"({"name": "Bay", "components": [{"component": "Spawner", "fields": {
                     "enemies": ["Carrier"]}}]})"}}},
        Refusal{
            "GroupAsAChild",
            R"({"objects": [{"name": "A", "children": [{"template": "Shell"}]}]})",
            R"(object "A", field "template": "Shell" is a group of roots: only a scene's top level places it)",
            {{"Shell", kShell}}},
        Refusal{"GroupInATemplate",
                R"({"objects": [{"template": "Wrapper"}]})",
                R"("Shell" is a group of roots: only a scene's top level places it)",
                {{"Shell", kShell}, {"Wrapper", R"({"template": "Shell"})"}}},
        Refusal{"GroupWithAPose",
                R"({"objects": [{"template": "Shell", "position": [0, 1]}]})",
                R"(unknown key "position" (a group takes only "set"))",
                {{"Shell", kShell}}},
        Refusal{"GroupInAField",
                R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {
                   "enemies": ["Shell"]}}]}]})",
                R"(field "enemies[0]": template "Shell" is a group: only a scene places it)",
                {{"Shell", kShell}}},
        Refusal{"SetOnNoSuchObject",
                R"({"objects": [{"template": "Shell", "set": {"Nobody": {"Spawner": {}}}}]})",
                R"(field "set": the template has no object "Nobody" to set fields on)",
                {{"Shell", kShell}}},
        Refusal{"SetAnUnknownField",
                R"({"objects": [{"template": "Shell", "set": {"Manager": {"Spawner": {"speed": 1}}}}]})",
                R"(object "Manager", component Spawner, field "speed": unknown field)",
                {{"Shell", kShell}}},
        Refusal{"EmptyGroup",
                R"({"objects": [{"template": "Nothing"}]})",
                "a group needs a list of objects",
                {{"Nothing", R"({"objects": []})"}}},
        Refusal{"NestedTooDeep", deepScene(200), "not valid JSON: nested deeper than 64 levels"},
        Refusal{
            "NestedTooDeepInATemplate",
            R"({"objects": [{"template": "Deep"}]})",
            R"(template "Deep" refused: templates/Deep.json: not valid JSON: nested deeper than 64 levels)",
            {{"Deep", R"({"name": "Deep", "children": [{"name": "B", "children": [{"name": "C", "children": [
                     {"name": "D", "position": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[
                     ]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]}]}]})"}}},
        Refusal{"DeepListAsACoordinate", deepScene(50),
                R"(field "position": expected [x, y] or [x, y, z], found a list)"},
        Refusal{"DeepListInsideACoordinate",
                R"({"objects": [{"name": "A", "position": [0, )" + std::string(50, '[') + "1" +
                    std::string(50, ']') + "]}]}",
                R"(field "position": expected [x, y] or [x, y, z], found a list at [1])"},
        Refusal{"HugeStringAsACoordinate",
                R"({"objects": [{"name": "A", "position": [0, ")" + std::string(5000, 'x') + R"("]}]})",
                R"(found the string "xxxxxxxx)"},
        Refusal{
            "WholeNumberThatWouldWrap",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"count": 4294967303}}]}]})",
            R"(field "count": expected a whole number from -2147483648 to 2147483647, found the whole number 4294967303)"},
        Refusal{
            "WholeNumberJustAboveInt",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"count": 2147483648}}]}]})",
            "found the whole number 2147483648"},
        Refusal{
            "WholeNumberJustBelowInt",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"count": -2147483649}}]}]})",
            "found the whole number -2147483649"},
        Refusal{
            "WholeNumberPastUnsigned64",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"count": 18446744073709551616}}]}]})",
            "expected a whole number, found the number"},
        Refusal{"RotationBeyondFloat", R"({"objects": [{"name": "A", "rotation": 1e39}]})",
                R"(field "rotation": expected a number that fits a float, found the number 1e+39)"},
        Refusal{"ScaleBeyondFloat", R"({"objects": [{"name": "A", "scale": -1e39}]})",
                R"(field "scale": expected a number that fits a float)"},
        Refusal{
            "CoordinateBeyondFloat", R"({"objects": [{"name": "A", "position": [0, 1e39]}]})",
            R"(field "position": expected [x, y] or [x, y, z] with numbers that fit a float, found the number 1e+39 at [1])"},
        Refusal{
            "ColourBeyondFloat",
            R"({"objects": [{"name": "A", "components": [{"component": "Spawner", "fields": {"tint": [1, 1e300, 1]}}]}]})",
            R"(field "tint": expected [r, g, b])"}),
    [](const auto& p) { return std::string(p.param.name); });

// A field holds a reference to a template, not a copy of it, so a ring of fields has an end where
// a ring of children would not. It works while the named template already has its root object, as
// Looper does here; in the Carrier case above the root was still to come from Bay, so there was
// nothing to refer to yet.
TEST_F(DataTest, ATemplateMayNameItselfAndOnesStillLoadingInFields) {
    // Both numbers lie just inside the limits: -3e38 still fits a float and 2147483647 is the
    // largest 32-bit int, so these are the accepted side of the ranges refused above.
    h.world().content().addTemplate("Looper", R"({"name": "Looper", "rotation": -3e38, "components": [
        {"component": "Spawner", "fields": {"enemies": ["Looper", "Partner"], "count": 2147483647}}]})");
    h.world().content().addTemplate("Partner", R"({"name": "Partner", "components": [
        {"component": "Spawner", "fields": {"enemies": [{"template": "Looper"}], "count": 1}}]})");
    // Partner is loaded on the way, while Looper is unfinished, and itself names Looper. That
    // inner lookup has to yield the Looper being built instead of starting a second load.
    TemplateRef looper = h.world().findTemplate("Looper");
    ASSERT_TRUE(looper);
    EXPECT_EQ(h.log().countAtLevel(log::Level::Error), 0);
    const auto* s = looper->getComponent<Spawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 2147483647);
    EXPECT_FLOAT_EQ(looper->transform().localRotation(), -3e38f);
    ASSERT_EQ(s->enemies.size(), 2u);
    // Compares addresses: the entry is the very template that holds it, not a second copy with
    // equal contents. The same is asked of Partner's entry below.
    EXPECT_EQ(s->enemies[0].get(), looper.get());
    const auto* partner = s->enemies[1]->getComponent<Spawner>();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->enemies[0].get(), looper.get());
}

// Here the template is its own child, which would need a copy inside each copy without end, so the
// load is refused.
TEST_F(DataTest, ATemplateThatIncludesItselfLeavesNothingBehindAndTheNextLoadStillWorks) {
    h.world().content().addTemplate("Ship", R"({"name": "Ship", "children": [{"template": "Ship"}]})");
    EXPECT_FALSE(h.world().findTemplate("Ship"));
    EXPECT_TRUE(h.log().contains(
        R"(templates/Ship.json: object "Ship", field "template": template "Ship" includes itself)"));
    // The failed template must not stay in the cache, or the corrected text added below would not
    // be looked at.
    EXPECT_FALSE(h.world().findTemplateCached("Ship"));
    EXPECT_TRUE(h.world().objects().empty());
    // Adding under a name already in use replaces the text. Ship names Grunt before Grunt is
    // added, which is fine because names are looked up when a template is loaded, not when its
    // text is added.
    h.world().content().addTemplate("Ship", R"({"name": "Ship", "children": [{"template": "Grunt"}]})");
    h.world().content().addTemplate("Grunt", R"({"name": "Grunt", "children": [{"name": "Gun"}]})");
    TemplateRef ship = h.world().findTemplate("Ship");
    ASSERT_TRUE(ship);
    // The placed child keeps its template's name, so the path from Ship runs through "Grunt" to
    // its Gun.
    EXPECT_NE(ship->findChild("Grunt/Gun"), nullptr);
}

// Records differ from templates named in fields: even a reference back to a record still loading
// is refused. "loop" closes on itself at once, while "there" goes to "back" and returns to
// "there", so the ring must be noticed over more than one step.
TEST_F(DataTest, ARecordThatNamesItselfIsRefusedAndAChainOfRecordsLoads) {
    // The fixture registers just Spawner, so this has to come before the scenes that use a
    // Traveller.
    registerClass<Traveller>("Traveller");
    h.world().content().addRecord("loop", R"({"next": "loop"})");
    h.world().content().addRecord("there", R"({"next": "back"})");
    h.world().content().addRecord("back", R"({"next": "there"})");
    h.world().content().addRecord("first", R"({"speed": 2, "next": "last"})");
    h.world().content().addRecord("last", R"({"speed": 3})");
    for (const char* name : {"loop", "there"}) {
        // The scene "Bad" is given anew in each pass, the later text taking the place of the
        // former, with the record's name set into the route field.
        h.world().content().addScene("Bad", std::string(R"({"objects": [{"name": "T", "components": [
            {"component": "Traveller", "fields": {"route": ")") +
                                                name + R"("}}]}]})");
        // Emptied so that the last line read below belongs to this pass and not to the one before.
        h.log().clear();
        EXPECT_FALSE(h.world().loadScene("Bad")) << name;
        EXPECT_NE(h.log().lines().back().text.find("includes itself"), std::string::npos)
            << h.log().lines().back().text;
    }
    h.world().content().addScene("Good", R"({"objects": [{"name": "T", "components": [
        {"component": "Traveller", "fields": {"route": "first"}}]}]})");
    ASSERT_TRUE(h.loadScene("Good"));
    // The route is ready as soon as the scene is in: "first" has speed 2 and its next is "last"
    // with speed 3, so both can be read without a further lookup.
    const Route& r = *h.world().find("T")->getComponent<Traveller>()->route;
    EXPECT_FLOAT_EQ(r.speed, 2);
    EXPECT_FLOAT_EQ(r.next->speed, 3);
}

TEST_F(DataTest, AnUnknownSceneIsReportedToTheCaller) {
    // The failure shows twice, as a false result for the caller and as a line in the log, and
    // nothing is thrown.
    EXPECT_FALSE(h.world().loadScene("Nowhere"));
    EXPECT_TRUE(h.log().contains("scene load: no scene \"Nowhere\""));
    // A name made of path steps is no scene either and gets the same false as any other unknown
    // name.
    EXPECT_FALSE(h.world().loadScene("../../etc/passwd"));
}

TEST_F(DataTest, ARefusedTemplateLeavesNothingBehind) {
    // The fault lies in the child: a count of -1 breaks the rule of at least 1. One bad part
    // refuses the whole template, root included.
    h.world().content().addTemplate("Broken", R"({"name": "Broken", "children": [{"name": "Part",
        "components": [{"component": "Spawner", "fields": {"count": -1}}]}]})");
    EXPECT_FALSE(h.world().findTemplate("Broken"));
    // No half-built root or child may remain among the world's objects after the refusal.
    EXPECT_TRUE(h.world().objects().empty());
    // The object's path starts at the template's root, so "Broken/Part" leads straight to the
    // faulty entry in the file.
    EXPECT_NE(h.log().lines().back().text.find("templates/Broken.json: object \"Broken/Part\""),
              std::string::npos)
        << h.log().lines().back().text;
}

}  // namespace
