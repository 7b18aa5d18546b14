// A boulder the Vorrim is no longer in comes to rest and stays there. The ground is
// frictionless: a speed the drive left in it would carry it on for good, nobody touching it.

#include <cmath>
#include <string>

#include "BoulderFixture.h"

namespace {

using gamerules::BoulderFixture;
using zentrel::Actor;
using zentrel::Script;

constexpr int kFloorRow = 10;  // its top at y 320

// Driven slowly away from a boulder beside it, the boulder is left by the Vorrim: into the floor
// under it, or by a click on the boulder beside it, which takes the Vorrim on. Either way it stops
// where the Vorrim left it, and 10 s later it is still there.
TEST_F(BoulderFixture, ABoulderTheVorrimLeftStaysWhereItStopped) {
    struct Kind {
        int type;
        const char* behaviour;
        double halfWidth;   // of its body
        double outX, outY;  // a way out into the floor, from its centre
    };
    const Kind kinds[] = {{gamerules::kBoulderType, "attach", 15, 0, 30},
                          {gamerules::kTallBoulderType, "attachtall", 14, 0, 50},
                          {gamerules::kLongBoulderType, "attachlong", 31, -60, 20}};
    Script::setGravity(0, 10);  // the levels' own
    for (const Kind& k : kinds) {
        for (const bool passesOn : {false, true}) {
            SCOPED_TRACE(std::string(k.behaviour) +
                         (passesOn ? ", the Vorrim passes on" : ", the Vorrim leaves"));
            for (int col = 0; col < 27; ++col) ground(kFloorRow, col);
            // Dropped from a few pixels over the floor.
            Actor* b = place(k.type, 300, 0);
            // The next boulder on its right, 2 pixels off, within the reach of a click.
            Actor* next = boulder(300 + k.halfWidth + 17, 0);
            for (Actor* a : {b, next})
                a->setY(kFloorRow * gamerules::kCell - a->getHeight() - 3, false, true);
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
                const double x = b->getXCenter() + k.outX, y = b->getYCenter() + k.outY;
                holdTo(x, y);
                release(x, y);
                frame();
                wait(150);
                EXPECT_EQ(attr("vorrimgravity"), platform::Value(0)) << "out in the floor";
            }
            EXPECT_EQ(b->getValue(k.behaviour, "_startfollow").asFloat(), 0);
            EXPECT_EQ(b->getXVelocity(), 0) << "the drive ended with the Vorrim";
            const double x0 = b->getXCenter(), y0 = b->getYCenter();
            wait(10000);
            EXPECT_NEAR(b->getXCenter(), x0, 2) << "it crept";
            EXPECT_NEAR(b->getYCenter(), y0, 2);

            for (int type : {0, 16, 165, gamerules::kBoulderType, gamerules::kTallBoulderType,
                             gamerules::kLongBoulderType})
                for (Actor* a : live(type)) Script::recycleActor(a);
            for (int col = 0; col < 27; ++col) Script::removeTileAt(kFloorRow, col, 1, "tile");
            setAttr("vorrimgravity", 0);
            setAttr("release", false);
            setAttr("rock x plus", 0);
            setAttr("rock y plus", 0);
            frame();
        }
    }
}

}  // namespace
