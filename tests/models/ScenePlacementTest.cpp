/*
 * Checks the records that describe what is placed in a scene, mostly by constructing them with
 * distinct numbers so that a swapped argument shows up. Shapes, wireframes and grid sizes need no
 * game data; the actor instance test loads it through its fixture first, because the constructor
 * looks the actor type up there.
 */
#include <gtest/gtest.h>

#include "../io/DataFixture.h"
#include "models/ActorInstance.h"
#include "models/DeferredActor.h"
#include "models/RegionDef.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "models/TerrainDef.h"
#include "models/Wireframe.h"

using namespace zentrel;

TEST(ScenePlacementRecords, ShapeIsTheFirstOfTheListOrNone) {
    // With no shapes the variant holds its empty alternative, so code reading the shape has to
    // test for that before calling std::get.
    RegionDef empty({}, 3, "r", 1, 2);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(empty.shape));
    EXPECT_EQ(empty.shapeID, 0);
    EXPECT_FALSE(empty.simpleBounds.has_value());

    CircleDef c;
    c.radius = 2;
    TerrainDef t({c, PolygonDef{}}, 4, "t", 1, 2);
    EXPECT_EQ(std::get<CircleDef>(t.shape).radius, 2);
    // Only the circle becomes the shape, but the full list, polygon included, is kept beside it.
    EXPECT_EQ(t.shapes.size(), 2u);
    EXPECT_EQ(t.groupID, 0);
    EXPECT_EQ(t.fillColor, 0);

    // The sizes come before the shapes in the argument list.
    Wireframe w(1, 2, 3, 4, {EdgeDef{}});
    EXPECT_EQ(w.width, 3);
    EXPECT_EQ(w.height, 4);
    EXPECT_EQ(w.shape.size(), 1u);
    EXPECT_FALSE(w.shape2.has_value());
}

TEST(ScenePlacementRecords, SceneGridSizeNeverDividesByZero) {
    Scene s(1, "s");
    struct Case {
        int w, h, tw, th, cols, rows;
    };
    // Partial tiles are dropped: 650 / 32 gives 20 and 10 / 16 gives 0. A zero tile size, a
    // negative scene size or a negative tile size gives 0 instead of a division fault or a
    // negative count.
    for (const Case& c : std::vector<Case>{{640, 480, 32, 32, 20, 15},
                                           {650, 490, 32, 32, 20, 15},
                                           {10, 48, 16, 16, 0, 3},
                                           {64, 48, 0, 16, 0, 3},
                                           {-64, 48, 16, -16, 0, 0}}) {
        s.sceneWidth = c.w;
        s.sceneHeight = c.h;
        s.tileWidth = c.tw;
        s.tileHeight = c.th;
        EXPECT_EQ(s.numCols(), c.cols) << c.w << "/" << c.tw;
        EXPECT_EQ(s.numRows(), c.rows) << c.h << "/" << c.th;
    }
}

TEST(ScenePlacementRecords, SceneLoadBeforeTheGameDataIsRefused) {
    platform::LogCapture log;
    Scene s(7, "s");
    // This test does not use the data fixture and loads nothing, so load reports failure through
    // its result and the log.
    EXPECT_FALSE(s.load());
    EXPECT_TRUE(log.contains("Scene 7 cannot be loaded before the game data"));
}

// The actor type is resolved from the loaded game data; other values are kept as given.
TEST_F(DataFixture, ActorInstanceResolvesItsActorType) {
    // This must come before the first ActorInstance, since the type is looked up during
    // construction.
    load();
    ActorInstance hero(5, 1, 2, 1.5, 1, 3, 45, 9, 30, std::nullopt, false);
    ASSERT_NE(hero.actorType, nullptr);
    EXPECT_EQ(hero.actorType->name, "Hero");
    EXPECT_EQ(hero.groupID, 9);  // the scene reader, not the record, applies the type's group

    ActorInstance::BehaviorValues values;
    values.set("7", BehaviorInstance(7, {}));
    ActorInstance unknown(6, 10, 20, 2, 3, 1, 0, 4, 77, std::move(values), true);
    // An id that matches nothing leaves a null type and the record is still built, so users of the
    // record must check the pointer.
    EXPECT_EQ(unknown.actorType, nullptr);
    EXPECT_EQ(unknown.x, 10);
    EXPECT_EQ(unknown.scaleY, 3);
    EXPECT_TRUE(unknown.isCustomized);
    ASSERT_TRUE(unknown.behaviorValues.has_value());
    // The values were moved into the record, so they are counted there and not in the local table.
    EXPECT_EQ(unknown.behaviorValues->size(), 1u);

    // A resource that is not an actor type resolves to none.
    EXPECT_EQ(ActorInstance(7, 0, 0, 1, 1, 0, 0, 0, 63, std::nullopt, false).actorType, nullptr);

    DeferredActor later(hero.actorType, 1.5, 2.5, 1);
    // The deferred actor holds the same type pointer as the instance, not a copy of the type.
    EXPECT_EQ(later.type, hero.actorType);
    EXPECT_EQ(later.layer, 1);
}
