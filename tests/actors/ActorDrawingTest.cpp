// Drawing an actor's current frame into the drawing context, and animations that are not sheet
// animations. Positions are compared within 1e-9 pixels (a quarter turn leaves a cosine of
// about 5e-14).

#include <gtest/gtest.h>

#include "../io/DataFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "graphics/G.h"

using namespace zentrel;

namespace {

// An animation that records where it was asked to draw.
class RecordingAnimation : public AbstractAnimation {
public:
    struct Call {
        double x, y, angle, alpha;
    };
    void update(double) override {}
    int getCurrentFrame() const override { return 3; }
    int getNumFrames() const override { return 5; }
    void setFrame(int) override {}
    bool isFinished() const override { return finished; }
    void reset() override {}
    bool needsBitmapUpdate() const override { return false; }
    void updateBitmap() override {}
    void draw(G&, double x, double y, double angle, double alpha) override {
        calls.push_back({x, y, angle, alpha});
    }
    const std::vector<int>& getFrameDurations() const override { return durations; }
    void setFrameDurations(int) override {}
    void setFrameDuration(int, int) override {}
    std::shared_ptr<platform::BitmapData> getCurrentImage() override { return nullptr; }

    std::vector<Call> calls;
    std::vector<int> durations;
    bool finished = false;
};

class ActorDrawingTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Engine::SCALE = 1;
        Engine::NO_PHYSICS = false;
    }
    void TearDown() override {
        Engine::cameraX = Engine::cameraY = 0;
        DataFixture::TearDown();
    }
    std::shared_ptr<Actor> actor() {
        ActorArgs a;
        a.physicsMode = 2;
        return Actor::create(a);
    }
};

TEST_F(ActorDrawingTest, TheFrameIsDrawnAtTheContextOriginCorrectedForCameraAndTurn) {
    struct Case {
        const char* what;
        bool forActor;
        double angle;
        double x, y;
    };
    // Context origin (5, 7), camera (−30, −40); a 20 × 10 actor at colX 100, colY 50 whose
    // display matrix sits at (200, 300). A turn moves the frame by the difference between the
    // display matrix and the matrix turned about the actor's centre: a quarter turn right puts
    // that centre at (95, 60), a quarter turn left at (105, 40).
    const Case cases[] = {
        {"unturned", false, 0, 5, 7},
        {"unturned, for an actor: the camera applies", true, 0, -25, -33},
        {"a quarter turn right", false, 90, 110, 247},
        {"a quarter turn left is corrected too", false, -90, 100, 267},
    };
    G g;
    g.x = 5;
    g.y = 7;
    g.alpha = 0.5;
    Engine::cameraX = -30;
    Engine::cameraY = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = actor();
        auto anim = std::make_shared<RecordingAnimation>();
        a->addAnimation("rec", anim);
        a->switchAnimation("rec");
        a->cacheWidth = 20;
        a->cacheHeight = 10;
        a->colX = 100;
        a->colY = 50;
        a->realAngle = c.angle;
        a->transformMatrix.tx = 200;
        a->transformMatrix.ty = 300;
        g.drawActor = c.forActor;
        a->drawImage(g);
        ASSERT_EQ(anim->calls.size(), 1u);
        EXPECT_NEAR(anim->calls[0].x, c.x, 1e-9);
        EXPECT_NEAR(anim->calls[0].y, c.y, 1e-9);
        EXPECT_EQ(anim->calls[0].angle, c.angle * 0.01745329251994278);
        EXPECT_EQ(anim->calls[0].alpha, 0.5);
    }
    // Without a current animation nothing is drawn.
    auto bare = actor();
    bare->drawImage(g);
    EXPECT_EQ(bare->currAnimation, nullptr);
}

// An animation of another kind than a sheet answers its own playing state; frame questions
// are answered only by sheet animations.
TEST_F(ActorDrawingTest, AnAnimationOfAnotherKind) {
    auto a = actor();
    auto anim = std::make_shared<RecordingAnimation>();
    a->addAnimation("rec", anim);
    EXPECT_EQ(a->animationMap.keys(), (std::vector<std::string>{"recyclingDefault", "rec"}));
    a->switchAnimation("rec");
    EXPECT_EQ(a->getAnimation(), "rec");
    EXPECT_EQ(a->getCurrentFrame(), 0);
    EXPECT_EQ(a->getNumFrames(), 0);
    EXPECT_TRUE(a->isAnimationPlaying());
    anim->finished = true;
    EXPECT_FALSE(a->isAnimationPlaying());
    // Shown, then hidden with every other animation of the actor.
    a->disableActorDrawing();
    EXPECT_FALSE(a->drawsImage());
    auto standBy =
        std::dynamic_pointer_cast<platform::DisplayObject>(*a->animationMap.find("recyclingDefault"));
    ASSERT_NE(standBy, nullptr);
    EXPECT_FALSE(standBy->visible);
    a->enableActorDrawing();
    EXPECT_TRUE(standBy->visible);
}

}  // namespace
