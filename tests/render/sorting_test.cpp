// The drawing order: sorting layer, then order within it, then the farther z, then the one listed first.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/render/line.h"
#include "tests/render/render_fixture.h"

using namespace engine;
using namespace engine::render;

namespace {

class SortingTest : public test::RenderTest {
protected:
    // The order is asked for anew with each call, so a test can change something and compare
    // again. Objects are told apart by name, so names must differ within a test.
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (const Drawable* d : renderSystem().sortedDrawables())
            names.push_back(d->object().name().str());
        return names;
    }
};

TEST_F(SortingTest, LayersComeFirstThenOrderThenDistanceThenTheFirstListed) {
    struct Entry {
        const char* name;
        SortingLayer layer;
        std::int32_t order;
        float z;
    };
    // The entries are not listed in the expected order, so the sort has work to do. The extreme
    // orders sit in the outer layers: INT_MIN in front and INT_MAX at the back show that the layer
    // always counts before the order.
    const Entry entries[] = {
        {"top", SortingLayer::Foreground, INT_MIN, 0},
        {"sky", SortingLayer::Background, INT_MAX, 0},  // a high order never lifts it out of its layer
        {"hull", SortingLayer::Default, 2, 0},
        {"bulletNew", SortingLayer::Default, 31999, 0},
        {"bulletOld", SortingLayer::Default, 31990, 0},
        {"near", SortingLayer::Default, -5, 0},
        {"far", SortingLayer::Default, -5, 10},  // same layer and order: the farther one first
        {"firstTwin", SortingLayer::Meddlground, 0, 0},
        {"secondTwin", SortingLayer::Meddlground, 0, 0},  // all equal: the one listed first
    };
    for (const Entry& e : entries) {
        Sprite& s = sprite(e.name, "dot", {0, 0, e.z});
        // Layer and order are set after the sprite was added, so the sort has to use their present
        // values and not those at the time of adding.
        s.sortingLayer = e.layer;
        s.order = e.order;
    }
    // Within the Default layer the orders run -5, -5, 2, 31990, 31999. The two at -5 are settled
    // by z, with 10 drawn before 0. The twins are equal in everything and keep the order in which
    // they were added.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"sky", "firstTwin", "secondTwin", "far", "near", "hull",
                                                 "bulletOld", "bulletNew", "top"}));
}

TEST_F(SortingTest, OnlyEnabledDrawablesOnActiveObjectsAreDrawnAndOneSwitchedBackOnComesLast) {
    Sprite& a = sprite("a", "dot");
    Sprite& b = sprite("b", "dot");
    Object& beam = h.make("beam");
    // A line is drawn through the same list as the sprites and takes its place among them, even
    // without any points set.
    beam.addComponent<Line>();
    sprite("c", "dot");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a", "b", "beam", "c"}));

    a.setEnabled(false);
    b.object().setActive(false);
    h.world().destroy(beam);
    // A frame runs so that the destroyed line is gone before the list is read.
    h.frames(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"c"}));

    // The sprites are equal in layer, order and z, so the place in the list decides. "b" is
    // switched on before "a" and therefore comes first, though "a" was made earlier.
    b.object().setActive(true);
    a.setEnabled(true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(SortingTest, AnInstantiatedCopyIsListedOnItsOwnAndTheTemplateNever) {
    h.world().content().addTemplate("Shot", R"({"name": "Shot", "components": [
        {"component": "Sprite", "fields": {"sprite": "dot", "order": 7}}]})");
    TemplateRef shot = h.world().findTemplate("Shot");
    // Reading a template builds something to copy from, but nothing of it may reach the list of
    // things to draw.
    EXPECT_EQ(renderSystem().drawableCount(), 0u);
    Object* one = h.world().instantiate(shot);
    Object* two = h.world().instantiate(shot);
    // Both are checked here because the lines below go through the pointers.
    ASSERT_TRUE(one && two);
    EXPECT_EQ(renderSystem().drawableCount(), 2u);
    // The copies have the same layer, order and z, so the first one made is drawn first. They come
    // from one template, so the handle id is used to tell them apart.
    EXPECT_EQ(renderSystem().sortedDrawables()[0]->object().handleId(), one->handleId());
}

}  // namespace
