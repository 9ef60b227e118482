#pragma once
// Lays bullets out in a figure before releasing them together: it walks the edges of a regular polygon
// around its object a few positions per build step, each bullet aimed back at the centre (or across its
// edge), with rotated copies (spray), widened copies (barrage) and a wavy radius; every bullet of a figure
// starts waitTimeToActive after the figure's nominal completion, and after a pause the next figure begins.

#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "game/Barrage/PausableObject.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BulletBuilder : public PausableObject {
public:
    engine::TemplateRef bullet;
    float radius = 2;              // corners' distance from the centre
    float startAngle = 45;         // heading of the first corner
    float angleStep = 90;          // between corners
    int buildLineNumber = 4;       // edges per figure
    int bulletNumberPerLine = 10;  // positions per edge
    int bulletNumberPerBuild = 4;  // positions per build step; below 1 builds nothing
    float buildTime = 0.03f;       // seconds per build step
    float waitTimeToActive = 1;    // from completion to release
    float buildInterval = 3;       // extra pause before the next figure
    bool useLineNormal = false;    // aim across the edge instead of at the centre
    float sprayAngle = 0;          // total spread of the rotated copies
    int sprayNumber = 1;
    float nextRadiusDelta = 0;  // radius added per barrage copy
    int barrageNumber = 1;
    float waveRadius = 0;    // amplitude of the radius wave
    float waveCycle = 0;     // radius waves per figure
    float waveInterval = 0;  // release delay added per barrage copy
    float speedVariation = 0;
    float accelerationVariation = 0;
    float angularSpeedVariation = 0;
    float speed = 3;
    float acceleration = 0;
    float angularSpeed = 0;

    static void describe(engine::Describe<BulletBuilder>& d);

    void InitalizeBuild();
    void start() override { InitalizeBuild(); }
    void UpdateProcess() override;

    bool betweenFigures() const { return buildIntervalTimer > 0; }

private:
    void SetBuilder();
    // Total build time of one figure at one step per buildTime.
    float figureTime() const;
    void place();
    void placeOne(engine::Vec3 at, float sprayOffset, int barrage);

    int lineIndex = 0;
    int bulletIndex = 0;
    float timer = 0;
    float nowWaitTime = 0;
    float buildIntervalTimer = 0;
    engine::Vec3 vecStartPoint, vecEndPoint, vecBuildDir;
};

}  // namespace game
