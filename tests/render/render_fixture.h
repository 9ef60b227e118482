#pragma once
// A world with rendering and animation installed and a small sprite table made in code, so that the tests do
// not depend on the game's own pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/install.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_table.h"
#include "tests/support/harness.h"

namespace test {

inline std::shared_ptr<engine::render::SpriteTable> testSprites() {
    using namespace engine::render;
    auto table = std::make_shared<SpriteTable>();
    auto add = [&](const char* name, Shape shape, engine::Vec2 size) {
        SpriteDef d;
        d.name = engine::Name(name);
        d.shape = shape;
        d.size = size;
        table->add(d);
    };
    add("block", Shape::Box, {1, 2});
    add("dot", Shape::Circle, {0.5f, 0.5f});
    add("wide", Shape::Box, {3, 1});
    return table;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        engine::render::install(h.world());
        engine::render::SpriteTable::use(h.world(), testSprites());
    }

    // Some log line holds this text.
    bool logged(const std::string& part) {
        for (const auto& l : h.log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string lastLine() { return h.log().lines().empty() ? "" : h.log().lines().back().text; }

    engine::render::RenderSystem& renderSystem() { return *engine::render::RenderSystem::of(h.world()); }

    engine::render::Sprite& sprite(const std::string& name, const char* picture, engine::Vec3 at = {},
                                   engine::Object* parent = nullptr) {
        engine::Object& o = h.make(name, parent);
        o.transform().setPosition(at);
        auto& s = o.addComponent<engine::render::Sprite>();
        EXPECT_TRUE(s.setSprite(picture));
        return s;
    }

    Harness h;
};

}  // namespace test
