// Content folders adding up: what each brings is found, and a name that two of them hold is refused with
// both files named.
#include <gtest/gtest.h>

#include "engine/audio/clip.h"
#include "engine/core/load_context.h"
#include "engine/core/loader.h"
#include "engine/render/sprite_table.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Builds two content folders on disk, starts a harness over one or both of them, and checks what
// the world then finds by name. Folders writes its files before a harness is made, so the world
// starts from a finished tree. As set up, the two folders share no name and simply add up. The
// refusal test then brings in one clash per case and takes the message from wherever it came out:
// a return value, a thrown DataError or the last log line.
const char* kSprite = R"({"shape": "box", "size": [1, 1]})";
const char* kClip = R"({"wave": "square", "notes": [["A5", 0.04]]})";

// A game folder and a lab folder, as `--content data --content tests/content`.
struct Folders {
    Folders() {
        // create_directories makes the parents too, so templates/ itself exists for files written
        // straight into it, such as templates/Stand.json.
        for (auto* f : {&base, &lab})
            for (const char* d : {"scenes", "templates/enemies", "records/paths"})
                std::filesystem::create_directories(*f / d);
        put(base, "templates/enemies/Grunt.json", R"({"name": "Grunt", "tag": "Enemy"})");
        put(base, "records/paths/zigzag.json", "{}");
        put(base, "sprites.json", std::string(R"({"grunt": )") + kSprite + "}");
        put(base, "clips.json", std::string(R"({"shot": )") + kClip + "}");
        put(lab, "templates/Stand.json", R"({"name": "Stand", "tag": "Player"})");
        put(lab, "sprites.json", std::string(R"({"stand": )") + kSprite + "}");
        // This scene lies in the lab folder but names Grunt, which is in the game folder, so it
        // loads just when both folders are searched.
        put(lab, "scenes/Lab.json", R"({"objects": [{"template": "Grunt"}, {"template": "Stand"}]})");
    }
    static void put(const test::TempFolder& f, const std::string& rel, const std::string& text) {
        test::writeFile(f / rel, text);
    }
    std::vector<std::filesystem::path> both() const { return {base.path(), lab.path()}; }
    test::TempFolder base, lab;
};

TEST(Content, FoldersAddUpAndALabSceneUsesTemplatesOfBoth) {
    // Declared before the harness, so it is destroyed after it and the folders outlive the world
    // that reads them.
    Folders f;
    test::Harness h(f.both());
    Content& c = h.world().content();
    EXPECT_TRUE(c.hasScene("Lab"));
    EXPECT_TRUE(c.record("paths/zigzag"));
    // Grunt lies in templates/enemies and Stand directly in templates, yet both are listed by bare
    // name: the subfolder is no part of a template's name.
    EXPECT_EQ(c.templateNames(), (std::vector<std::string>{"Grunt", "Stand"}));
    ASSERT_TRUE(h.loadScene("Lab"));
    EXPECT_TRUE(h.world().find("Grunt"));
    EXPECT_TRUE(h.world().find("Stand"));
    const auto& sprites = render::SpriteTable::of(h.world());
    EXPECT_EQ(sprites.error(), "");
    EXPECT_TRUE(sprites.find(Name("grunt")) && sprites.find(Name("stand")));
    EXPECT_TRUE(audio::clipLibrary(h.world()).find("shot"));
}

TEST(Content, OneFolderIsAsBefore) {
    Folders f;
    test::Harness h(f.base.path());
    EXPECT_FALSE(h.world().content().hasScene("Lab"));
    EXPECT_TRUE(h.world().findTemplate("Grunt"));
    EXPECT_FALSE(h.world().content().templateSource("Stand"));
}

// Each kind of design data named in both folders: refused, the message naming both files.
TEST(Content, ANameInTwoFoldersIsRefusedNamingBothFiles) {
    struct Case {
        const char* what;
        const char* baseFile;  // written into the game folder too, when it has none of that name
        const char* labFile;
        const char* text;
        std::function<std::string(World&)>
            use;  // the refusal's message, or empty when it was thrown or logged
    } cases[] = {
        {"scene", "scenes/Lab.json", "scenes/Lab.json", R"({"objects": []})",
         [](World& w) { return w.loadScene("Lab") ? "loaded" : ""; }},
        {"template", nullptr, "templates/Grunt.json", R"({"name": "Grunt"})",
         [](World& w) { return w.findTemplate("Grunt") ? "found" : ""; }},
        {"record", nullptr, "records/paths/zigzag.json", "{}",
         [](World& w) { return w.content().record("paths/zigzag") ? "found" : ""; }},
        {"sprite", nullptr, "sprites.json", R"({"grunt": {"shape": "circle", "size": [1, 1]}})",
         [](World& w) { return render::SpriteTable::of(w).error(); }},
        {"clip", nullptr, "clips.json", R"({"shot": {"wave": "square", "notes": [["E5", 0.03]]}})",
         [](World& w) { return audio::clipLibrary(w).find("shot") ? "found" : ""; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Folders f;
        // Of these cases the scene alone needs this, since Folders already gives the game folder
        // its Grunt, zigzag, grunt and shot but no Lab.
        if (k.baseFile) Folders::put(f.base, k.baseFile, k.text);
        Folders::put(f.lab, k.labFile, k.text);
        test::Harness h(f.both());
        std::string message;
        try {
            message = k.use(h.world());
        } catch (const DataError& e) {
            message = e.what();
        }
        // The log is read last, when neither a return value nor an exception gave a text. A name
        // that was accepted after all leaves "loaded" or "found" here, so the log is skipped and
        // the check below fails showing that word.
        if (message.empty() && !h.log().lines().empty()) message = h.log().lines().back().text;
        EXPECT_NE(message.find("defined twice"), std::string::npos) << message;
        // generic_string writes forward slashes on every platform, so the message has to name the
        // folder in that form.
        EXPECT_NE(message.find(f.base.path().generic_string()), std::string::npos) << message;
        EXPECT_NE(message.find(f.lab.path().generic_string()), std::string::npos) << message;
    }
}

}  // namespace
