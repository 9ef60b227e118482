// The command line, the input script and a whole headless session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/core/text_source.h"
#include "engine/runner/input_script.h"
#include "engine/runner/session.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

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
}

TEST(Options, RefusesWhatItDoesNotKnow) {
    for (auto args : std::vector<std::vector<const char*>>{{"--frames", "ten"},
                                                           {"--seconds"},
                                                           {"--bogus"},
                                                           {"--seconds", "1", "--frames", "2"},
                                                           {"--seed", "-1"}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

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
    EXPECT_THROW(parseInputScript(R"([{"t": 1, "wiggle": 1}])"), std::runtime_error);
    EXPECT_THROW(parseInputScript(R"([{"down": [1, 2]}])"), std::runtime_error);
}

TEST(Input, TheTouchStateCountsEveryPointerAndFocusLossLiftsThemAll) {
    test::Harness h;
    h.world().input().queue({InputEvent::Kind::PointerDown, 0, {10, 10}});
    h.world().input().queue({InputEvent::Kind::PointerDown, 3, {100, 10}});
    h.world().input().queue({InputEvent::Kind::PointerMove, 3, {120, 20}});
    h.frames(1);
    EXPECT_EQ(h.world().input().touchCount(), 2);
    EXPECT_EQ(h.world().input().pointer(3)->position, (Vec2{120, 20}));
    h.world().input().queue({InputEvent::Kind::Key});
    h.frames(1);
    EXPECT_TRUE(h.world().input().backWentDown());
    h.world().input().queue({InputEvent::Kind::FocusLost});
    h.frames(1);
    EXPECT_FALSE(h.world().input().backWentDown());
    EXPECT_EQ(h.world().input().touchCount(), 0);
}

class Caption : public Component, public TextSource {
public:
    std::string text;
    const std::string& displayedText() const override { return text; }
    static void describe(Describe<Caption>& d) { d.field("text", &Caption::text); }
};

TEST(Session, RunsAHeadlessSceneForItsFramesWithTraceAndUiDump) {
    registerClass<Caption>("Caption");
    auto dir = std::filesystem::temp_directory_path() / "zentharo-session-test";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Title", "components": [{"component": "Caption", "fields": {"text": "Hello"}}]},
        {"name": "Hidden", "active": false, "components": [{"component": "Caption", "fields": {"text": "no"}}]}]}]})";
    RunOptions o;
    o.headless = true;
    o.contentDir = dir;
    o.frames = 12;
    o.traceFile = dir / "trace.jsonl";
    GameSetup setup;
    setup.firstScene = "Menu";
    log::setEcho(false);
    {
        Session s(o, setup);
        int frames = 0;
        while (s.step())
            ++frames;
        EXPECT_EQ(frames, 12);
        auto dump = nlohmann::json::parse(s.dumpUi());
        EXPECT_EQ(dump, nlohmann::json::parse(R"([{"path": "Canvas/Title", "text": "Hello"}])"));
        log::info("a line for the trace");
    }
    std::ifstream trace(dir / "trace.jsonl");
    std::string first, second;
    std::getline(trace, first);
    std::getline(trace, second);
    EXPECT_EQ(nlohmann::json::parse(first)["type"], "scene");
    EXPECT_EQ(nlohmann::json::parse(first)["name"], "Menu");
    EXPECT_EQ(nlohmann::json::parse(second)["text"], "a line for the trace");
    std::filesystem::remove_all(dir);
}

}  // namespace
