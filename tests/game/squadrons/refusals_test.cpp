// Templates of the lateral enemies and path shooters that their routines could not fly or fire are refused
// at load, naming the template and the field; what they may leave out loads.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/squadrons/lateral_fixture.h"
#include "tests/game/squadrons/path_shooter_fixture.h"

namespace {

// Loads enemy templates that have some part left out, emptied or altered, and checks the text that
// the load reports. Each table row gives a template name, an enemy component and the altered
// fields or flags. A shared JSON builder turns the row into a template, refusal() returns the
// problem found with it, and the loop compares that text with the row. An empty text means that
// the template loaded.
class SquadronData : public test::LateralStage {};

TEST_F(SquadronData, LateralTemplatesMissingWhatTheirRoutinesNeedAreRefused) {
    struct Case {
        const char* name;
        const char* member;
        // Field overrides in JSON; with an empty string the row rests on the flags that follow. An
        // empty list and a list holding null are separate cases: the second has one good gun in
        // "UnsetGun50" and must still be refused.
        const char* fields;
        // Whether the template gets its spinner, animator and body. A missing animator is refused
        // for Enemy_28 and Enemy_48_49 but accepted for Enemy_37 and Enemy_50.
        bool spinner, animator, body;
        const char* field;  // named in the refusal; null: it loads
    } cases[] = {
        {"EmptyFallback", "Enemy_36_Lateral", R"("pathPoints_36": [])", true, true, true, "pathPoints_36"},
        {"EmptyFallback41", "Enemy_41_Lateral", R"("pathPoints": [])", true, true, true, "pathPoints"},
        {"NoGuns48", "Enemy_48_49_Lateral", R"("gun": [])", true, true, true, "gun"},
        {"NoGuns50", "Enemy_50_Lateral", R"("gun": [])", true, true, true, "gun"},
        {"UnsetGun50", "Enemy_50_Lateral", R"("gun": [{"object": "GunA"}, null])", true, true, true, "gun"},
        {"NoGun46", "Enemy_46_47_Lateral", R"("gun_46_47": null)", true, true, true, "gun_46_47"},
        {"NoSpinner41", "Enemy_41_Lateral", "", false, true, true, "_rotateObject"},
        {"NoSpinner42", "Enemy_42_Lateral", "", false, true, true, "_rotateObject"},
        {"NoLaser42", "Enemy_42_Lateral", R"("laser": null)", true, true, true, "laser"},
        {"LaserWithoutBeam42", "Enemy_42_Lateral", R"("laser": {"object": "Fx"})", true, true, true, "laser"},
        {"UnsetEffect42", "Enemy_42_Lateral", R"("effectLaser": [null])", true, true, true, "effectLaser"},
        {"NoBody36", "Enemy_36_Lateral", "", true, true, false, "rb_36"},
        {"NoAnimator28", "Enemy_28_Lateral", "", true, false, true, "anim_28"},
        {"NoAnimator48", "Enemy_48_49_Lateral", "", true, false, true, "anim"},
        {"UnsetMuzzle37", "Enemy_37_Lateral", R"("pointSpawn_37": [null])", true, true, true,
         "pointSpawn_37"},
        // What they may do without.
        {"NoMuzzles36", "Enemy_36_Lateral", R"("pointSpawn_36": [])", true, true, true, nullptr},
        {"NoAnimator37", "Enemy_37_Lateral", "", false, false, true, nullptr},
        {"NoAnimator50", "Enemy_50_Lateral", "", false, false, true, nullptr},
        {"NoEffects42", "Enemy_42_Lateral", R"("effectLaser": [])", true, true, true, nullptr},
        {"RadiusZero43", "Enemy_43_Lateral", R"("pointsPathRange_43": 0)", true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem = refusal(c.name, lateralJson(c.name, test::lateralMember(c.member), c.fields,
                                                          c.spinner, c.animator, c.body));
        if (!c.field) {
            // Comparing with an empty string, not just asking whether there was a problem, prints
            // the unwanted refusal when this fails.
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(c.name), std::string::npos) << problem;
        // The search minds case, so a template's own name does not satisfy it: "NoLaser42" holds
        // "Laser", not "laser". A new row should likewise keep the exact field name out of its
        // template name.
        EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
    }
}

class PathShooterData : public test::PathShooterStage {};

TEST_F(PathShooterData, PathShooterTemplatesMissingWhatTheirRoutinesNeedAreRefused) {
    struct Case {
        const char* name;
        const char* kind;
        // A field can be set and still be refused: the row with RingBulletWithoutBody names a
        // bullet, so the check looks past the reference, and the refusal still names the shooter's
        // own field.
        const char* fields;
        bool animator, body;
        const char* field;  // null: it loads
    } cases[] = {
        {"NoPath26", "Enemy_26_Path_III", R"("pathPoints_26": [])", true, true, "pathPoints_26"},
        {"NoPath28", "Enemy_28", R"("pathPoints_28": [])", true, true, "pathPoints_28"},
        {"NoBody28III", "Enemy_28_III", "", true, false, "rb_28"},
        {"NoAnimator28", "Enemy_28", "", false, true, "anim_28"},
        {"UnsetMuzzle26", "Enemy_26_Path_III", R"("pointSpawn_26": [null])", true, true, "pointSpawn_26"},
        {"NoPath27", "Enemy_27", R"("pathPoints_27": [])", true, true, "pathPoints_27"},
        {"NoBullet27", "Enemy_27", R"("bullet_27": null)", true, true, "bullet_27"},
        {"BulletWithoutBody27", "Enemy_27", R"("bullet_27": "RingBulletWithoutBody")", true, true,
         "bullet_27"},
        {"NoEffect27", "Enemy_27", R"("effectSpawn_27": null)", true, true, "effectSpawn_27"},
        {"NoPoint27", "Enemy_27", R"("pointSpawnBullet": null)", true, true, "pointSpawnBullet"},
        // What they may do without.
        {"NoAnimator26", "Enemy_26_Path_III", "", false, true, nullptr},
        {"NoMuzzles28", "Enemy_28", R"("pointSpawn_28": [])", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem = refusal(c.name, shooterJson(c.name, c.kind, c.fields, c.animator, c.body));
        if (!c.field) {
            EXPECT_EQ(problem, "");
            // Must come before the searches below, since std::string::find may not be given a null
            // pointer.
            continue;
        }
        EXPECT_NE(problem.find(c.name), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.field), std::string::npos) << problem;
    }
}

}  // namespace
