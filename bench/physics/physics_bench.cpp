// One frame of the stress scene, as the game's loop runs it (physics step, contacts delivered, frame steps):
// bullets flying up through a formation of 200 enemies that fills the view, with trigger contacts (a bullet
// passes through, touching about one enemy at a time), and a row of 200 ray casts up into the formation. In
// the same run, the same shapes as sensors in a plain Box2D 2.4 world, bullets masked from bullets.
//
// Prints, per bullet count: the engine's frame (one that holds a physics step), Box2D's step alone and its
// casts, their ratio, the overlapping pairs per step and the heap allocations per frame; then how the frame
// grows from the fewest bullets to the most.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/queries.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// The view: 5.6 × 10 world units around the origin.
constexpr float kLeft = -2.8f, kRight = 2.8f, kBottom = -5.0f, kTop = 5.0f;
constexpr float kBulletRadius = 0.08f, kBulletSpeed = 12.0f;
constexpr float kEnemyRadius = 0.2f;
constexpr int kColumns = 10, kRows = 20, kCasts = 200;
constexpr float kCastLength = 20.0f;

struct Layout {
    std::vector<Vec2> bullets, enemies, castOrigins;
};

Layout layout(int bullets) {
    Layout l;
    Random rng(7);
    for (int i = 0; i < bullets; ++i)
        l.bullets.push_back({rng.range(kLeft, kRight), rng.range(kBottom, kTop)});
    const float dx = (kRight - kLeft) / kColumns, dy = (kTop - kBottom) / kRows;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            l.enemies.push_back(
                {kLeft + dx * (static_cast<float>(c) + 0.5f), kBottom + dy * (static_cast<float>(r) + 0.5f)});
    for (int i = 0; i < kCasts; ++i)
        l.castOrigins.push_back(
            {kLeft + (kRight - kLeft) * (static_cast<float>(i) + 0.5f) / kCasts, kBottom - 1});
    return l;
}

// --- the engine's scene ---

class Bullet : public Component {
public:
    int hits = 0;
    void frameStep(float) override {
        Vec3 p = transform().position();
        if (p.y > kTop) transform().setPosition(Vec3{p.x, p.y - (kTop - kBottom), p.z});
    }
    void onTriggerEnter(Collider&) override { ++hits; }
};

class Enemy : public Component {
public:
    long hits = 0, touching = 0;
    void onTriggerEnter(Collider&) override { ++hits; }
    void onTriggerStay(Collider&) override { ++touching; }
};

class Lasers : public Component {
public:
    std::vector<Vec2> origins;
    int hits = 0;
    void frameStep(float) override {
        const LayerMask enemies = maskOf(Layer::Enemy);
        for (Vec2 o : origins)
            if (rayCast(o, {0, 1}, kCastLength, enemies)) ++hits;
    }
};

class StepCounter : public Component {
public:
    int steps = 0;
    void physicsStep(float) override { ++steps; }
};

struct EngineScene {
    World world{ZENTHARO_CONTENT_DIR};
    StepCounter* counter;
    std::vector<Enemy*> enemies;

    explicit EngineScene(const Layout& l) {
        physics::install(world);
        counter = &world.createObject("Counter").addComponent<StepCounter>();
        auto add = [this](Vec2 p, Layer layer, float radius) -> Object& {
            Object& o = world.createObject(layer == Layer::Enemy ? "Enemy" : "Bullet");
            o.setLayer(layer);
            o.transform().setPosition(Vec3(p));
            auto& c = o.addComponent<CircleCollider>();
            c.radius = radius;
            c.trigger = true;
            return o;
        };
        for (Vec2 p : l.enemies) {
            Object& o = add(p, Layer::Enemy, kEnemyRadius);
            o.addComponent<Body>().kind = BodyKind::Kinematic;
            enemies.push_back(&o.addComponent<Enemy>());
        }
        for (Vec2 p : l.bullets) {
            Object& o = add(p, Layer::Player, kBulletRadius);
            auto& b = o.addComponent<Body>();
            b.kind = BodyKind::Kinematic;
            b.velocity = {0, kBulletSpeed};
            o.addComponent<Bullet>();
        }
        world.createObject("Lasers").addComponent<Lasers>().origins = l.castOrigins;
    }

    // Runs frames until one holds a physics step; returns that frame's time in seconds.
    double frameWithStep() {
        for (;;) {
            const int before = counter->steps;
            auto t0 = Clock::now();
            world.runFrame();
            auto t1 = Clock::now();
            if (counter->steps != before) return std::chrono::duration<double>(t1 - t0).count();
        }
    }
    long touching() const {
        long n = 0;
        for (auto* e : enemies)
            n += e->touching;
        return n;
    }
};

// --- the peer ---

class CountBegins : public b2ContactListener {
public:
    long begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

class AnyHit : public b2RayCastCallback {
public:
    bool hit = false;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        return fraction;  // keep looking for a closer one
    }
};

struct Box2DScene {
    static constexpr std::uint16_t kBullet = 0x0002, kEnemy = 0x0004;
    b2World world{b2Vec2(0, 0)};
    CountBegins listener;
    std::vector<b2Body*> bullets;
    std::vector<Vec2> castOrigins;

    explicit Box2DScene(const Layout& l) : castOrigins(l.castOrigins) {
        world.SetContactListener(&listener);
        auto add = [this](Vec2 p, b2BodyType type, float radius, std::uint16_t category, std::uint16_t mask) {
            b2BodyDef bd;
            bd.type = type;
            bd.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = radius;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.filter.categoryBits = category;
            fd.filter.maskBits = mask;
            body->CreateFixture(&fd);
            return body;
        };
        for (Vec2 p : l.enemies)
            add(p, b2_kinematicBody, kEnemyRadius, kEnemy, kBullet);
        // Sensors report only when one side is dynamic: the bullets are dynamic bodies in a world without
        // gravity.
        for (Vec2 p : l.bullets) {
            b2Body* b = add(p, b2_dynamicBody, kBulletRadius, kBullet, kEnemy);
            b->SetLinearVelocity(b2Vec2(0, kBulletSpeed));
            bullets.push_back(b);
        }
    }

    double step() {
        auto t0 = Clock::now();
        world.Step(0.02f, 8, 3);
        auto t1 = Clock::now();
        for (b2Body* b : bullets) {
            b2Vec2 p = b->GetPosition();
            if (p.y > kTop) b->SetTransform(b2Vec2(p.x, p.y - (kTop - kBottom)), 0);
        }
        return std::chrono::duration<double>(t1 - t0).count();
    }
    double casts() {
        auto t0 = Clock::now();
        int hits = 0;
        for (Vec2 o : castOrigins) {
            AnyHit cb;
            world.RayCast(&cb, b2Vec2(o.x, o.y), b2Vec2(o.x, o.y + kCastLength));
            hits += cb.hit;
        }
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(hits);
        return std::chrono::duration<double>(t1 - t0).count();
    }
};

struct Result {
    double engineUs, box2dUs, pairsPerStep, allocsPerFrame;
};
std::map<int, Result> results;

void BulletsThroughEnemies(benchmark::State& state) {
    log::setEcho(false);
    const int n = static_cast<int>(state.range(0));
    const Layout l = layout(n);

    EngineScene scene(l);
    for (int i = 0; i < 120; ++i)
        scene.world.runFrame();  // every bullet has crossed the view once: the arrays have their size
    int frames = 0;
    double engineTotal = 0;
    const std::uint64_t allocsBefore = bench::allocationCount();
    const std::uint64_t framesBefore = scene.world.time().frameCount();
    const int stepsBefore = scene.counter->steps;
    const long touchingBefore = scene.touching();
    for (auto _ : state) {
        double s = scene.frameWithStep();
        state.SetIterationTime(s);
        engineTotal += s;
        ++frames;
    }
    const double framesRun = static_cast<double>(scene.world.time().frameCount() - framesBefore);
    const double allocsPerFrame = static_cast<double>(bench::allocationCount() - allocsBefore) / framesRun;
    const double pairsPerStep =
        static_cast<double>(scene.touching() - touchingBefore) / (scene.counter->steps - stepsBefore);

    Box2DScene peer(l);
    for (int i = 0; i < 60; ++i)
        peer.step();
    const int peerSteps = n > 4000 ? 40 : 100;
    double stepTotal = 0, castTotal = 0;
    for (int i = 0; i < peerSteps; ++i) {
        stepTotal += peer.step();
        castTotal += peer.casts();
    }

    const double engineUs = engineTotal / frames * 1e6;
    const double stepUs = stepTotal / peerSteps * 1e6;
    results[n] = {engineUs, stepUs, pairsPerStep, allocsPerFrame};
    state.counters["engine_frame_us"] = engineUs;
    state.counters["box2d_step_us"] = stepUs;
    state.counters["box2d_casts_us"] = castTotal / peerSteps * 1e6;
    state.counters["ratio"] = stepUs / engineUs;
    state.counters["pairs_per_step"] = pairsPerStep;
    state.counters["allocs_per_frame"] = allocsPerFrame;
}
BENCHMARK(BulletsThroughEnemies)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (results.empty()) return 0;
    std::printf("\n%8s %16s %14s %8s %15s %17s\n", "bullets", "engine frame us", "box2d step us", "ratio",
                "pairs per step", "allocs per frame");
    for (const auto& [n, r] : results)
        std::printf("%8d %16.1f %14.1f %7.1fx %15.0f %17.2f\n", n, r.engineUs, r.box2dUs,
                    r.box2dUs / r.engineUs, r.pairsPerStep, r.allocsPerFrame);
    const auto& [fewest, first] = *results.begin();
    const auto& [most, last] = *results.rbegin();
    if (most > fewest)
        std::printf("the frame grows %.1fx for %.0fx the bullets (linear or better: at most %.0fx)\n",
                    last.engineUs / first.engineUs, static_cast<double>(most) / fewest,
                    static_cast<double>(most) / fewest);
    return 0;
}
