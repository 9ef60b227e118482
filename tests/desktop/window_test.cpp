// The desktop build end to end, on SDL's offscreen video driver: what the window draws, and what it says on a
// machine without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/desktop.h"
#include "engine/desktop/letterbox.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/draw_list.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A null value removes the variable. The old value is saved first, as it can no longer be read
    // once setenv or unsetenv has run.
    void set(const char* name, const char* value) {
        remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional stands for a variable that was not set before, which is removed again
    // instead of being left as an empty string. As a member of the fixture this also runs when an
    // ASSERT leaves the test early.
    ~Environment() {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

private:
    void remember(const char* name) {
        // Only the first value seen is kept. If a test sets a variable twice, the second call
        // would otherwise save the test's own value as the old one.
        if (saved_.count(name)) return;
        const char* v = std::getenv(name);
        // getenv returns a pointer into the environment, which a later setenv may overwrite, so
        // the text is copied into a string.
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Pixels lie row by row from the top, three bytes each, with no padding between rows.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // Takes window coordinates from the top-left and drops the fraction. The point must lie inside
    // the picture, as there is no range check. In a picture 540 wide, (2, 1) starts at byte (1 *
    // 540 + 2) * 3 = 1626.
    Color at(Vec2 window) const {
        int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

std::uint32_t be32(const std::vector<char>& b, std::size_t at) {
    // A plain char may be signed, and a byte such as 0xFF would then widen to 0xFFFFFFFF and spoil
    // the other bytes. Going through unsigned char prevents that. The bytes 00 00 02 1C give 2 *
    // 256 + 28 = 540.
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// Reads the screenshots the window writes: RGB, stored (uncompressed) deflate blocks.
std::optional<Picture> readScreenshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 8 || std::string(b.data() + 1, 3) != "PNG") return std::nullopt;
    Picture p;
    std::vector<unsigned char> z;
    // Chunks follow the 8-byte signature. Each has a 4-byte length, a 4-byte type, its data and a
    // 4-byte checksum, so the next one starts 12 + len further on. The 13-byte IHDR at 8 leads to
    // 33. Checksums are not compared.
    for (std::size_t at = 8; at + 8 <= b.size();) {
        std::uint32_t len = be32(b, at);
        std::string type(b.data() + at + 4, 4);
        if (type == "IHDR") {
            p.width = static_cast<int>(be32(b, at + 8));
            p.height = static_cast<int>(be32(b, at + 12));
        }
        // Image data may be split over several IDAT chunks that form one stream, so they are
        // joined before any block is read.
        if (type == "IDAT")
            z.insert(z.end(), b.begin() + static_cast<long>(at + 8),
                     b.begin() + static_cast<long>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<unsigned char> raw;
    // Starts at 2 to skip the zlib header. A stored block has one byte of flags, a 2-byte length
    // and that length's complement, 5 bytes in all, then its data.
    for (std::size_t at = 2; at + 5 <= z.size();) {
        bool last = z[at] & 1;
        // The block length has its low byte first, the reverse of the chunk lengths that be32
        // reads. It tops out at 65535, so a larger picture takes several blocks.
        std::size_t n = z[at + 1] | (z[at + 2] << 8);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
        if (last) break;
    }
    // A PNG row begins with one filter byte, so a row 540 pixels wide takes 1621 bytes. The copy
    // below skips that byte and takes the rest as plain colour, which holds for rows stored with
    // filter 0.
    std::size_t row = static_cast<std::size_t>(p.width) * 3 + 1;
    if (raw.size() != row * p.height) return std::nullopt;
    for (int y = 0; y < p.height; ++y)
        p.rgb.insert(p.rgb.end(), raw.begin() + static_cast<long>(y * row + 1),
                     raw.begin() + static_cast<long>((y + 1) * row));
    return p;
}

// A UI stand-in: draws fixed items, as the UI and the ads placeholder do.
class FixedOverlay : public System, public ui::DrawListSource {
public:
    explicit FixedOverlay(std::vector<ui::DrawItem> items) : items_(std::move(items)) {}
    // Appends and leaves alone what the list already holds, so several sources can fill the same
    // one in turn.
    void collect(std::vector<ui::DrawItem>& out) const override {
        out.insert(out.end(), items_.begin(), items_.end());
    }

private:
    std::vector<ui::DrawItem> items_;
};

ui::DrawItem rect(Vec2 min, Vec2 max, Color c) {
    ui::DrawItem d;
    d.min = min;
    d.max = max;
    d.color = c;
    return d;
}

// The margin of 0.05 is about 13 steps of 255, enough for rounding but far less than the gap
// between the full and empty channels used here. Alpha is not compared.
void expectColour(const Picture& p, Vec2 at, Color want, const char* what) {
    Color got = p.at(at);
    EXPECT_NEAR(got.r, want.r, 0.05f) << what;
    EXPECT_NEAR(got.g, want.g, 0.05f) << what;
    EXPECT_NEAR(got.b, want.b, 0.05f) << what;
}

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() { log::setEcho(false); }
    bool logged(const std::string& part) {
        for (const auto& l : capture.lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    Environment env;
    log::Capture capture;
};

TEST_F(DesktopTest, WithoutADisplayItExitsSayingToRunHeadless) {
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    // The driver variable has to go as well: a value such as "offscreen", which the next test
    // uses, needs no display and would let the window open.
    env.set("SDL_VIDEODRIVER", nullptr);
    RunOptions options;
    // Should a window open after all, the run still ends after one frame and the test fails
    // instead of hanging.
    options.frames = 1;
    bool installed = false;
    GameSetup setup;
    setup.install = [&](World&, const RunOptions&) { installed = true; };
    EXPECT_EQ(desktop::runDesktop(options, setup, false), 1);
    EXPECT_FALSE(installed);  // it stops before the game starts
    EXPECT_TRUE(logged("--headless")) << (capture.lines().empty() ? "" : capture.lines().back().text);
}

TEST_F(DesktopTest, TheWindowDrawsTheSceneInSortingOrderWithTheUiOverItInSystemOrder) {
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "zentharo_window_test.png";
    // A picture left by an earlier run must not pass for this one's.
    std::filesystem::remove(shot);
    env.set("SDL_VIDEODRIVER", "offscreen");
    env.set("ZENTHARO_SCREENSHOT", shot.c_str());

    RunOptions options;
    options.scene = "Boxes";
    options.frames = 3;
    GameSetup setup;
    setup.install = [](World& world, const RunOptions&) {
        render::install(world);
        // The two overlays share the square from 50 to 100. The point (75, 75) therefore shows
        // which was drawn last, while (25, 25) lies in the first alone.
        world.emplaceSystem<FixedOverlay>(std::vector<ui::DrawItem>{rect({0, 0}, {100, 100}, {1, 1, 0, 1})});
        ui::DrawItem label = rect({300, 800}, {540, 960}, {1, 1, 1, 1});
        label.kind = ui::DrawItem::Kind::Text;
        label.text = "WWW";
        label.fontSize = 60;
        world.emplaceSystem<FixedOverlay>(
            std::vector<ui::DrawItem>{rect({50, 50}, {150, 150}, {1, 0, 1, 1}), label});
    };
    setup.beforeFirstScene = [](World& world, const RunOptions&) {
        auto sprites = std::make_shared<render::SpriteTable>();
        auto box = [&](const char* name, float side, Color fill) {
            render::SpriteDef d;
            d.name = Name(name);
            d.size = {side, side};
            d.fill = fill;
            sprites->add(d);
        };
        // The sides 2, 1 and 4 reach 1, 0.5 and 2 units from the shared centre. So x = 0 is in all
        // three, 0.75 in red and blue, 1.5 in blue alone and 2.5 in none.
        box("red", 2, {1, 0, 0, 1});
        box("green", 1, {0, 1, 0, 1});
        box("blue", 4, {0, 0, 1, 1});
        render::SpriteTable::use(world, sprites);
        // The objects are listed front to back, so drawing them in scene order would leave blue on
        // top. Blue also has the highest order, 100, which shows that the sorting layer is
        // compared before the order.
        world.content().addScene("Boxes", R"({"objects": [
            {"name": "Camera", "position": [0, 0, -10], "components": [
                {"component": "Camera", "fields": {"background": "#000000"}}]},
            {"name": "Top", "components": [{"component": "Sprite", "fields": {"sprite": "green", "order": 1}}]},
            {"name": "Middle", "components": [{"component": "Sprite", "fields": {"sprite": "red"}}]},
            {"name": "Back", "components": [{"component": "Sprite", "fields": {"sprite": "blue",
                "sortingLayer": "Background", "order": 100}}]}]})");
    };
    ASSERT_EQ(desktop::runDesktop(options, setup, false), 0)
        << (capture.lines().empty() ? "" : capture.lines().back().text);
    auto picture = readScreenshot(shot);
    ASSERT_TRUE(picture) << "no readable screenshot at " << shot;

    // The letterbox is worked out from the picture's own size, so the points below hold for
    // whatever size the window had.
    desktop::Letterbox box =
        desktop::Letterbox::fit({static_cast<float>(picture->width), static_cast<float>(picture->height)});
    // A default view stands in for the scene's camera, whose component sets nothing but the
    // background. If the scene changes its camera, this must change too.
    render::CameraView view;
    auto world = [&](Vec2 p) { return box.toWindow(view.worldToScreen(p)); };
    expectColour(*picture, world({0, 0}), {0, 1, 0, 1}, "the highest order on top");
    expectColour(*picture, world({0.75f, 0}), {1, 0, 0, 1}, "the middle one under it");
    expectColour(*picture, world({1.5f, 0}), {0, 0, 1, 1}, "the back layer, whatever its order");
    expectColour(*picture, world({2.5f, 4}), {0, 0, 0, 1}, "the camera's background");
    expectColour(*picture, box.toWindow({25, 25}), {1, 1, 0, 1}, "the first overlay over the world");
    expectColour(*picture, box.toWindow({75, 75}), {1, 0, 1, 1}, "the second overlay over the first");

    int lit = 0;
    // Samples 120 by 80 points and counts the lit ones, since the exact shape of the letters is
    // not known here. Green tells the white text from a black background and from the blue box
    // alike.
    for (float x = 300; x < 540; x += 2)
        for (float y = 800; y < 960; y += 2)
            lit += picture->at(box.toWindow({x, y})).g > 0.5f;
    EXPECT_GT(lit, 100) << "the label's text";
    std::filesystem::remove(shot);
}

}  // namespace
