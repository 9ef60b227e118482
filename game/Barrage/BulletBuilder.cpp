/*
 * Builds a figure over many frames: UpdateProcess() advances lineIndex and bulletIndex, place()
 * turns that position into its spray and barrage copies, and placeOne() creates and aims each
 * bullet. SetBuilder() caches the current edge, so it has to run whenever lineIndex changes.
 * nowWaitTime counts down the build time left in the figure and goes into each bullet's wait,
 * which lets early and late bullets start together.
 */
#include "game/Barrage/BulletBuilder.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/Heading.h"

namespace game {

void BulletBuilder::describe(engine::Describe<BulletBuilder>& d) {
    using B = BulletBuilder;
    d.field("bullet", &B::bullet)
        .field("radius", &B::radius)
        .field("startAngle", &B::startAngle)
        .field("angleStep", &B::angleStep)
        .field("buildLineNumber", &B::buildLineNumber)
        .field("bulletNumberPerLine", &B::bulletNumberPerLine)
        .field("bulletNumberPerBuild", &B::bulletNumberPerBuild)
        .field("buildTime", &B::buildTime)
        .field("waitTimeToActive", &B::waitTimeToActive)
        .field("buildInterval", &B::buildInterval)
        .field("useLineNormal", &B::useLineNormal)
        .field("sprayAngle", &B::sprayAngle)
        .field("sprayNumber", &B::sprayNumber)
        .field("nextRadiusDelta", &B::nextRadiusDelta)
        .field("barrageNumber", &B::barrageNumber)
        .field("waveRadius", &B::waveRadius)
        .field("waveCycle", &B::waveCycle)
        .field("waveInterval", &B::waveInterval)
        .field("speedVariation", &B::speedVariation)
        .field("accelerationVariation", &B::accelerationVariation)
        .field("angularSpeedVariation", &B::angularSpeedVariation)
        .field("speed", &B::speed)
        .field("acceleration", &B::acceleration)
        .field("angularSpeed", &B::angularSpeed);
    d.check([](const B& b) -> std::string {
        if (!b.bullet) return "bullet names no template";
        // Both divide the figure: its edge step and its radius wave.
        if (b.buildLineNumber < 1) return "buildLineNumber must be at least 1";
        if (b.bulletNumberPerLine < 1) return "bulletNumberPerLine must be at least 1";
        return {};
    });
}

float BulletBuilder::figureTime() const {
    return buildTime * static_cast<float>(buildLineNumber) * static_cast<float>(bulletNumberPerLine) /
           static_cast<float>(bulletNumberPerBuild);
}

void BulletBuilder::InitalizeBuild() {
    lineIndex = bulletIndex = 0;
    timer = 0;
    SetBuilder();
    nowWaitTime = figureTime();
}

// Corners lie on the unit circle and place() scales them by the radius. Dividing the edge by the
// position count stops the walk one step short of its end corner, which is the next edge's first
// position, so no corner is filled twice.
void BulletBuilder::SetBuilder() {
    const float b = startAngle + angleStep * static_cast<float>(lineIndex);
    vecStartPoint = engine::Vec3(headingDirection(b), 0);
    vecEndPoint = engine::Vec3(headingDirection(b + angleStep), 0);
    const engine::Vec3 edge = vecEndPoint - vecStartPoint;
    const float per = static_cast<float>(bulletNumberPerLine);
    vecBuildDir = {edge.x / per, edge.y / per, 0};
}

void BulletBuilder::UpdateProcess() {
    const float dt = world().time().deltaTime();
    // Neither timer nor nowWaitTime runs during the pause, so the next figure starts with its
    // whole build time ahead.
    if (buildIntervalTimer > 0) {
        buildIntervalTimer -= dt;
        return;
    }
    timer += dt;
    nowWaitTime -= dt;
    if (timer < buildTime) return;
    // One build step a frame at most: a slow frame is caught up over the next ones.
    timer -= buildTime;
    for (int k = 0; k < bulletNumberPerBuild; ++k) {
        place();
        if (++bulletIndex < bulletNumberPerLine) continue;
        bulletIndex = 0;
        if (++lineIndex < buildLineNumber) {
            SetBuilder();
            continue;
        }
        // The figure is complete, and the return drops what is left of this step: 40 positions at
        // 3 a step leave one for the fourteenth step, and its other two are not carried into the
        // next figure.
        lineIndex = bulletIndex = 0;
        timer = 0;
        SetBuilder();
        nowWaitTime = figureTime();
        buildIntervalTimer = waitTimeToActive + buildInterval;
        return;
    }
}

// Spray offsets start at 0 and run one way: 90 degrees in 4 copies gives 0, 30, 60 and 90, while
// 360 in 4 gives 0, 90, 180 and 270.
void BulletBuilder::place() {
    // A full circle has no duplicate copy at its end.
    const float sprayStep = sprayAngle == 360 || sprayAngle == -360
                                ? sprayAngle / static_cast<float>(sprayNumber)
                                : sprayAngle / static_cast<float>(sprayNumber - 1);
    // Numbers positions through the whole figure, so the wave runs on across corners. With
    // waveCycle 2 and 40 positions, q = 5 gives the sine of a quarter turn and adds the full
    // waveRadius.
    const int q = lineIndex * bulletNumberPerLine + bulletIndex;
    const float w = waveRadius * std::sin(2 * engine::kPi * waveCycle * static_cast<float>(q) /
                                          static_cast<float>(buildLineNumber * bulletNumberPerLine));
    const engine::Vec3 c = transform().position();
    const engine::Vec3 unit = vecStartPoint + vecBuildDir * static_cast<float>(bulletIndex);
    // The offset grows copy by copy, so a single copy never reads the step (infinite for one copy).
    float sigma = 0;
    for (int i = 0; i < sprayNumber; ++i) {
        for (int j = 0; j < barrageNumber; ++j) {
            const float r = radius + static_cast<float>(j) * nextRadiusDelta + w;
            placeOne({c.x + r * unit.x, c.y + r * unit.y, c.z}, sigma, j);
        }
        sigma += sprayStep;
    }
}

void BulletBuilder::placeOne(engine::Vec3 at, float sprayOffset, int barrage) {
    const engine::Vec3 c = transform().position();
    float base;
    if (useLineNormal) {
        // The angle is unsigned, so the half the bullet lies in picks the side. An edge running
        // straight down has 180, which gives h = 270 above the centre and -90 below it, the same
        // direction.
        const float edge = unsignedAngle({0, 1, 0}, vecBuildDir);
        base = at.y > c.y ? edge - 90 : -90 - edge;
    } else {
        const engine::Vec2 n = engine::Vec2{at.x - c.x, at.y - c.y}.normalized();
        const float a = unsignedAngle({0, 1, 0}, {n.x, n.y, 0});
        // Restores the side that the unsigned angle loses: straight right of the centre a is 90
        // and base -90, and the half turn added below makes the heading 90, back to the centre.
        base = at.x > c.x ? -a : a;
    }
    const float h = sprayOffset + base + 180;
    // Turned about the builder into its spray place, which turns the sprite by the offset once more.
    const engine::Vec2 placed = c.xy() + engine::rotate(at.xy() - c.xy(), sprayOffset);
    engine::Object* made = world().instantiate(bullet, engine::Vec3{placed, at.z}, h + sprayOffset);
    if (!made) return;
    auto* b = made->getComponent<BulletComponent>();
    if (!b) b = &made->addComponent<BulletComponent>();
    const float step = static_cast<float>(barrage);
    // The heading is h, without the extra offset given to the sprite. Variations grow with the
    // barrage index: speed 3 with variation 0.5 gives 3, 3.5, 4.
    b->Set(speed + step * speedVariation, acceleration + step * accelerationVariation,
           angularSpeed + step * angularSpeedVariation, h);
    // In a 0.3 s figure with waitTimeToActive 1, a bullet placed at 0.03 s waits 1.27 and one
    // placed at 0.3 s waits 1, so both start about 1.3 s in. After slow frames nowWaitTime can be
    // negative, which shortens the wait to match.
    b->Wait(nowWaitTime + waitTimeToActive + step * waveInterval);
}

}  // namespace game
