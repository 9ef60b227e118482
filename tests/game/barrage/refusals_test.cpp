// Counts, divisors and required parts of the barrage's design data are refused at load, naming the template
// and the field.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/barrage/barrage_fixture.h"

namespace {

// Turns small JSON component entries into templates and looks each one up. Broken entries must
// come back null, with the template and the field named in the last log line. Borderline entries
// are then looked up the same way and must load, so checks that grow too strict show up too.
class BarrageData : public test::BarrageTest {};

TEST_F(BarrageData, BadCountsDivisorsAndMissingPartsAreRefusedNamingTemplateAndField) {
    struct Case {
        const char* name;
        std::string component;  // one component entry
        bool sprite;            // the template has its sprite
        const char* field;      // named in the refusal
    };
    // Builder and gun entries in both lists refer to this bullet, so it is added before any of
    // them is looked up.
    addBullet("Shot");
    const Case cases[] = {
        {"NoEdges", R"({"component": "BulletBuilder", "fields": {"bullet": "Shot", "buildLineNumber": 0}})",
         true, "buildLineNumber"},
        {"NoPositions",
         R"({"component": "BulletBuilder", "fields": {"bullet": "Shot", "bulletNumberPerLine": -1}})", true,
         "bulletNumberPerLine"},
        {"BuilderWithoutBullet", R"({"component": "BulletBuilder"})", true, "bullet"},
        {"GunWithoutBullet", R"({"component": "Gunner"})", true, "bullet"},
        {"FlameWithoutFade", R"({"component": "FlameComponent", "fields": {"lifeTime": 1, "scaleTime": 1}})",
         true, "lifeTime"},
        {"BoomWithoutFade", R"({"component": "BoomComponent", "fields": {"lifeTime": 2, "scaleTime": 2}})",
         true, "lifeTime"},
        {"TrailWithoutLife", R"({"component": "TrailCollider2D", "fields": {"lifeTime": 0}})", true,
         "lifeTime"},
        {"TrailOfNegativeLife", R"({"component": "TrailCollider2D", "fields": {"lifeTime": -1}})", true,
         "lifeTime"},
        {"TrailWithoutWidth", R"({"component": "TrailCollider2D", "fields": {"widthStart": 0}})", true,
         "widthStart"},
        {"AlterationWithoutReplacement", R"({"component": "AlterationComponent"})", true, "alterationObject"},
        {"BulletWithoutSprite", R"({"component": "BulletComponent"})", false, "renderer"},
        {"WaveWithoutSprite", R"({"component": "WaveBulletComponent"})", false, "renderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a sprite are written out by hand, with the one component as the whole
        // list, so the renderer it requires is missing.
        if (c.sprite)
            addTemplate(c.name, c.component);
        else
            h.world().content().addTemplate(
                c.name, std::string(R"({"name": ")") + c.name + R"(", "components": [)" + c.component + "]}");
        EXPECT_FALSE(h.world().findTemplate(c.name));
        // Read straight after the lookup, because a later log line would take the refusal's place.
        const std::string line = lastLine();
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        // The search is case-sensitive, so the "Bullet" in BuilderWithoutBullet does not pass for
        // the field "bullet".
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
    }
    // What the issue keeps: these load.
    const std::string kept[] = {
        R"({"component": "BulletBuilder", "fields": {"bullet": "Shot", "bulletNumberPerBuild": 0, "sprayNumber": 1}})",
        R"({"component": "Gunner", "fields": {"bullet": "Shot", "multipleLauncher": 0, "ammoNumber": -3}})",
        R"({"component": "FlameComponent", "fields": {"lifeTime": 1, "scaleTime": 2}})",
        R"({"component": "TrailCollider2D", "fields": {"widthStart": -1, "widthEnd": 0}})",
    };
    // Some of these sit close to refused entries: lifeTime 1 with scaleTime 2 must load where 1
    // with 1 must not, and widthStart -1 must load where 0 must not.
    int i = 0;
    for (const std::string& k : kept) {
        const std::string name = "Kept" + std::to_string(++i);
        addTemplate(name, k);
        EXPECT_TRUE(h.world().findTemplate(name)) << name << ": " << lastLine();
    }
}

}  // namespace
