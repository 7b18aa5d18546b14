// The engine's layer stack on scenes loaded through the real scene reader: order inversion, the
// interactive layer positions, lookups, inserting, removing and reordering layers, and actors
// moved between layers.

#include <optional>

#include "EngineFixture.h"
#include "SwitchFixture.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/Layer.h"
#include "graphics/RegularLayer.h"

using namespace zentrel;

namespace {

using switchtest::LayerSpec;

class SceneLayersTest : public switchtest::SwitchTest {
protected:
    // Layer ids of the scene layer container's children, back to front.
    std::vector<int> stack() const {
        std::vector<int> ids;
        for (int i = 0; i < engine->master->numChildren(); ++i) {
            auto* l = dynamic_cast<RegularLayer*>(engine->master->getChildAt(i));
            ids.push_back(l ? l->ID : -100);
        }
        return ids;
    }
    // Layer ids by draw position.
    std::vector<std::pair<int, int>> drawn() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& [d, l] : engine->layersToDraw) out.emplace_back(d, l->ID);
        return out;
    }
    Layer* layer(int id) { return dynamic_cast<Layer*>(engine->getLayer(0, std::to_string(id))); }
    platform::DisplayObjectContainer* containerOf(enginetest::TestActor& a) { return a.sprite->parent(); }
    int countLines(const std::string& text) const {
        int n = 0;
        for (const std::string& t : log.texts()) n += t == text;
        return n;
    }
};

}  // namespace

// Scene 10: Ground (order 1), Front (0), the background Sky (2), Empty (3).
TEST_F(SceneLayersTest, TheFixtureSceneIsStackedFromTheBack) {
    EXPECT_EQ(stack(), (std::vector<int>{7, 3, 1, 2}));
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 7}, {1, 3}, {2, 1}, {3, 2}}));
    EXPECT_EQ(engine->getOrderOfLayer(1, "Front"), 3);
    EXPECT_EQ(engine->getOrderOfLayer(1, "Sky"), 1);
    EXPECT_EQ(engine->getTopLayer(), 2);
    EXPECT_EQ(engine->getMiddleLayer(), 1);
    EXPECT_EQ(engine->getBottomLayer(), 7);
    EXPECT_EQ(engine->interactiveLayers.size(), 3u);
    EXPECT_EQ(engine->backgroundLayers.size(), 1u);
    EXPECT_EQ(engine->defaultGroup, layer(2)->actorContainer);
    EXPECT_EQ(engine->actorsPerLayer.at(1), layer(1)->actorContainer);
    EXPECT_EQ(engine->getNumberOfLayers(), 4);
    EXPECT_EQ(engine->getNextLayerID(), 8);
}

// A tile layer, a background and a tile layer with the scene orders 0, 1, 2.
TEST_F(SceneLayersTest, OrdersAreTurnedRound) {
    loadLayers({{5, "first", 0}, {6, "sky", 1, true}, {9, "last", 2}});
    EXPECT_EQ(stack(), (std::vector<int>{9, 6, 5}));
    EXPECT_EQ(engine->getOrderOfLayer(0, "5"), 2);
    EXPECT_EQ(engine->getOrderOfLayer(0, "6"), 1);
    EXPECT_EQ(engine->getOrderOfLayer(0, "9"), 0);
    EXPECT_EQ(engine->getTopLayer(), 5);
    EXPECT_EQ(engine->getBottomLayer(), 9);

    // A gap in the orders is skipped.
    loadLayers({{1, "a", 0}, {2, "b", 1}, {3, "c", 3}});
    EXPECT_EQ(stack(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 3}, {2, 2}, {3, 1}}));
}

// The middle interactive layer counted from the back: 1 layer: it; 2: the front one; 3: the
// second from the back; 4: the third.
TEST_F(SceneLayersTest, TheMiddleLayerForOneToFourLayers) {
    struct Case {
        int count;
        int middleOrder;  // the scene order of the middle layer
    };
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}}) {
        SCOPED_TRACE(c.count);
        std::vector<LayerSpec> specs;
        for (int order = 0; order < c.count; ++order)
            specs.push_back({10 + order, "L" + std::to_string(order), order});
        loadLayers(specs);
        EXPECT_EQ(engine->getTopLayer(), 10);
        EXPECT_EQ(engine->getBottomLayer(), 10 + c.count - 1);
        EXPECT_EQ(engine->getMiddleLayer(), 10 + c.middleOrder);
    }
}

TEST_F(SceneLayersTest, LookupsAndScrollFactors) {
    loadLayers({{0, "zero", 2}, {3, "three", 1}, {7, "seven", 0, true}});
    EXPECT_EQ(engine->getLayer(0, "3")->layerName, "three");
    EXPECT_EQ(engine->getLayer(0, "east")->layerName, "zero");  // not a number: id 0
    EXPECT_EQ(engine->getLayer(1, "seven")->ID, 7);
    EXPECT_EQ(engine->getLayer(1, "nine"), nullptr);
    EXPECT_EQ(engine->getLayer(0, "9"), nullptr);
    EXPECT_EQ(engine->getNextLayerID(), 8);
    EXPECT_EQ(engine->getOrderOfLayer(1, "nine"), -1);

    engine->setScrollFactor(3, 0.5);
    EXPECT_EQ(layer(3)->scrollFactorX, 0.5);
    EXPECT_EQ(layer(3)->scrollFactorY, 0.5);
    engine->setScrollFactor(3, 0.25, 2);
    EXPECT_EQ(layer(3)->scrollFactorX, 0.25);
    EXPECT_EQ(layer(3)->scrollFactorY, 2);
    engine->setScrollFactor(42, 3);  // no such layer

    loadLayers({});
    EXPECT_EQ(engine->getNextLayerID(), 0);
}

TEST_F(SceneLayersTest, MovingALayerToAnotherPosition) {
    loadLayers({{1, "a", 0}, {2, "b", 1}, {3, "c", 2}, {4, "d", 3}});
    EXPECT_EQ(stack(), (std::vector<int>{4, 3, 2, 1}));
    engine->moveLayerToOrder(0, "3", -5);  // below 0: the back
    EXPECT_EQ(stack(), (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(engine->getBottomLayer(), 3);
    engine->moveLayerToOrder(1, "d", 99);  // beyond the last: the front
    EXPECT_EQ(stack(), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(engine->getTopLayer(), 4);
    // The stored order is the load-time one: asking for it does nothing, wherever the layer is.
    engine->moveLayerToOrder(0, "2", 2);
    EXPECT_EQ(stack(), (std::vector<int>{3, 2, 1, 4}));
    engine->moveLayerToOrder(0, "77", 0);  // no such layer
    EXPECT_EQ(stack(), (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(SceneLayersTest, RemovingAndInsertingLayers) {
    loadLayers({{1, "a", 0}, {2, "b", 1}, {3, "c", 2}, {4, "d", 3}, {5, "e", 4}});
    engine->removeLayer(engine->getLayer(0, "1"));
    EXPECT_EQ(stack(), (std::vector<int>{5, 4, 3, 2}));
    // Positions 0 to 3 show the new stack; position 4 keeps the removed layer.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}}));
    EXPECT_EQ(engine->getTopLayer(), 2);
    EXPECT_EQ(engine->getLayer(0, "1"), nullptr);
    EXPECT_EQ(engine->getLayer(1, "a"), nullptr);
    EXPECT_EQ(engine->interactiveLayers.size(), 4u);
    EXPECT_TRUE(engine->actorsPerLayer.count(1));  // its container stays reachable by id

    auto added = std::make_shared<Layer>(9, "added", 7, 1.0, 1.0, 1.0, std::nullopt, nullptr);
    engine->insertLayer(added, 1);
    EXPECT_EQ(stack(), (std::vector<int>{5, 9, 4, 3, 2}));
    EXPECT_EQ(engine->getLayer(1, "added"), added.get());
    EXPECT_EQ(added->order, 7);              // kept as made
    EXPECT_EQ(engine->getMiddleLayer(), 4);  // the third of five from the back
    engine->insertLayer(std::make_shared<Layer>(10, "far", 0, 1.0, 1.0, 1.0, std::nullopt, nullptr), 50);
    EXPECT_EQ(stack().back(), 10);
    EXPECT_EQ(engine->getTopLayer(), 10);
}

TEST_F(SceneLayersTest, ActorsMoveBetweenLayers) {
    loadLayers({{1, "front", 0}, {2, "sky", 1, true}, {3, "middle", 2}, {4, "back", 3}});
    enginetest::TestActor actor, other;
    engine->moveActorToLayer(other, 1);
    engine->moveActorToLayer(actor, 3);
    EXPECT_EQ(containerOf(actor), layer(3)->actorContainer.get());
    EXPECT_EQ(engine->getNumberOfActorsWithinLayer(0, "3"), 1);
    EXPECT_EQ(engine->getNumberOfActorsWithinLayer(1, "sky"), 0);

    // Forward passes the background layer; at the front it stays, but comes on top there.
    engine->bringForward(actor);
    EXPECT_EQ(actor.layerID, 1);
    EXPECT_EQ(containerOf(actor), layer(1)->actorContainer.get());
    engine->bringForward(actor);
    EXPECT_EQ(actor.layerID, 1);
    engine->moveActorToLayer(other, 1);
    engine->bringToFront(actor);
    EXPECT_EQ(layer(1)->actorContainer->getChildIndex(actor.sprite.get()), 1);

    engine->sendBackward(actor);
    EXPECT_EQ(actor.layerID, 3);
    engine->sendToBack(actor);
    EXPECT_EQ(actor.layerID, 4);
    engine->sendBackward(actor);
    EXPECT_EQ(actor.layerID, 4);
    engine->moveToLayer(actor, 1, "sky");  // a background layer: nothing
    engine->moveToLayer(actor, 1, "nowhere");
    EXPECT_EQ(actor.layerID, 4);
    engine->moveToLayer(actor, 0, "3");
    EXPECT_EQ(actor.layerID, 3);
    EXPECT_EQ(containerOf(actor), layer(3)->actorContainer.get());
    EXPECT_EQ(engine->getNumberOfActorsWithinLayer(0, "4"), 0);
}

TEST_F(SceneLayersTest, AnActorSentToAMissingLayerLandsInTheDefaultGroup) {
    loadLayers({{1, "front", 0}, {2, "back", 1}});
    enginetest::TestActor actor;
    log.clear();
    engine->moveActorToLayer(actor, 99);
    EXPECT_EQ(countLines("Layer ID: 99 does not exist"), 1);
    EXPECT_EQ(countLines("Putting actor inside default group"), 1);
    EXPECT_EQ(actor.layerID, 99);
    EXPECT_EQ(containerOf(actor), layer(1)->actorContainer.get());  // the front-most
    engine->removeActorFromLayer(actor, 99);
    EXPECT_EQ(countLines("Assuming default group"), 1);
    EXPECT_EQ(containerOf(actor), nullptr);
    // No layer of that id: the actor stays put.
    engine->bringForward(actor);
    engine->sendBackward(actor);
    EXPECT_EQ(actor.layerID, 99);
}

// Every scene gets its own positions and stand-in container: a scene without interactive layers
// after one with them reads nothing of the old stack, and its actors are shown.
TEST_F(SceneLayersTest, ASceneWithoutInteractiveLayersGetsAStandInLayer) {
    loadLayers({{6, "sky", 0, true}});
    EXPECT_EQ(engine->getTopLayer(), -1);
    EXPECT_EQ(engine->getMiddleLayer(), -1);
    EXPECT_EQ(engine->getBottomLayer(), -1);
    ASSERT_NE(engine->defaultGroup, nullptr);
    EXPECT_EQ(engine->defaultGroup->parent(), engine->master.get());
    EXPECT_EQ(engine->master->getChildAt(engine->master->numChildren() - 1), engine->defaultGroup.get());
    EXPECT_EQ(stack(), (std::vector<int>{6, 0}));

    enginetest::TestActor actor;
    engine->bringToFront(actor);
    EXPECT_EQ(actor.layerID, -1);
    EXPECT_EQ(containerOf(actor), engine->defaultGroup.get());
    EXPECT_TRUE(engine->master->contains(actor.sprite.get()));
}

// Teardown empties the stack and the actor containers, also of a layer taken out of it.
TEST_F(SceneLayersTest, TeardownEmptiesTheStack) {
    enginetest::TestActor onLayer, onRemoved;
    engine->moveActorToLayer(onLayer, 1);
    engine->moveActorToLayer(onRemoved, 7);
    engine->removeLayer(engine->getLayer(0, "7"));
    engine->cleanup();
    EXPECT_EQ(engine->master->numChildren(), 0);
    EXPECT_EQ(containerOf(onLayer), nullptr);
    EXPECT_EQ(containerOf(onRemoved), nullptr);
    EXPECT_TRUE(engine->layersToDraw.empty());
    EXPECT_TRUE(engine->actorsPerLayer.empty());
    EXPECT_EQ(engine->getLayer(1, "Front"), nullptr);
    engine->loadScene(10);
    EXPECT_EQ(stack(), (std::vector<int>{7, 3, 1, 2}));
}
