// End to end in the no-physics mode: a scene of the fixture game whose floor is a row of solid
// tiles; three actors of the hero type (physics mode 0 in the data, so mode 1 here) fall under the
// scene's gravity, land on the floor or on each other, and one passes through a region on its way
// down. Their positions are compared with a recorded trace (tests/fixtures/simple/fall-trace.txt;
// set ZENTREL_RECORD_TRACE=1 to write it anew).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../fixtures/FixtureLibrary.h"
#include "../io/FontTestBuilder.h"
#include "SimpleCollisionFixture.h"
#include "actors/Grid.h"
#include "core/utils/Utils.h"
#include "graphics/Layer.h"
#include "input/Input.h"
#include "io/Data.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"
#include "models/Font.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "motion/Actuate.h"
#include "platform/Clock.h"

using namespace zentrel;

namespace {

// 10 × 6 cells of 16 pixels; the bottom row is tile 5 of tileset 63, which has a collision shape.
const char* kScene =
    R"(<scene depth="1" width="160" height="96" tilew="16" tileh="16" gravx="0" gravy="40">)"
    R"(<actors>)"
    R"(<actor aid="1" x="16" y="40" z="1" a="0" group="4" id="30" c="false"/>)"
    R"(<actor aid="2" x="24" y="0" z="1" a="0" group="4" id="30" c="false"/>)"
    R"(<actor aid="3" x="100" y="0" z="1" a="0" group="4" id="30" c="false"/>)"
    R"(</actors><snippets/><joints/><regions/><terrainRegions/><terrain/><layers>)"
    R"(<layer id="4" name="Only" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL"/>)"
    R"(</layers><atlases retainAtlases="false" members=""/></scene>)";

std::string be32(int v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}
std::string be16(int v) {
    const auto u = static_cast<uint16_t>(v);
    return {static_cast<char>(u >> 8), static_cast<char>(u)};
}
std::string run(int flag, int tileset, int tile, int count) {
    return be16(flag) + be16(tileset) + be16(tile) + be16(count);
}

std::string tracePath() {
    return ZENTREL_FIXTURES "/simple/fall-trace.txt";
}

class GridEngine : public Engine {
public:
    using Engine::Engine;
    using Engine::mountCollisionGrid;
};

class SimpleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::reset();
        Input::resetState();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        Font::builder = &fonts;
        auto text = [](const std::string& id) {
            std::ifstream in(std::string(ZENTREL_FIXTURES "/game/") + id, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        auto replaced = [](std::string s, const std::string& from, const std::string& to) {
            const size_t at = s.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) s.replace(at, from.size(), to);
            return s;
        };
        // The hero type's group 0 meets the terrain and itself; its shown animation gets one box that
        // takes the actor's group.
        lib->overrides["assets/data/game.xml"] =
            replaced(text("assets/data/game.xml"), "<cgroups>",
                     R"(<cgroups><pair g1="0" g2="1"/><pair g1="0" g2="0"/>)");
        lib->overrides["assets/data/resources.xml"] = replaced(
            text("assets/data/resources.xml"), R"(durations="50"/>)",
            R"(durations="50"><poly id="0" gid="-1000" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1" fric="0" rest="0"/></anim>)");
        lib->overrides["assets/data/scene-24.xml"] = std::string(kScene);
        const std::string block = be32(4) + be32(0) + run(0, -1, -1, 50) + run(0, 63, 5, 10);
        lib->overrides["assets/data/scene-24.scn"] = be32(static_cast<int>(block.size())) + block;
        clock.install();
        Engine::stage = nullptr;
        Engine::paused = false;
        Engine::createFadeIn = [] { return nullptr; };
        savedMode = MyAssets::physicsMode;
        MyAssets::physicsMode = 1;
        engine = std::make_unique<GridEngine>(root, false);
        engine->begin(24);
    }
    void TearDown() override {
        engine.reset();
        MyAssets::physicsMode = savedMode;
        Engine::NO_PHYSICS = false;
        EngineConfig::NO_PHYSICS = false;
        motion::Actuate::reset();
        Engine::createFadeIn = nullptr;
        Font::builder = nullptr;
        Data::reset();
        Input::resetState();
        platform::Assets::reset();
    }
    void frame(int ms) {
        clock.advance(ms);
        engine->onUpdate();
    }

    platform::FakeClock clock{1000};
    platform::LogCapture log;
    fixtures::FixtureLibrary* lib = nullptr;
    TestFontBuilder fonts;
    platform::Sprite root;
    std::unique_ptr<GridEngine> engine;
    int savedMode = 0;
};

TEST_F(SimpleSceneTest, ActorsFallOntoTilesAndEachOtherAndThroughARegion) {
    ASSERT_TRUE(Engine::NO_PHYSICS);
    ASSERT_EQ(engine->world, nullptr);
    ASSERT_NE(engine->scene, nullptr);
    ASSERT_EQ(engine->scene->ID, 24);
    // The layer's grid: the bottom row solid, carried by a hidden terrain actor.
    auto* layer = dynamic_cast<Layer*>(engine->layers.get(4).get());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->tiles->grid, nullptr);
    const Grid& grid = *layer->tiles->grid;
    EXPECT_EQ(grid.columns, 10);
    EXPECT_EQ(grid.rows, 6);
    EXPECT_TRUE(grid.getTile(0, 5) && grid.getTile(9, 5));
    EXPECT_FALSE(grid.getTile(0, 4));
    Group* terrain = engine->getGroup(GameModel::TERRAIN_ID);
    ASSERT_NE(terrain, nullptr);
    ASSERT_EQ(terrain->list.size(), 1u);
    Actor* tiles = terrain->list[0];
    EXPECT_EQ(tiles->ID, Utils::INTEGER_MAX);
    EXPECT_EQ(tiles->name, "Terrain");
    EXPECT_EQ(tiles->_mask.get(), &grid);
    EXPECT_FALSE(tiles->visible);

    Actor* a = engine->getActor(1);
    Actor* b = engine->getActor(2);
    Actor* c = engine->getActor(3);
    ASSERT_TRUE(a && b && c);
    for (Actor* x : {a, b, c}) {
        EXPECT_EQ(x->physicsMode, 1);
        EXPECT_FALSE(x->body);
        EXPECT_EQ(x->cacheWidth, 32);
    }
    // A region box beside the floor where the third actor falls (the region's own class hooks
    // in through the same call).
    ActorArgs ra;
    ra.engine = engine.get();
    ra.ID = 500;
    ra.groupID = GameModel::REGION_ID;
    ra.physicsMode = 1;
    auto zone = std::make_shared<RecordingRegion>(ra);
    zone->isRegion = true;
    zone->cacheWidth = 40;
    zone->cacheHeight = 20;
    zone->resetReal(115, 50);  // (95, 40) to (135, 60)
    auto box = std::make_shared<Hitbox>(40, 20, 0, 0, false, GameModel::REGION_ID);
    zone->set_shape(box);
    zone->HITBOX = box;
    engine->getGroup(GameModel::REGION_ID)->addChild(zone.get());

    // The floor under a, and a under b, each seen from the actor that moved onto it: the
    // records of a pair are delivered by the actor whose move found them.
    int tileHits = 0, actorHits = 0;
    a->collisionListeners.add([&](Collision& e, auto&) {
        EXPECT_EQ(e.thisActor, a);
        EXPECT_TRUE(e.thisCollidedWithTile);
        EXPECT_TRUE(e.thisFromBottom);
        EXPECT_EQ(e.groupB, GameModel::TERRAIN_ID);
        ++tileHits;
    });
    ++a->collisionListenerCount;
    b->collisionListeners.add([&](Collision& e, auto&) {
        EXPECT_EQ(e.otherActor, a);
        EXPECT_FALSE(e.thisCollidedWithTile);
        EXPECT_TRUE(e.thisFromBottom);
        EXPECT_TRUE(e.otherFromTop);
        ++actorHits;
    });
    ++b->collisionListenerCount;

    std::ostringstream trace;
    frame(11);
    for (int step = 1; step <= 150; ++step) {
        frame(10);
        if (step % 10 == 0) {
            trace << step;
            for (Actor* x : {a, b, c}) trace << ' ' << x->realX << ' ' << x->realY << ' ' << x->ySpeed;
            trace << '\n';
        }
    }
    // Resting: a and c on the floor (its top at y = 80), b on a.
    EXPECT_EQ(a->getY(), 48);
    EXPECT_EQ(c->getY(), 48);
    EXPECT_EQ(b->getY(), 16);
    EXPECT_EQ(a->ySpeed, 0);
    EXPECT_GT(tileHits, 0);
    EXPECT_GT(actorHits, 0);
    ASSERT_FALSE(zone->entered.empty());
    for (Actor* in : zone->entered) EXPECT_EQ(in, c);

    if (std::getenv("ZENTREL_RECORD_TRACE")) {
        std::ofstream(tracePath()) << trace.str();
        GTEST_SKIP() << "trace recorded";
    }
    std::ifstream in(tracePath());
    ASSERT_TRUE(in) << tracePath();
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(trace.str(), recorded);
}

// A tile layer whose size disagrees with the scene's grid: logged, and the grid keeps the scene's
// size; tiles outside it do not collide and nothing is read or written outside the grid.
TEST_F(SimpleSceneTest, AGridThatDisagreesWithItsTileLayer) {
    Tile* solid = nullptr;
    auto* layer = dynamic_cast<Layer*>(engine->layers.get(4).get());
    ASSERT_NE(layer, nullptr);
    solid = layer->tiles->getTileAt(5, 0);
    ASSERT_NE(solid, nullptr);
    auto wide = std::make_shared<TileLayer>(9, 0, engine->scene, 12, 7);
    wide->setTileAt(6, 11, solid, false);
    wide->setTileAt(2, 3, solid, false);
    Layer odd(9, "Odd", 1, 1, 1, 1, std::nullopt, wide);
    log.clear();
    engine->mountCollisionGrid(odd);
    EXPECT_TRUE(
        log.contains("Scene 24, layer 9 (Odd): the collision grid of 10 x 6 cells does not match the tile "
                     "layer's 12 x 7"))
        << ::testing::PrintToString(log.texts());
    ASSERT_NE(wide->grid, nullptr);
    EXPECT_EQ(wide->grid->columns, 10);
    EXPECT_TRUE(wide->grid->getTile(3, 2));
    EXPECT_FALSE(wide->grid->getTile(11, 6));
}

// A box of the data larger than its animation's frame is cut to the frame, with a log line
// naming the actor's type, the animation and the box.
TEST_F(SimpleSceneTest, ABoxLargerThanItsFrameIsCut) {
    auto* sprite = dynamic_cast<zentrel::Sprite*>(Data::get().findResource(1));
    ASSERT_NE(sprite, nullptr);
    Animation* walk = sprite->animations.find(1)->get();
    ASSERT_NE(walk, nullptr);
    HitboxDef big;
    big.width = 40;
    big.height = 50;
    big.x = -4;
    big.groupID = GameModel::INHERIT_ID;
    walk->simpleShapes.set(0, big);
    log.clear();
    Actor* actor = engine->createActorOfType(dynamic_cast<ActorType*>(Data::get().findResource(30)), 0, 0, 4);
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(
        log.contains("animation \"Walk\": collision box 0 (-4, 0, 40 x 50) reaches outside its 32 x 32 "
                     "frame; cut to the frame"))
        << ::testing::PrintToString(log.texts());
    auto* list = dynamic_cast<Masklist*>(actor->_mask.get());
    ASSERT_NE(list, nullptr);
    auto* box = dynamic_cast<Hitbox*>(list->getMask(0).get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::tuple(box->_x, box->_y, box->_width, box->_height), std::tuple(0, 0, 32, 32));
}

}  // namespace
