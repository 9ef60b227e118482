// The command line, the input script and a whole headless session.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/text_source.h"
#include "engine/runner/input_script.h"
#include "engine/runner/session.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Builds an argument list as main would get it, with a program name in front, because parseOptions
// is handed the whole list. The vector is taken by value, so the insert does not reach the
// caller's list.
std::optional<RunOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "zentharo");
    return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ReadsTheRunnersOptions) {
    std::string error;
    auto o = parse({"--headless", "--scene", "Level_1", "--seconds", "2.5", "--seed", "42", "--input",
                    "in.json", "--trace", "t.jsonl", "--dump-ui"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Level_1");
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->inputFile, "in.json");
    EXPECT_TRUE(o->dumpUi);
    EXPECT_TRUE(o->contentDirs.empty());  // the built-in default

    // A repeated --content adds a folder instead of replacing the last one, and the order given is
    // kept.
    auto labs = parse({"--content", "data", "--content", "tests/content"}, error);
    ASSERT_TRUE(labs) << error;
    EXPECT_EQ(labs->contentDirs, (std::vector<std::filesystem::path>{"data", "tests/content"}));
}

TEST(Options, RefusesWhatItDoesNotKnow) {
    // One list for each kind of refusal: a value that is no number, a missing value, an unknown
    // option, two run lengths at once, a negative seed and an empty folder.
    for (auto args : std::vector<std::vector<const char*>>{{"--frames", "ten"},
                                                           {"--seconds"},
                                                           {"--bogus"},
                                                           {"--seconds", "1", "--frames", "2"},
                                                           {"--seed", "-1"},
                                                           // An empty folder name would mean the default one.
                                                           {"--data-dir", ""}}) {
        std::string error;
        // parse worked on its own copy, so args[0] is still the option and not the program name.
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, ARunLastsFromOneFrameToADayOfPlainDecimalTime) {
    struct Case {
        const char* option;
        const char* value;
        std::optional<std::uint64_t> frames;  // what the run would last; none when refused
    } cases[] = {
        {"--seconds", "2.5", 150},
        {"--seconds", ".5", 30},
        {"--seconds", "3.", 180},
        {"--seconds", "0.01", 1},  // rounds to one frame
        {"--seconds", "86400", 5184000},
        {"--frames", "1", 1},
        {"--frames", "5184000", 5184000},
        // A limit of 0 frames would mean no limit: the run would never end.
        {"--seconds", "0", {}},
        {"--seconds", "0.001", {}},
        {"--frames", "0", {}},
        {"--seconds", "86400.1", {}},
        {"--frames", "5184001", {}},
        {"--frames", "18446744073709551615", {}},
        {"--seconds", "1e300", {}},
        {"--seconds", "1e2", {}},
        {"--seconds", "inf", {}},
        {"--seconds", "nan", {}},
        {"--seconds", "0x10", {}},
        {"--frames", "0x10", {}},
        {"--seconds", "-1", {}},
        {"--seconds", "+1", {}},
        {"--seconds", " 1", {}},
        {"--seconds", ".", {}},
        {"--seconds", "1.2.3", {}},
        {"--seconds", "", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = parse({"--headless", c.option, c.value}, error);
        SCOPED_TRACE(std::string(c.option) + " \"" + c.value + "\"");
        if (!c.frames) {
            EXPECT_FALSE(o);
            // The message has to name the option at fault, not just say that something was wrong.
            EXPECT_NE(error.find(c.option), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(o) << error;
        // Only one of the two limits is set, so seconds are turned into frames here to compare
        // both kinds with one column.
        std::uint64_t frames =
            o->frames ? *o->frames : static_cast<std::uint64_t>(std::llround(*o->seconds * 60));
        EXPECT_EQ(frames, *c.frames);
    }
}

// Times become frames at 60 a second, and the result is sorted by frame, not left in script order:
// the key at time 0, written last, comes out first. It lands on frame 1, since frames count from
// 1.
TEST(InputScript, PlacesEventsOnTheFramesOfTheirTimes) {
    auto events = parseInputScript(R"([
        {"t": 1.0, "tap": "Canvas/Go"},
        {"t": 0.5, "down": [270, 100], "pointer": 1},
        {"frame": 40, "up": true, "pointer": 1},
        {"t": 0, "key": "back"}])");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[0].event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[1].frame, 30u);
    EXPECT_EQ(events[2].frame, 40u);
    EXPECT_EQ(events[2].event.position, (Vec2{270, 100}));  // an "up" without a place lifts where it was
    EXPECT_EQ(events[3].frame, 60u);
    EXPECT_EQ(events[3].event.path, "Canvas/Go");
    // Refused for an action it does not know; the next one for having neither a time nor a frame.
    EXPECT_THROW(parseInputScript(R"([{"t": 1, "wiggle": 1}])"), std::runtime_error);
    EXPECT_THROW(parseInputScript(R"([{"down": [1, 2]}])"), std::runtime_error);
}

TEST(InputScript, TypesTextAndPressesEnter) {
    auto events = parseInputScript(R"([{"t": 1, "type": "Pilot7"}, {"t": 1.1, "key": "enter"}])");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[0].event.text, "Pilot7");
    EXPECT_EQ(events[1].event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[1].event.key, Key::Enter);
    // Text must be a string, and a key must be one of the known names.
    for (const char* bad : {R"([{"t": 1, "type": 7}])", R"([{"t": 1, "key": "space"}])"})
        EXPECT_THROW(parseInputScript(bad), std::runtime_error) << bad;
}

TEST(InputScript, AnEventIsOneThingAtOneTime) {
    struct Case {
        const char* event;
        const char* says;
    } cases[] = {
        {R"({"t": 1, "focusLost": false})", "\"focusLost\" needs true"},
        {R"({"t": 1, "focusLost": 1})", "\"focusLost\" needs true"},
        {R"({"t": 1, "tap": "A", "down": [1, 2]})",
         "give one of tap, down, move, up, key, type, focusLost, not several"},
        {R"({"t": 1, "key": "back", "focusLost": true})", "not several"},
        {R"({"t": 1, "type": "Pilot7", "key": "enter"})", "not several"},
        {R"({"t": 1, "frame": 60, "tap": "A"})", "give \"t\" or \"frame\", not both"},
    };
    for (const auto& c : cases) {
        // A valid event goes first, so the faulty one has index 1. Events are counted from 0 in
        // the messages, and a wrong index would fail the prefix check below.
        std::string script = std::string(R"([{"t": 0.5, "tap": "B"}, )") + c.event + "]";
        try {
            parseInputScript(script);
            ADD_FAILURE() << c.event << " was taken";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the very start, so this tests a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("input script: event 1: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(parseInputScript(R"([{"t": 1, "focusLost": true}])")[0].event.kind,
              InputEvent::Kind::FocusLost);
}

// The script holds a raw 0xff and an escape character outside any string, so parsing fails at
// them. The error quotes the script, and a terminal or log showing that message must not receive
// the bytes themselves.
TEST(InputScript, ErrorLinesShowTheScriptsOwnBytesEscaped) {
    try {
        parseInputScript("[{\"t\": 1, \"tap\": \xff\x1b[2J}]");
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("\\xff"), std::string::npos) << what;
        // Reading the bytes as unsigned makes the failure text print 0xff as 255, not as a
        // negative number.
        for (unsigned char c : what)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << int(c) << " in: " << log::printable(what);
    }
}

TEST(InputScript, ADeeplyNestedScriptIsRefusedCleanly) {
    // Far past the nesting limit of 64, and deep enough to exhaust the stack of a parser that
    // recursed once for each bracket.
    std::string deep = R"({"events": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        parseInputScript(deep);
        ADD_FAILURE() << "a deep script was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("input script: not valid JSON"), std::string::npos) << e.what();
    }
    // Nesting within the limit is a script like any other, events wrapped in an object included.
    auto events = parseInputScript(R"({"events": [{"t": 1, "tap": "A"}], "note": [[[[1]]]]})");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event.path, "A");
}

// Multiplying by 60 can leave the range of a 64-bit frame number: 1e18 s gives 6e19, above about
// 1.8e19, and the largest double overflows to infinity. Such times are held at kNeverFrame instead
// of being converted. 1e6 s still fits, giving frame 60000000, so D sorts first although it is
// written last.
TEST(InputScript, ATimePastAnyRunIsHeldAtTheNeverFrame) {
    auto events = parseInputScript(R"([{"t": 1e300, "tap": "A"}, {"t": 1e18, "tap": "B"},
        {"t": 1.7976931348623157e308, "tap": "C"}, {"t": 1e6, "tap": "D"}])");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 60000000u);
    EXPECT_EQ(events[0].event.path, "D");
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(events[i].frame, kNeverFrame) << events[i].event.path;
}

// Both ends of the int range are accepted and the values one past them are refused. The largest
// unsigned 64-bit number is tried as well, because cutting it down to an int would turn it into a
// plausible -1.
TEST(InputScript, APointerMustBeAWholeNumberThatFitsAnInt) {
    EXPECT_EQ(parseInputScript(R"([{"t": 1, "down": [1, 2], "pointer": 2147483647}])")[0].event.pointer,
              2147483647);
    EXPECT_EQ(parseInputScript(R"([{"t": 1, "down": [1, 2], "pointer": -2147483648}])")[0].event.pointer,
              -2147483648);
    for (const char* pointer :
         {R"("a")", "1.5", "true", "null", "[1]", "2147483648", "-2147483649", "18446744073709551615"}) {
        std::string script =
            std::string(R"([{"t": 1, "tap": "A"}, {"t": 2, "down": [1, 2], "pointer": )") + pointer + "}]";
        try {
            parseInputScript(script);
            ADD_FAILURE() << pointer << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "input script: event 1: \"pointer\" needs a whole number")
                << pointer;
        }
    }
}

TEST(Input, TheTouchStateCountsEveryPointerAndFocusLossLiftsThemAll) {
    test::Harness h;
    // Queued events take effect in the next frame, in the order queued, so the move finds pointer
    // 3 already down. The ids 0 and 3 leave a gap on purpose: an id is not an index, and the count
    // is 2.
    h.world().input().queue({InputEvent::Kind::PointerDown, 0, {10, 10}});
    h.world().input().queue({InputEvent::Kind::PointerDown, 3, {100, 10}});
    h.world().input().queue({InputEvent::Kind::PointerMove, 3, {120, 20}});
    h.frames(1);
    EXPECT_EQ(h.world().input().touchCount(), 2);
    EXPECT_EQ(h.world().input().pointer(3)->position, (Vec2{120, 20}));
    // The key is left at its default, which counts as back.
    h.world().input().queue({InputEvent::Kind::Key});
    h.frames(1);
    EXPECT_TRUE(h.world().input().backWentDown());
    h.world().input().queue({InputEvent::Kind::FocusLost});
    h.frames(1);
    // The key press was reported for the frame it arrived in and is gone by the next.
    EXPECT_FALSE(h.world().input().backWentDown());
    EXPECT_EQ(h.world().input().touchCount(), 0);
}

TEST(Session, ATraceThatCannotBeWrittenIsAnErrorWithANonZeroExit) {
    auto dir = std::filesystem::temp_directory_path() / "zentharo-full-trace-test";
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of this statement, so the scene is completely on disk
    // before a session reads it.
    std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
    RunOptions o;
    o.headless = true;
    o.contentDirs = {dir};
    o.frames = 5;
    o.traceFile = "/dev/full";  // opens, but every write fails: a full disk
    GameSetup setup;
    setup.firstScene = "Empty";
    log::setEcho(false);
    // Must exist before the run, since it hears only lines written after it was added.
    log::Capture log;
    EXPECT_NE(runHeadless(o, setup), 0);
    EXPECT_TRUE(log.contains("cannot write the trace file /dev/full"));
    o.traceFile = dir / "trace.jsonl";
    EXPECT_EQ(runHeadless(o, setup), 0);  // the same run with a trace it can write
    std::filesystem::remove_all(dir);
}

// Smallest component with text to show: the scene file fills the field by its registered name, and
// the UI dump reads it back through TextSource.
class Caption : public Component, public TextSource {
public:
    std::string text;
    const std::string& displayedText() const override { return text; }
    static void describe(Describe<Caption>& d) { d.field("text", &Caption::text); }
};

TEST(Session, RunsAHeadlessSceneForItsFramesWithTraceAndUiDump) {
    // The scene names its component by this string, so the class must be registered before the
    // session loads the scene.
    registerClass<Caption>("Caption");
    auto dir = std::filesystem::temp_directory_path() / "zentharo-session-test";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Title", "components": [{"component": "Caption", "fields": {"text": "Hello"}}]},
        {"name": "Hidden", "active": false, "components": [{"component": "Caption", "fields": {"text": "no"}}]}]}]})";
    RunOptions o;
    o.headless = true;
    o.contentDirs = {dir};
    o.frames = 12;
    o.traceFile = dir / "trace.jsonl";
    GameSetup setup;
    setup.firstScene = "Menu";
    log::setEcho(false);
    {
        // The inner block ends the session before the trace is opened for reading, so what it
        // wrote has reached the file by then.
        Session s(o, setup);
        int frames = 0;
        // step returns false once the 12 frames are used up, and that last call is not counted.
        while (s.step())
            ++frames;
        EXPECT_EQ(frames, 12);
        auto dump = nlohmann::json::parse(s.dumpUi());
        // Canvas has no text and Hidden is switched off, so Title alone is listed. Comparing
        // parsed JSON keeps spacing and key order out of the test.
        EXPECT_EQ(dump, nlohmann::json::parse(R"([{"path": "Canvas/Title", "text": "Hello"}])"));
        // Written while the session is still alive, so it goes into the trace. It is also the
        // second line there, which shows that the 12 plain frames before it added none.
        log::info("a line for the trace");
    }
    std::ifstream trace(dir / "trace.jsonl");
    std::string first, second;
    std::getline(trace, first);
    std::getline(trace, second);
    // The trace holds one JSON object to a line, so each line is parsed by itself.
    EXPECT_EQ(nlohmann::json::parse(first)["type"], "scene");
    EXPECT_EQ(nlohmann::json::parse(first)["name"], "Menu");
    EXPECT_EQ(nlohmann::json::parse(second)["text"], "a line for the trace");
    std::filesystem::remove_all(dir);
}

}  // namespace
