#pragma once
// The divers 37 and 39_40: each attack is a coin toss between five passes of single shots along their muzzle
// points, the glow flashing around every shot, and three seconds of their laser beam, which turns with the
// diver as it faces the ship. 37 takes pooled bullets, 39_40 makes its own from a template.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "game/squadrons/EnemyVerticalType_10/VerticalDiver.h"

namespace game {

class OptionDiver : public VerticalDiver {
public:
    engine::Ref<engine::Object> effectSpawnLaser;  // the muzzle glow child
    engine::Ref<engine::Object> laser;             // the laser beam child

    void start() override;
    engine::Routine ChangeOptions();
    engine::Routine BulletSpawn();
    engine::Routine LaserActive();

protected:
    explicit OptionDiver(const char* bulletRoutine)
        : VerticalDiver({.next = "ChangeOptions"}), bulletRoutine_(bulletRoutine) {}
    template <class T>
    static void describeOptions(engine::Describe<T>& d, const char* suffix);

    // Shot j of a pass, from point j.
    virtual void fire(const engine::Object& point) = 0;

private:
    const char* bulletRoutine_;
};

class Enemy_37_Vertical_Type10 final : public OptionDiver {
public:
    Enemy_37_Vertical_Type10() : OptionDiver("BulletSpawn_37") {}
    static void describe(engine::Describe<Enemy_37_Vertical_Type10>& d);

private:
    void fire(const engine::Object& point) override;
};

class Enemy_39_40_Vertical_Type10 final : public OptionDiver {
public:
    engine::TemplateRef bullet_39_40;

    Enemy_39_40_Vertical_Type10() : OptionDiver("BulletSpawn_39_40") {}
    static void describe(engine::Describe<Enemy_39_40_Vertical_Type10>& d);

private:
    void fire(const engine::Object& point) override;
};

}  // namespace game
