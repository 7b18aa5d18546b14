// The Vorrim's skin and its hidden skins: the published centre, the trail of particles, the
// dreadful look at 700 ms and the unspawn; and the trail's particles: course, tint and fading.
// The skins' steering stands in still, so each test moves them as it needs.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../intruders/IntruderFixture.h"
#include "actors/Actor.h"
#include "graphics/RegularLayer.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::IntruderFixture;
using platform::Value;
using zentrel::Actor;
using zentrel::Script;

using scripts::types::SKIN;
constexpr int HIDDEN_SKIN = 165, PARTICLE = 137;
constexpr int SKINS[] = {SKIN, HIDDEN_SKIN};

class Skin : public IntruderFixture {
protected:
    void start() {
        enterLevel(3);
        monsterAway();
        setAttr("vorrimgravity", 0);
        setAttr("released", false);
    }
    Actor* particleAt(double x, double y) {
        return Script::createRecycledActor(Script::getActorType(PARTICLE), x, y, Script::FRONT);
    }
};

// In every step, whatever "vorrimgravity" holds, a skin writes its centre into "skin x" and
// "skin y".
TEST_F(Skin, PublishesItsCentreInEveryStep) {
    const Value gravities[] = {Value(0), Value(1), Value(2), Value()};
    for (int type : SKINS)
        for (const Value& gravity : gravities) {
            SCOPED_TRACE(testing::Message()
                         << "type " << type << ", \"vorrimgravity\" " << gravity.toString());
            again();
            start();
            setAttr("vorrimgravity", gravity);
            Actor* s = place(type, 300, 200);
            ASSERT_NE(s, nullptr);
            s->setXVelocity(7);
            s->setYVelocity(-3);
            for (int step = 0; step < 20; ++step) {
                frame();
                EXPECT_EQ(attr("skin x"), Value(s->getXCenter())) << "step " << step;
                EXPECT_EQ(attr("skin y"), Value(s->getYCenter())) << "step " << step;
            }
            EXPECT_NE(s->getXCenter(), 316) << "it moved";
        }
}

// Every 50 ms a skin leaves two particles on the layer "tile", each within 3 pixels either way of
// its rounded top-left corner. They come from the engine's pool: a steady trail reuses the
// particles that are gone.
TEST_F(Skin, TrailsTwoParticlesEvery50msFromThePool) {
    for (int type : SKINS) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        again();
        start();
        Actor* s = place(type, 300, 200);
        ASSERT_NE(s, nullptr);
        s->setX(300.4);  // off the pixel grid: the corner is rounded
        s->setY(200.6);
        const int tileLayer = Script::getLayer(1, "tile")->ID;
        std::set<Actor*> seen;
        std::vector<int> madeAt;  // the step of each particle made
        int step = 0;
        int lowX = 9, highX = -9, lowY = 9, highY = -9;
        Script recorder;
        recorder.addWhenTypeGroupCreatedListener(Script::getActorType(PARTICLE), [&](Actor* p, auto&) {
            seen.insert(p);
            madeAt.push_back(step);
            EXPECT_EQ(p->layerID, tileLayer);
            // Whole pixels from the corner, through the physics world's single precision.
            const double dx = p->getX(false) - s->getX(true), dy = p->getY(false) - s->getY(true);
            EXPECT_NEAR(dx, std::round(dx), 1e-3);
            EXPECT_NEAR(dy, std::round(dy), 1e-3);
            lowX = std::min(lowX, static_cast<int>(std::round(dx)));
            highX = std::max(highX, static_cast<int>(std::round(dx)));
            lowY = std::min(lowY, static_cast<int>(std::round(dy)));
            highY = std::max(highY, static_cast<int>(std::round(dy)));
        });
        size_t before = 0;
        for (step = 1; step <= 500; ++step) {
            frame();
            if (step == 150) before = seen.size();
        }
        EXPECT_EQ(lowX, -3);
        EXPECT_EQ(highX, 3);
        EXPECT_EQ(lowY, -3);
        EXPECT_EQ(highY, 3);
        ASSERT_EQ(madeAt.size(), 200u);
        for (size_t i = 0; i + 1 < madeAt.size(); i += 2) {
            EXPECT_EQ(madeAt[i], madeAt[i + 1]) << "two at a time";
            if (i) {
                EXPECT_EQ(madeAt[i] - madeAt[i - 1], 5) << "every 50 ms";
            }
        }
        EXPECT_EQ(before, 60u) << "none reused before the first are gone at 1.7 s";
        EXPECT_LE(seen.size(), 72u) << "200 particles made out of about as many as live at once";
    }
}

// 700 ms after it appears a skin takes the dreadful look if the Vorrim is out in the open then
// ("vorrimgravity" holds 0), whatever it held before.
TEST_F(Skin, TheDreadfulLookAt700ms) {
    struct Case {
        Value atStart, at700;
        bool dreadful;
    };
    const Case cases[] = {{Value(0), Value(0), true},   {Value(2), Value(0), true},
                          {Value(0), Value(2), false},  {Value(2), Value(2), false},
                          {Value(0), Value(0.0), true}, {Value(0), Value("0"), false},
                          {Value(0), Value(), false},   {Value(0), Value(false), false}};
    for (int type : SKINS)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", \"vorrimgravity\" "
                                            << c.atStart.toString() << " then " << c.at700.toString());
            again();
            start();
            setAttr("vorrimgravity", c.atStart);
            Actor* s = place(type, 300, 200);
            const std::string first = s->getAnimation();
            frames(10);
            setAttr("vorrimgravity", c.at700);
            frames(59);
            EXPECT_EQ(s->getAnimation(), first) << "before 700 ms";
            frame();
            EXPECT_EQ(s->getAnimation(), c.dreadful ? "dread skull 2" : first) << "at 700 ms";
        }
}

// One step with "vorrimgravity" 1 unspawns a skin: "unspawn" at once and gone 800 ms later, even
// when the value is back to 0.
TEST_F(Skin, UnspawnsWhenVorrimGravityIsOne) {
    for (int type : SKINS) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        again();
        start();
        setAttr("vorrimgravity", 2);  // no dreadful look meanwhile
        Actor* s = place(type, 300, 200);
        frames(10);
        setAttr("vorrimgravity", 1);
        frame();
        EXPECT_EQ(s->getAnimation(), "unspawn");
        setAttr("vorrimgravity", 0);
        wait(790);
        EXPECT_TRUE(s->isAlive());
        frame();
        EXPECT_FALSE(s->isAlive()) << "800 ms after the step";
    }
}

TEST_F(Skin, OnlyTheHiddenSkinIsNeverDrawn) {
    start();
    EXPECT_TRUE(place(SKIN, 300, 200)->drawsImage());
    EXPECT_FALSE(place(HIDDEN_SKIN, 400, 200)->drawsImage());
}

// A particle takes the angle of the skin and a tenth of the plain sum of its velocity's
// components as its speed along that angle; without a skin it keeps still.
TEST_F(Skin, AParticleTakesTheSkinsAngleAndATenthOfItsSpeed) {
    struct Case {
        bool skin;
        double degrees, vx, vy;
        double speed;  // the particle's, along the skin's angle
    };
    const Case cases[] = {{true, 0, 50, 30, 8},  {true, 30, 50, 30, 8},   {true, -90, 20, 0, 2},
                          {true, 0, 30, -30, 0}, {true, 45, -50, 10, -4}, {false, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.skin ? "skin at " : "no skin, ") << c.degrees
                                        << " degrees moving (" << c.vx << ", " << c.vy << ")");
        again();
        start();
        if (c.skin) {
            Actor* s = place(SKIN, 300, 200);
            s->setAngle(c.degrees, false);
            s->setXVelocity(c.vx);
            s->setYVelocity(c.vy);
        }
        Actor* p = particleAt(500, 300);
        ASSERT_NE(p, nullptr);
        const double radians = c.degrees * 0.01745329251994278;
        EXPECT_NEAR(p->getAngle(), radians, 1e-6);
        EXPECT_NEAR(p->getXVelocity(), c.speed * std::cos(radians), 1e-4);
        EXPECT_NEAR(p->getYVelocity(), c.speed * std::sin(radians), 1e-4);
    }
}

// Made while the Vorrim rages ("released" true) a particle is red; one made before stays as it
// was.
TEST_F(Skin, AParticleIsRedWhenMadeInTheRage) {
    start();
    Actor* calm = particleAt(400, 300);
    EXPECT_FALSE(calm->tint);
    setAttr("released", true);
    Actor* red = particleAt(420, 300);
    EXPECT_TRUE(red->tint);
    frame();
    EXPECT_FALSE(calm->tint);
}

// A particle fades by a hundredth in every step, clear after a second, and is gone at 1.7 s.
TEST_F(Skin, AParticleFadesAndIsGoneAt1700ms) {
    start();
    Actor* p = particleAt(400, 300);
    for (int step = 1; step <= 100; ++step) {
        frame();
        ASSERT_NEAR(p->alpha, 1 - step / 100.0, 1e-9) << "step " << step;
    }
    wait(680);
    EXPECT_TRUE(p->isAlive());
    frames(2);
    EXPECT_FALSE(p->isAlive());
}

}  // namespace
