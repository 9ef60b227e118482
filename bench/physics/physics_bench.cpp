// One frame of the stress scene, as the game's loop runs it (physics step, contacts delivered, frame steps):
// bullets flying up through a formation of 200 enemies that fills the view, with trigger contacts, and a row
// of 200 ray casts up into the formation, filtered to enemies. Spread, a bullet touches about one enemy at a
// time; packed, the enemies are larger and overlap their neighbours, so a bullet touches two or three.
//
// In the same run, two peers with the same shapes: a plain Box2D 2.4 world with them as sensors (bullets
// masked from bullets, continuous collision off as the engine has none, the casts filtered to enemies), and
// Box2D's dynamic tree alone, holding the enemies, queried with each bullet and each cast, with an exact test
// of each candidate and no contact events.
//
// Prints, per case, the medians over the repetitions: the engine's frame (one that holds a physics step),
// Box2D's step with its casts, the tree's queries, the ratios, the overlapping pairs per step and the heap
// allocations per frame; then how the frame grows from the fewest bullets to the most.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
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
// The enemies sit 0.56 apart across and 0.5 apart up the view: spread they keep clear of each other, packed
// each overlaps its neighbours.
constexpr float kSpreadEnemyRadius = 0.2f, kPackedEnemyRadius = 0.35f;
constexpr int kColumns = 10, kRows = 20, kCasts = 200;
constexpr float kCastLength = 20.0f;
constexpr int kRepetitions = 5;

struct Layout {
    std::vector<Vec2> bullets, enemies, castOrigins;
    float enemyRadius = kSpreadEnemyRadius;
};

Layout layout(int bullets, bool packed) {
    Layout l;
    l.enemyRadius = packed ? kPackedEnemyRadius : kSpreadEnemyRadius;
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
            Object& o = add(p, Layer::Enemy, l.enemyRadius);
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

// The closest enemy along the ray; bullets are passed over, as the engine's cast masks them out.
class ClosestEnemy : public b2RayCastCallback {
public:
    explicit ClosestEnemy(std::uint16_t enemies) : enemies_(enemies) {}
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!(f->GetFilterData().categoryBits & enemies_)) return -1;  // not an enemy: go on as if not there
        hit = true;
        return fraction;  // keep looking for a closer one
    }

private:
    std::uint16_t enemies_;
};

struct Box2DScene {
    static constexpr std::uint16_t kBullet = 0x0002, kEnemy = 0x0004;
    b2World world{b2Vec2(0, 0)};
    CountBegins listener;
    std::vector<b2Body*> bullets;
    std::vector<Vec2> castOrigins;

    explicit Box2DScene(const Layout& l) : castOrigins(l.castOrigins) {
        world.SetContactListener(&listener);
        world.SetContinuousPhysics(false);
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
            add(p, b2_kinematicBody, l.enemyRadius, kEnemy, kBullet);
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
            ClosestEnemy cb(kEnemy);
            world.RayCast(&cb, b2Vec2(o.x, o.y), b2Vec2(o.x, o.y + kCastLength));
            hits += cb.hit;
        }
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(hits);
        return std::chrono::duration<double>(t1 - t0).count();
    }
};

// Box2D's dynamic tree alone: the enemies in the tree; each step moves the bullets, queries the tree with
// each one's bounds and tests each candidate exactly, then casts the rays through it. No pairs are kept and
// no events sent: this is the broad phase and the exact tests only.
struct TreeScene {
    b2DynamicTree tree;
    std::vector<b2Vec2> enemies, bullets;
    std::vector<Vec2> castOrigins;
    float enemyRadius;
    long overlaps = 0;

    explicit TreeScene(const Layout& l) : castOrigins(l.castOrigins), enemyRadius(l.enemyRadius) {
        for (Vec2 p : l.enemies) {
            enemies.emplace_back(p.x, p.y);
            b2AABB box;
            box.lowerBound.Set(p.x - enemyRadius, p.y - enemyRadius);
            box.upperBound.Set(p.x + enemyRadius, p.y + enemyRadius);
            tree.CreateProxy(box, nullptr);
        }
        for (Vec2 p : l.bullets)
            bullets.emplace_back(p.x, p.y);
    }

    struct Query {
        const TreeScene* scene;
        b2Vec2 at;
        long found = 0;
        bool QueryCallback(int32 id) {
            const b2Vec2 d = scene->enemies[static_cast<std::size_t>(id)] - at;
            const float r = scene->enemyRadius + kBulletRadius;
            found += b2Dot(d, d) <= r * r;
            return true;
        }
    };
    struct Cast {
        const TreeScene* scene;
        bool hit = false;
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            // The exact circle test: the fraction of the segment where the ray enters the enemy.
            const b2Vec2 c = scene->enemies[static_cast<std::size_t>(id)];
            const b2Vec2 d = in.p2 - in.p1, m = in.p1 - c;
            const float a = b2Dot(d, d), b = b2Dot(m, d),
                        k = b2Dot(m, m) - scene->enemyRadius * scene->enemyRadius;
            const float disc = b * b - a * k;
            if (disc < 0) return in.maxFraction;
            const float t = (-b - std::sqrt(disc)) / a;
            if (t < 0 || t > in.maxFraction) return in.maxFraction;
            hit = true;
            return t;  // clip the ray: only a closer enemy can follow
        }
    };

    double step() {
        auto t0 = Clock::now();
        const float dy = kBulletSpeed * 0.02f;
        for (b2Vec2& b : bullets) {
            b.y += dy;
            if (b.y > kTop) b.y -= kTop - kBottom;
            Query q{this, b};
            b2AABB box;
            box.lowerBound.Set(b.x - kBulletRadius, b.y - kBulletRadius);
            box.upperBound.Set(b.x + kBulletRadius, b.y + kBulletRadius);
            tree.Query(&q, box);
            overlaps += q.found;
        }
        int hits = 0;
        for (Vec2 o : castOrigins) {
            Cast c{this};
            b2RayCastInput in;
            in.p1.Set(o.x, o.y);
            in.p2.Set(o.x, o.y + kCastLength);
            in.maxFraction = 1;
            tree.RayCast(&c, in);
            hits += c.hit;
        }
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(hits);
        return std::chrono::duration<double>(t1 - t0).count();
    }
};

struct Result {
    double engineUs, box2dUs, treeUs, pairsPerStep, allocsPerFrame;
};
// Per case (bullets, packed): one result for each repetition.
std::map<std::pair<int, bool>, std::vector<Result>> results;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Result medianOf(const std::vector<Result>& rs) {
    auto of = [&](double Result::*f) {
        std::vector<double> v;
        for (const Result& r : rs)
            v.push_back(r.*f);
        return median(v);
    };
    return {of(&Result::engineUs), of(&Result::box2dUs), of(&Result::treeUs), of(&Result::pairsPerStep),
            of(&Result::allocsPerFrame)};
}

void BulletsThroughEnemies(benchmark::State& state) {
    log::setEcho(false);
    const int n = static_cast<int>(state.range(0));
    const bool packed = state.range(1) != 0;
    const Layout l = layout(n, packed);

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

    const int peerSteps = n > 4000 ? 30 : 100;
    Box2DScene peer(l);
    for (int i = 0; i < 60; ++i)
        peer.step();
    double peerTotal = 0;
    for (int i = 0; i < peerSteps; ++i)
        peerTotal += peer.step() + peer.casts();

    TreeScene tree(l);
    for (int i = 0; i < 60; ++i)
        tree.step();
    double treeTotal = 0;
    for (int i = 0; i < peerSteps; ++i)
        treeTotal += tree.step();

    Result r{engineTotal / frames * 1e6, peerTotal / peerSteps * 1e6, treeTotal / peerSteps * 1e6,
             pairsPerStep, allocsPerFrame};
    results[{n, packed}].push_back(r);
    state.counters["engine_frame_us"] = r.engineUs;
    state.counters["box2d_step_and_casts_us"] = r.box2dUs;
    state.counters["box2d_tree_us"] = r.treeUs;
    state.counters["pairs_per_step"] = pairsPerStep;
    state.counters["allocs_per_frame"] = allocsPerFrame;
}
BENCHMARK(BulletsThroughEnemies)
    ->ArgNames({"bullets", "packed"})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({2000, 0})
    ->Args({4000, 0})
    ->Args({8000, 0})
    ->Args({2000, 1})
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (results.empty()) return 0;
    std::printf(
        "\nMedians of %d repetitions. Goal: a frame at 2,000 bullets within 300 us, spread or packed.\n",
        kRepetitions);
    std::printf("%8s %7s %16s %20s %8s %14s %8s %15s %17s\n", "bullets", "block", "engine frame us",
                "box2d step+casts us", "ratio", "box2d tree us", "ratio", "pairs per step",
                "allocs per frame");
    for (const auto& [key, rs] : results) {
        const Result r = medianOf(rs);
        std::printf("%8d %7s %16.1f %20.1f %7.1fx %14.1f %7.1fx %15.0f %17.2f\n", key.first,
                    key.second ? "packed" : "spread", r.engineUs, r.box2dUs, r.box2dUs / r.engineUs, r.treeUs,
                    r.treeUs / r.engineUs, r.pairsPerStep, r.allocsPerFrame);
    }
    // Growth over the spread cases.
    std::vector<std::pair<int, Result>> spread;
    for (const auto& [key, rs] : results)
        if (!key.second) spread.emplace_back(key.first, medianOf(rs));
    if (spread.size() >= 2) {
        const auto& [fewest, first] = spread.front();
        const auto& [most, last] = spread.back();
        std::printf(
            "the frame grows %.1fx for %.0fx the bullets (goal: no worse than linear, at most %.0fx)\n",
            last.engineUs / first.engineUs, static_cast<double>(most) / fewest,
            static_cast<double>(most) / fewest);
    }
    return 0;
}
