// The fixture scene of tests/fixtures/regions loaded from its XML and run on the fake clock: its
// regions and terrain regions as the scene places them, a falling box reported entering and
// leaving the region it passes through, and bad regions and outlines left out of a scene that
// still loads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsSceneFixture.h"
#include "actors/Region.h"
#include "actors/Terrain.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sprite.h"

using namespace zentrel;

namespace {

using physicsscene::fixtureText;
using physicsscene::inserted;

class SceneRegionsTest : public physicsscene::PhysicsSceneFixture {
protected:
    SceneRegionsTest() : PhysicsSceneFixture("regions/scene-24.xml") {}
};

TEST_F(SceneRegionsTest, RegionsAndTerrainStandWhereTheSceneSays) {
    start();
    struct Case {
        int id;
        const char* name;
        double x, y, w, h;
        bool circle;
    };
    for (Case c : {Case{3, "Gate", 60, 150, 100, 60, false}, Case{5, "Pool", 400, 100, 40, 40, true},
                   Case{8, "Cave", 600, 100, 40, 20, false}}) {
        SCOPED_TRACE(c.name);
        Region* r = engine->getRegion(c.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(r->ID, c.id);
        EXPECT_EQ(r->getX(), c.x);
        EXPECT_EQ(r->getY(), c.y);
        EXPECT_EQ(r->getWidth(), c.w);
        EXPECT_EQ(r->getHeight(), c.h);
        EXPECT_EQ(r->isCircle, c.circle);
    }
    EXPECT_EQ(engine->getRegions().size(), 3);
    EXPECT_EQ(engine->nextRegionID(), 9);
    Terrain* floor = engine->getTerrainRegion(2);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->name, "Floor");
    EXPECT_EQ(floor->getX(), 0);
    EXPECT_EQ(floor->getY(), 400);
    EXPECT_EQ(floor->getWidth(), 864);
    EXPECT_EQ(floor->getFillColor(), 0x5A3C1E);
    EXPECT_EQ(floor->getGroupID(), 1);
    Terrain* rock = engine->getTerrainRegion(4);
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->isCircle);
    EXPECT_EQ(rock->getWidth(), 20);
    EXPECT_EQ(engine->getTerrainRegions().size(), 2u);
    EXPECT_EQ(engine->nextTerrainRegionID(), 5);
}

// The box falls through "Gate" onto "Floor": one entry, one exit, reported by the step.
TEST_F(SceneRegionsTest, AFallingBoxEntersAndLeavesTheGateOnce) {
    start();
    Region* gate = engine->getRegion(3);
    ASSERT_NE(gate, nullptr);
    std::vector<std::string> reports;
    gate->whenActorEntersListeners.add([&](Actor* a, auto&) { reports.push_back("in:" + a->name); });
    gate->whenActorExitsListeners.add([&](Actor* a, auto&) { reports.push_back("out:" + a->name); });
    auto* type = dynamic_cast<ActorType*>(Data::get().findResource(31));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(engine->getActorsOfType(type).size(), 1u);
    Actor* box = engine->getActorsOfType(type).front();
    box->name = "box";
    int insideSteps = 0;
    for (int i = 0; i < 400; ++i) {
        frame();
        if (engine->isInRegion(box, gate)) ++insideSteps;
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"in:box", "out:box"}));
    EXPECT_GT(insideSteps, 5);
    EXPECT_FALSE(engine->isInRegion(box, gate));
    // At rest on the floor, above the outline.
    EXPECT_NEAR(box->getY(false) + 16, 400, 1);
}

// Regions of no or negative size and outlines of fewer than three points are left out with a
// line naming the scene file and the item; everything else loads.
TEST_F(SceneRegionsTest, BadRegionsAndOutlinesAreLeftOut) {
    std::string xml = fixtureText("regions/scene-24.xml");
    xml = inserted(xml, "  </regions>",
                   R"(    <region type="box" id="11" name="Flat" x="0" y="0" w="40" h="0"/>)"
                   "\n"
                   R"(    <region type="box" id="12" name="Inside out" x="0" y="0" w="-40" h="-20"/>)"
                   "\n"
                   R"(    <region type="circle" id="13" name="Dot" x="0" y="0" rad="0"/>)"
                   "\n");
    xml = inserted(
        xml, "  </terrainRegions>",
        R"(    <terrain type="box" id="14" name="Sliver" group="1" x="0" y="0" r="0" g="0" b="0" w="0" h="10"/>)"
        "\n");
    xml = inserted(xml, "  </terrain>",
                   R"(    <outline x="10" y="10" pts="2,0,0,50,0"/>)"
                   "\n");
    lib->overrides["assets/data/scene-24.xml"] = xml;
    start();
    for (int id : {11, 12, 13}) EXPECT_EQ(engine->getRegion(id), nullptr) << id;
    EXPECT_EQ(engine->getTerrainRegion(14), nullptr);
    EXPECT_NE(engine->getRegion(3), nullptr);
    EXPECT_NE(engine->getTerrainRegion(2), nullptr);
    ASSERT_EQ(engine->scene->wireframes.size(), 1u);
    for (const char* line : {"scene-24.xml line 14: region 11 \"Flat\" has no size (0); left out",
                             "scene-24.xml line 15: region 12 \"Inside out\" has no size (-40); left out",
                             "scene-24.xml line 16: region 13 \"Dot\" has no size (0); left out",
                             "terrain region 14 \"Sliver\" has no size (0); left out",
                             "terrain outline 1 at (10, 10) has fewer than 3 points; left out"})
        EXPECT_TRUE(log.contains(line)) << line;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(engine->scene->ID, 24);
}

}  // namespace
