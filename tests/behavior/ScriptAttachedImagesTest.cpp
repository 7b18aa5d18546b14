// Images attached through the scripting interface: where they go on actors, layers and the
// HUD, their placement at the asset scale, their order among their siblings, their tweens, and
// what a display object of another kind gives.

#include <gtest/gtest.h>

#include <memory>

#include "../core/EngineFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "graphics/BitmapWrapper.h"
#include "graphics/RegularLayer.h"
#include "io/MyAssets.h"
#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"

using namespace zentrel;
using platform::LogCapture;

namespace {

// An opaque red picture in the wrapper type that the attach calls accept. Each call makes a new
// object, so images can be told apart by pointer.
std::shared_ptr<BitmapWrapper> wrapped(int w = 8, int h = 8) {
    return std::make_shared<BitmapWrapper>(
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, 0xFFFF0000)));
}

// An engine with a HUD layer, one scene layer and one actor, put together by hand without loading
// a game, so that the only children in them are those a test attaches.
class ScriptAttachedImagesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->hudLayer = std::make_shared<platform::Sprite>();
        layer = std::make_shared<RegularLayer>(4, "top", 0, 1, 1, 1, std::nullopt);
        // The layer is entered in both tables because attachImageToLayer can look it up by id or
        // by name.
        engine->layers.set(4, layer);
        engine->layersByName["top"] = layer;
        ActorArgs a;
        a.physicsMode = 2;
        actor = Actor::create(a);
        // Placement on an actor starts from half of these sizes. They are set by hand to give a
        // known centre, 10 across and 5 down at scale 1.
        actor->cacheWidth = 20;
        actor->cacheHeight = 10;
        // Running tweens are kept globally. They are cleared before and after each test so that
        // none goes on changing an image from another test.
        motion::Actuate::reset();
        // Raised so that the smoothing seen on attached images can be traced to this project
        // setting; TearDown lowers it again.
        MyAssets::antialias = true;
    }
    void TearDown() override {
        motion::Actuate::reset();
        MyAssets::antialias = false;
        // The actor is released before the base fixture takes the engine down.
        actor.reset();
        EngineTest::TearDown();
    }
    // Runs the tweens at `ms` after the fake clock's start.
    void tweensAt(int ms) {
        // The fake clock starts at 1000, and `ms` counts from that start, not from the previous
        // call: 500 followed by 2000 moves time on by 1500.
        clock.set(1000 + ms);
        motion::SimpleActuator::stage_onEnterFrame();
    }

    std::shared_ptr<RegularLayer> layer;
    std::shared_ptr<Actor> actor;
};

TEST_F(ScriptAttachedImagesTest, OnAnActorItIsPlacedFromTheCentreAtTheAssetScale) {
    for (double scale : {1.0, 2.0}) {
        Engine::SCALE = scale;
        auto img = wrapped();
        // At scale 1 the point (3, 4) lands at 3 - 10 = -7 and 4 - 5 = -1. At scale 2 it is 6 - 20
        // = -14 and 8 - 10 = -2, so the argument and the centre are both scaled.
        Script::attachImageToActor(img, actor.get(), 3, 4);
        EXPECT_EQ(img->parent(), actor.get());
        // x' − width × S × 0.5: the centre of a 20 × 10 actor is 10 × S, 5 × S in.
        EXPECT_EQ(img->get_imgX(), 3 * scale - 10 * scale) << scale;
        EXPECT_EQ(img->get_imgY(), 4 * scale - 5 * scale) << scale;
        // With no origin set, the sprite's own position equals the image position; an origin would
        // move them apart.
        EXPECT_EQ(img->x, img->get_imgX());
        EXPECT_TRUE(img->get_smoothing()) << "the project's smoothing";
        ASSERT_FALSE(actor->attachedImages.empty());
        // The actor keeps its own list of attached images besides its children, and both must
        // agree. The newest image is at the end of the list.
        EXPECT_EQ(actor->attachedImages.back(), img);
    }
    // Position 2 goes behind everything the actor shows.
    auto behind = wrapped();
    Script::attachImageToActor(behind, actor.get(), 0, 0, 2);
    EXPECT_EQ(actor->getChildIndex(behind.get()), 0);
    EXPECT_EQ(Script::getOrderForImage(behind), 0);

    // Counted with `behind` included, so that its removal must lower the number by exactly one.
    const size_t attached = actor->attachedImages.size();
    // Removing an image takes it off its parent and out of the actor's list. If it stayed in the
    // list, the actor would hold on to a picture it no longer shows.
    Script::removeImage(behind);
    EXPECT_EQ(behind->parent(), nullptr);
    EXPECT_EQ(actor->attachedImages.size(), attached - 1);
    Script::removeImage(behind);  // no parent: nothing happens
    actor->removeAttachedImages();
    EXPECT_TRUE(actor->attachedImages.empty());
}

TEST_F(ScriptAttachedImagesTest, OnTheHudAndOnALayerAtTheScaledPoint) {
    Engine::SCALE = 2;
    auto hud = wrapped();
    // On the HUD there is no centring, only the scale: 5 × 2 = 10 and 7 × 2 = 14.
    Script::attachImageToHUD(hud, 5, 7);
    EXPECT_EQ(hud->parent(), engine->hudLayer.get());
    EXPECT_EQ(hud->get_imgX(), 10);
    EXPECT_EQ(hud->get_imgY(), 14);
    EXPECT_TRUE(hud->get_smoothing());

    auto front = wrapped(), back = wrapped(), byId = wrapped();
    // The second argument is the kind of reference: 1 reads the text as a layer name, 0 as an id,
    // so "top" and "4" below are the same layer.
    Script::attachImageToLayer(front, 1, "top", 1, 2);
    // The last argument, 2, puts the image behind the others. It takes index 0 and pushes `front`
    // to 1, and `byId`, attached without it, goes on top at 2.
    Script::attachImageToLayer(back, 1, "top", 0, 0, 2);
    Script::attachImageToLayer(byId, 0, "4", 3, 3);
    EXPECT_EQ(layer->getChildIndex(back.get()), 0);
    EXPECT_EQ(layer->getChildIndex(front.get()), 1);
    EXPECT_EQ(layer->getChildIndex(byId.get()), 2);
    EXPECT_EQ(front->get_imgX(), 2);
    EXPECT_EQ(front->get_imgY(), 4);

    LogCapture log;
    auto lost = wrapped();
    // When the layer or actor cannot be found, the image must be left without a parent, and the
    // log says what was looked for.
    Script::attachImageToLayer(lost, 1, "nowhere", 0, 0);
    Script::attachImageToLayer(lost, 0, "99", 0, 0);
    EXPECT_EQ(lost->parent(), nullptr);
    EXPECT_TRUE(log.contains("no layer named nowhere"));
    EXPECT_TRUE(log.contains("no layer with ID 99"));
    Script::attachImageToActor(lost, nullptr, 0, 0);
    EXPECT_TRUE(log.contains("no actor"));
    EXPECT_EQ(lost->parent(), nullptr);
}

TEST_F(ScriptAttachedImagesTest, OrderMovesAmongSiblingsAndStopsAtTheEnds) {
    auto a = wrapped(), b = wrapped(), c = wrapped();
    for (const auto& img : {a, b, c}) Script::attachImageToLayer(img, 1, "top", 0, 0);
    // Gives the positions of a, b and c in that order, not the images in drawing order: {1, 0, 2}
    // means that b is now at the back and a is above it.
    auto order = [&] {
        return std::vector<int>{Script::getOrderForImage(a), Script::getOrderForImage(b),
                                Script::getOrderForImage(c)};
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    Script::bringImageBack(a);     // already at the back
    Script::bringImageForward(c);  // already in front
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    // One step forward swaps a with its neighbour b and leaves c alone.
    Script::bringImageForward(a);
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    // From back to front the images are now b, c, a. Sending c to the back gives c, b, a, and
    // moving a one step back gives c, a, b.
    Script::bringImagetoFront(a);
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
    Script::bringImageToBack(c);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));
    Script::bringImageBack(a);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    // With three children the valid positions are 0 to 2. Both 3 and -1 are ignored; they are not
    // cut to the nearest end.
    Script::setOrderForImage(b, 3);
    Script::setOrderForImage(b, -1);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));

    auto never = wrapped();
    // An image without a parent has no order, which is reported as -1, and the ordering calls
    // below must not attach it anywhere.
    EXPECT_EQ(Script::getOrderForImage(never), -1);
    EXPECT_EQ(Script::getOrderForImage(nullptr), -1);
    Script::bringImagetoFront(never);
    Script::bringImageForward(never);
    Script::setOrderForImage(never, 0);
    EXPECT_EQ(never->parent(), nullptr);
}

TEST_F(ScriptAttachedImagesTest, ObjectsOfAnotherKindCountAsNoImage) {
    LogCapture log;
    // A plain sprite is a display object but not a BitmapWrapper. It must be refused by each call
    // and left as it was, with no parent and its x still 0.
    auto sprite = std::make_shared<platform::Sprite>();
    Script::attachImageToHUD(sprite, 0, 0);
    Script::attachImageToActor(sprite, actor.get(), 0, 0);
    Script::attachImageToLayer(sprite, 1, "top", 0, 0);
    Script::moveImageTo(sprite, 5, 5, 0);
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_TRUE(actor->attachedImages.empty());
    EXPECT_EQ(Script::getOrderForImage(sprite), -1);
    EXPECT_TRUE(log.contains("attachImageToHUD: "));
    EXPECT_TRUE(log.contains("is not an attached image"));
    // Null images do nothing and say nothing.
    log.clear();
    // Null is treated differently from an object of the wrong kind: it is passed over without a
    // log line.
    Script::attachImageToHUD(nullptr, 0, 0);
    Script::removeImage(nullptr);
    Script::fadeImageTo(nullptr, 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ScriptAttachedImagesTest, PositionAndOriginSettersScaleOnlyThePosition) {
    Engine::SCALE = 2;
    auto img = wrapped();
    Script::setXForImage(img, 2.75);
    Script::setYForImage(img, 1.5);
    EXPECT_EQ(img->get_imgX(), 5.5) << "scaled, not truncated";
    EXPECT_EQ(img->get_imgY(), 3);
    // The origin is taken in image pixels, without the scale. The sprite moves to 5.5 + 4 = 9.5
    // and the bitmap inside it to -4, so the picture stays where it was while the point it turns
    // around changes.
    Script::setOriginForImage(img, 4, 2);
    EXPECT_EQ(img->offsetX, 4);
    EXPECT_EQ(img->x, 9.5);
    EXPECT_EQ(img->img->x, -4);
    // One entry is put in by hand. The size is still 1 after the call, so setting a filter does
    // not add to the list.
    img->filters = {platform::Value(1)};
    Script::setFilterForImage(img, Script::createNegativeFilter());
    EXPECT_EQ(img->filters.size(), 1u);
    Script::clearFiltersForImage(img);
    EXPECT_TRUE(img->filters.empty());
}

TEST_F(ScriptAttachedImagesTest, TweensMoveFadeGrowAndSpinTheImage) {
    Engine::SCALE = 2;
    auto img = wrapped();
    // Gives the image an origin, so that the checks can tell imgX, which is tweened, from x, which
    // must follow it 2 pixels further on.
    img->setOrigin(2, 2);
    Script::moveImageTo(img, 10, 20, 1);
    Script::fadeImageTo(img, 0.5, 1);
    Script::growImageTo(img, 3, 2, 2);
    // Set before the spin, which is relative: it runs from 30 to 30 + 60 = 90.
    img->rotation = 30;
    Script::spinImageBy(img, 60, 2);
    // After half a second the one-second tweens are half done: imgX is half of 10 × 2, and alpha
    // is between 1 and 0.5. The two-second ones are a quarter done: scaleX is 1 + 2 / 4 = 1.5 and
    // rotation is 30 + 60 / 4 = 45.
    tweensAt(500);
    // Linear unless told otherwise: halfway there.
    EXPECT_DOUBLE_EQ(img->get_imgX(), 10);
    EXPECT_DOUBLE_EQ(img->get_imgY(), 20);
    EXPECT_DOUBLE_EQ(img->x, 12) << "the sprite follows imgX with the origin";
    EXPECT_DOUBLE_EQ(img->alpha, 0.75);
    EXPECT_DOUBLE_EQ(img->scaleX, 1.5);
    EXPECT_DOUBLE_EQ(img->rotation, 45);
    // Past the end of the shorter tweens and exactly at the end of the longer ones, all values
    // stand at their targets and do not run beyond them.
    tweensAt(2000);
    EXPECT_DOUBLE_EQ(img->get_imgX(), 20);
    EXPECT_DOUBLE_EQ(img->get_imgY(), 40);
    EXPECT_DOUBLE_EQ(img->y, 42);
    EXPECT_DOUBLE_EQ(img->alpha, 0.5);
    EXPECT_DOUBLE_EQ(img->scaleY, 2);
    EXPECT_DOUBLE_EQ(img->rotation, 90);

    // moveImageBy starts from where the image is, in game pixels; a new move replaces the old.
    Script::moveImageBy(img, 1, -1, 0);
    EXPECT_DOUBLE_EQ(img->get_imgX(), 22);
    EXPECT_DOUBLE_EQ(img->get_imgY(), 38);
    Script::moveImageTo(img, 0, 0, 1);
    // Both moves start at 2000 and end at 3000. If the first were still running it would pull the
    // image towards 0, but the result must be 100 × 2 = 200.
    Script::moveImageTo(img, 100, 100, 1);
    tweensAt(3000);
    EXPECT_DOUBLE_EQ(img->get_imgX(), 200);
}

}  // namespace
