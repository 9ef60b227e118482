#pragma once
// The still shooters that aim: on a steady period, drawn once, each muzzle fires one bullet from its
// template at where the ship is. EnemyShout has two muzzles and knows the ship only by its object's name
// "Player"; EnemySingleShoot has one and finds the ship by its tag.

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class AimedShooter : public engine::Component {
public:
    engine::TemplateRef EnemyBullet;
    float shot = 0;          // the firing period, drawn when the shooter is made
    float invokeRepeat = 0;  // the delay before the first shot, drawn then too
    engine::Vec2 shotRange;  // x lowest, y highest, seconds
    engine::Vec2 invokeRepeatRange;

    void onCreate() override;
    void start() override;

    void FireEnemyBullet();

protected:
    enum class ShipBy { Name, Tag };
    using Muzzles = std::array<const engine::Ref<engine::Object>*, 2>;  // unused entries null

    explicit AimedShooter(ShipBy by) : shipBy_(by) {}

    template <class T>
    static void describeShooter(engine::Describe<T>& d);

    virtual Muzzles muzzles() const = 0;

private:
    engine::Object* ship() const;

    ShipBy shipBy_;
};

class EnemyShout final : public AimedShooter {
public:
    engine::Ref<engine::Object> PointSpawnBullet1, PointSpawnBullet2;

    EnemyShout() : AimedShooter(ShipBy::Name) {}
    static void describe(engine::Describe<EnemyShout>& d);

protected:
    Muzzles muzzles() const override { return {&PointSpawnBullet1, &PointSpawnBullet2}; }
};

class EnemySingleShoot final : public AimedShooter {
public:
    engine::Ref<engine::Object> PointSpawnBullet;

    EnemySingleShoot() : AimedShooter(ShipBy::Tag) {}
    static void describe(engine::Describe<EnemySingleShoot>& d);

protected:
    Muzzles muzzles() const override { return {&PointSpawnBullet, nullptr}; }
};

}  // namespace game
