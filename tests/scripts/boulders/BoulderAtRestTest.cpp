// A boulder the Vorrim is no longer in comes to rest and stays there. The ground is
// frictionless: a speed the drive left in it would carry it on for good, nobody touching it.

#include <cmath>
#include <string>

#include "BoulderFixture.h"

namespace {

using gamerules::BoulderFixture;
using zentrel::Actor;
using zentrel::Script;

using gamerules::kFloorRow;

struct Kind {
    int type;
    const char* behaviour;
    double halfWidth;   // of its body
    double outX, outY;  // a way out into the ground under it, from its centre
};
// Ways out a little left of the centre and under the boulder, into the ground it stands on.
const Kind kKinds[] = {{gamerules::kBoulderType, "attach", 15, -10, 30},
                       {gamerules::kTallBoulderType, "attachtall", 14, -10, 50},
                       {gamerules::kLongBoulderType, "attachlong", 31, -20, 24}};

class BoulderAtRest : public BoulderFixture {
protected:
    void SetUp() override {
        BoulderFixture::SetUp();
        Script::setGravity(0, 10);  // the levels' own
    }
    // A boulder of the kind dropped from a few pixels over the ground whose top is at y.
    Actor* onGround(int type, double cx, double y) {
        Actor* b = place(type, cx, 0);
        b->setY(y - b->getHeight() - 3, false, true);
        return b;
    }
    // The Vorrim leaves the boulder into the ground at the kind's way out.
    void leave(Actor* b, const Kind& k) {
        const double x = b->getXCenter() + k.outX, y = b->getYCenter() + k.outY;
        holdTo(x, y);
        release(x, y);
        frame();
    }
    void clearScreen() {
        for (int type :
             {0, 16, 165, gamerules::kBoulderType, gamerules::kTallBoulderType, gamerules::kLongBoulderType})
            for (Actor* a : live(type)) Script::recycleActor(a);
        for (int row = 0; row < 15; ++row)
            for (int col = 0; col < 27; ++col) Script::removeTileAt(row, col, 1, "tile");
        setAttr("vorrimgravity", 0);
        setAttr("release", false);
        setAttr("rock x plus", 0);
        setAttr("rock y plus", 0);
        frame();
    }
};

// Driven slowly away from a boulder beside it, the boulder is left by the Vorrim: into the floor
// under it, or by a click on the boulder beside it, which takes the Vorrim on. Either way it stops
// where the Vorrim left it, and 10 s later it is still there.
TEST_F(BoulderAtRest, ABoulderTheVorrimLeftStaysWhereItStopped) {
    for (const Kind& k : kKinds) {
        for (const bool passesOn : {false, true}) {
            SCOPED_TRACE(std::string(k.behaviour) +
                         (passesOn ? ", the Vorrim passes on" : ", the Vorrim leaves"));
            for (int col = 0; col < 27; ++col) ground(kFloorRow, col);
            Actor* b = onGround(k.type, 300, kFloorRow * gamerules::kCell);
            // The next boulder on its right, 2 pixels off, within the reach of a click.
            Actor* next =
                onGround(gamerules::kBoulderType, 300 + k.halfWidth + 17, kFloorRow * gamerules::kCell);
            wait(1000);
            ASSERT_NEAR(b->getYVelocity(), 0, 0.01) << "at rest on the floor";
            possess(b, k.behaviour);
            // Slowly away from the next boulder: 40 pixels left of its centre.
            moveTo(b->getXCenter() - 40, b->getYCenter());
            ASSERT_LT(b->getXVelocity(), 0) << "driven";
            if (passesOn) {
                holdTo(next->getXCenter(), next->getYCenter());
                release(next->getXCenter(), next->getYCenter());
                frame();
                wait(150);
                EXPECT_EQ(attach(next)._startfollow, 1) << "the next boulder holds the Vorrim";
            } else {
                leave(b, k);
                wait(150);
                EXPECT_EQ(attr("vorrimgravity"), platform::Value(0)) << "out in the floor";
            }
            EXPECT_EQ(b->getValue(k.behaviour, "_startfollow").asFloat(), 0);
            EXPECT_EQ(b->getXVelocity(), 0) << "the drive ended with the Vorrim";
            const double x0 = b->getXCenter(), y0 = b->getYCenter();
            wait(10000);
            EXPECT_NEAR(b->getXCenter(), x0, 2) << "it crept";
            EXPECT_NEAR(b->getYCenter(), y0, 2);
            clearScreen();
        }
    }
}

// Driven slowly off a ledge, the boulder starts to slide off its edge once its centre is past it;
// the Vorrim leaves it then, into the ledge. It slides off and drops onto the floor below, where
// it comes to rest: the slide gives it back no speed of the drive, which ended with the Vorrim.
TEST_F(BoulderAtRest, ABoulderLeftAsItSlidesOffAnEdgeComesToRestBelow) {
    constexpr int kLedgeRow = 8, kEdge = 320;  // the ledge's top at y 256, its edge at x 320
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.behaviour);
        for (int col = 0; col < 27; ++col) ground(kFloorRow, col);
        for (int col = 0; col * gamerules::kCell < kEdge; ++col) ground(kLedgeRow, col);
        Actor* b = onGround(k.type, kEdge - k.halfWidth - 10, kLedgeRow * gamerules::kCell);
        wait(500);
        possess(b, k.behaviour);
        moveTo(kEdge + 60, b->getYCenter());
        for (int i = 0; i < 300 && b->getXCenter() < kEdge + 3; ++i) frame();
        ASSERT_GE(b->getXCenter(), kEdge + 3) << "driven past the edge";
        // Into the ledge, under the boulder's part over it.
        leave(b, k);
        ASSERT_EQ(attr("vorrimgravity"), platform::Value(0)) << "out in the ledge";
        wait(2000);
        ASSERT_GT(b->getYCenter(), kLedgeRow * gamerules::kCell) << "it dropped off the ledge";
        const double x0 = b->getXCenter(), y0 = b->getYCenter();
        wait(10000);
        EXPECT_NEAR(b->getXCenter(), x0, 2) << "it crept";
        EXPECT_NEAR(b->getYCenter(), y0, 2);
        clearScreen();
    }
}

}  // namespace
