// The actors that keep with the monster's point: the dust veil pinned on it, and the ember that
// chases it like one of the monster's bodies, sits on it inside a boulder and glows in a hue of
// its own.

#include <cmath>
#include <string>

#include "MonsterFixture.h"
#include "graphics/SheetAnimation.h"
#include "platform/BitmapData.h"
#include "platform/Random.h"

namespace {

using platform::Value;
using zentrel::Actor;
using zentrel::Script;

using gamerules::kScreenDiagonal;

class RockFollowers : public gamerules::MonsterFixture {
protected:
    static constexpr int EMBER = 143, VEIL = 194;
    void SetUp() override {
        enterPlain();
        pointAt(5, 5);  // far from everything
    }
    // The picture an actor shows now, filters and all.
    static std::shared_ptr<platform::BitmapData> picture(Actor* a) {
        auto* sheet = dynamic_cast<zentrel::SheetAnimation*>(a->currAnimation.get());
        return sheet ? sheet->getBitmap() : nullptr;
    }
    static bool samePixels(const platform::BitmapData& one, const platform::BitmapData& two) {
        if (one.width() != two.width() || one.height() != two.height()) return false;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.getPixel32(x, y) != two.getPixel32(x, y)) return false;
        return true;
    }
};

// The veil sits 16 left of and 17 above the point whatever the monster does; the ember, only
// inside a boulder, one pixel lower.
TEST_F(RockFollowers, PinnedToThePoint) {
    struct Case {
        int type;
        Value mode;  // "vorrimgravity"
        double x, y;
    };
    const Case cases[] = {
        {VEIL, 2, 84, 183},  {VEIL, 0, 84, 183},    {VEIL, Value(), 84, 183},
        {EMBER, 2, 84, 184}, {EMBER, 2.0, 84, 184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", vorrimgravity " << c.mode.toString());
        Actor* a = place(c.type, 500, 300);
        setAttr("x rock", 100);
        setAttr("y rock", 200);
        setAttr("vorrimgravity", c.mode);
        frames(2);  // the position follows the move at the next step
        EXPECT_EQ(a->getX(), c.x);
        EXPECT_EQ(a->getY(), c.y);
        Script::recycleActor(a);
    }
}

// Pinned, the ember keeps the velocity it had; out of the boulder it steers again at once.
TEST_F(RockFollowers, InsideABoulderTheEmberKeepsItsVelocity) {
    Actor* a = place(EMBER, 500, 300);
    setAttr("x rock", 100);
    setAttr("y rock", 200);
    setAttr("vorrimgravity", 2);
    a->setVelocity(0, 3);
    frame();
    EXPECT_NEAR(a->getXVelocity(), 3, 1e-9);
    EXPECT_NEAR(a->getYVelocity(), 0, 1e-9);
    setAttr("vorrimgravity", 1);
    setAttr("x rock", 800);
    frame();
    EXPECT_GT(a->getXVelocity(), 5) << "toward the point on the right";
}

TEST_F(RockFollowers, TheEmberChasesThePointAtAnEasedSpeed) {
    struct Case {
        const char* what;
        double dx, dy;  // the point from the ember's centre
        double speed;
    };
    const Case cases[] = {
        {"100 to the right", 100, 0, 100 / kScreenDiagonal * 30 + 5},
        {"300 up and 400 left", -400, -300, 500 / kScreenDiagonal * 30 + 5},
        {"on the point", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = place(EMBER, 400, 200);
        setAttr("vorrimgravity", 0);
        setAttr("x rock", a->getXCenter() + c.dx);
        setAttr("y rock", a->getYCenter() + c.dy);
        frame();
        const double rad = std::atan2(c.dy, c.dx);
        EXPECT_NEAR(a->getXVelocity(), c.speed * std::cos(rad), 1e-3);
        EXPECT_NEAR(a->getYVelocity(), c.speed * std::sin(rad), 1e-3);
        Script::recycleActor(a);
    }
    EXPECT_NEAR(100 / kScreenDiagonal * 30 + 5, 8.035, 1e-3);
    // Under the pointer it rests, wherever the point is.
    Actor* a = place(EMBER, 400, 200);
    pointAt(a->getXCenter() + 1, a->getYCenter() - 1);
    setAttr("x rock", 800);
    setAttr("y rock", a->getYCenter());
    frame();
    EXPECT_EQ(a->getXVelocity(), 0);
}

// Each ember draws its own hue from the engine's seeded source when it is made: the two made
// together show the hues of the next two draws.
TEST_F(RockFollowers, EachEmberGetsAHueOfItsOwn) {
    platform::Random::seed(11);
    const int first = Script::randomInt(0, 360), second = Script::randomInt(0, 360);
    ASSERT_NE(first, second);
    platform::Random::seed(11);
    Actor* one = place(EMBER, 100, 100);
    Actor* two = place(EMBER, 200, 100);
    ASSERT_TRUE(picture(one) && picture(two));
    EXPECT_FALSE(samePixels(*picture(one), *picture(two)));
    // A third ember tinted by hand in each hue looks like the one that drew it.
    Actor* probe = place(EMBER, 300, 100);
    for (auto [ember, hue] : {std::pair{one, first}, std::pair{two, second}}) {
        SCOPED_TRACE(testing::Message() << "hue " << hue);
        probe->clearFilters();
        probe->setFilter({Script::createHueFilter(hue)});
        EXPECT_TRUE(samePixels(*picture(probe), *picture(ember)));
    }
}

// The point holds no number: the veil stays where it is, with one line naming it.
TEST_F(RockFollowers, AVeilWithoutAPointStaysAndSaysSo) {
    Actor* a = place(VEIL, 500, 300);
    setAttr("x rock", Value());
    log.clear();
    frames(5);
    EXPECT_EQ(a->getX(), 500);
    EXPECT_EQ(a->getY(), 300);
    size_t lines = 0;
    for (const std::string& l : log.texts())
        lines += l.find("actor " + std::to_string(a->ID) + " (type 194)") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
