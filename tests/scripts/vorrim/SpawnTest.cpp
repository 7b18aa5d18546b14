// Spawning the monster: the level's start (its overlay actor) and the one release
// over a ground tile that places the leader, the visible bodies and the effect, roars, flashes
// the darkness with its light hole, and makes the monster steerable 900 ms later.

#include <algorithm>
#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "platform/BitmapData.h"
#include "scripts/levels/LevelFlow.h"
#include "scripts/vorrim/Design_28_28_spawn.h"
#include "scripts/vorrim/Design_61_61.h"

namespace {

using gamerules::kPlainScene;
using platform::Value;
using zentrel::Actor;

class SpawnTest : public gamerules::MonsterFixture {
protected:
    void SetUp() override {
        enterPlain();
        groundAt(1, 3);  // the cell under the pointer (100, 50)
    }
    // The level's spawn behaviour, started as a level starts it: after the run's attributes.
    scripts::Design_28_28_spawn* start() {
        scripts::LevelFlow::startRun(1);
        auto* s = attachToScene<scripts::Design_28_28_spawn>(28);
        EXPECT_TRUE(s);
        return s;
    }
    bool spawned() { return !live(0).empty(); }
};

TEST_F(SpawnTest, TheLevelStartsWithItsOverlay) {
    start();
    Actor* overlay = only(97);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getX(), 0);
    EXPECT_EQ(overlay->getY(), 0);
    EXPECT_DOUBLE_EQ(overlay->alpha, 0.7);
}

TEST_F(SpawnTest, APointerAt100By50PlacesTheMonsterOnItsTile) {
    auto* s = start();
    Actor* cursor = place(76, 0, 0);
    cursor->setAnimation("arrow place");
    click(100, 50);

    Actor* lead = only(0);
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->getX(), 96);  // row 1, column 3: the tile's top-left corner
    EXPECT_EQ(lead->getY(), 32);
    Actor* skin = only(16);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getX(), 100);
    EXPECT_EQ(skin->getY(), 50);
    auto* skinFollow = scriptOf<scripts::Design_61_61>(skin, "Follow the Mouse Copy");
    ASSERT_TRUE(skinFollow);
    EXPECT_DOUBLE_EQ(skinFollow->_Speed, 330);
    std::vector<double> speeds;
    for (Actor* companion : live(165)) {
        EXPECT_EQ(companion->getX(), 100);
        EXPECT_EQ(companion->getY(), 50);
        speeds.push_back(scriptOf<scripts::Design_61_61>(companion, "Follow the Mouse Copy")->_Speed);
    }
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<double>{260, 300}));
    Actor* effect = only(116);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getX(), 68);
    EXPECT_EQ(effect->getY(), 18);
    EXPECT_TRUE(live(80).empty()) << "the light's source is gone once its image is taken";

    EXPECT_EQ(attr("spawned"), Value(true));
    EXPECT_EQ(attr("player set"), Value(1));
    EXPECT_DOUBLE_EQ(only(97)->alpha, 0.5);
    EXPECT_EQ(cursor->getAnimation(), "arrow point");

    // The darkness: the scene and 40 pixels beyond each edge, black, with the light cut out.
    ASSERT_TRUE(s->_BaseImage);
    EXPECT_EQ(s->_BaseImage->width(), 864 + 80);
    EXPECT_EQ(s->_BaseImage->height(), 480 + 80);
    EXPECT_EQ(s->_BaseImage->getPixel32(0, 0), 0xFF000000u);
    ASSERT_TRUE(s->_LightImage);
    EXPECT_TRUE(s->_StoredLight);
    ASSERT_TRUE(s->_BaseInstance);
    EXPECT_TRUE(s->_BaseInstance->parent()) << "shown on the layer \"top\"";
    EXPECT_EQ(s->_BaseInstance->x, -40);
    EXPECT_EQ(s->_BaseInstance->y, -40);
    // The release's step counts: mouse listeners run before the step's timed tasks.
    wait(280);
    EXPECT_TRUE(s->_BaseInstance->parent());
    frame();
    EXPECT_FALSE(s->_BaseInstance->parent()) << "gone 300 ms after the release";

    // Steerable 900 ms after the release.
    wait(590);
    EXPECT_EQ(attr("player set"), Value(1));
    frame();
    EXPECT_EQ(attr("player set"), Value(2));
}

// The darkness lies 40 pixels up and left of the scene; the light's middle is on the pointer: clear
// there, and as far out on each side.
TEST_F(SpawnTest, TheLightHoleIsCutAroundThePointer) {
    auto* s = start();
    click(100, 50);
    ASSERT_TRUE(s->_BaseImage && s->_LightImage);
    auto darkAt = [&](int x, int y) { return s->_BaseImage->getPixel32(x + 40, y + 40) >> 24; };
    EXPECT_EQ(darkAt(100, 50), 0u);
    const int edge = s->_LightImage->width() / 2;
    for (int x : {100 - edge, 100 + edge}) EXPECT_EQ(darkAt(x, 50), 0xFFu) << x;
    for (int y : {50 - edge, 50 + edge}) EXPECT_EQ(darkAt(100, y), 0xFFu) << y;
    for (int x : {100 - edge + 4, 100 + edge - 4}) EXPECT_LT(darkAt(x, 50), 0xFFu) << x;
    for (int y : {50 - edge + 4, 50 + edge - 4}) EXPECT_LT(darkAt(100, y), 0xFFu) << y;
}

TEST_F(SpawnTest, IgnoredReleasesChangeNothingAndTheNextOneIsTestedAgain) {
    struct Case {
        const char* what;
        double x, y;
        Value placed;  // "player set" before the release
        bool paused;
        bool laterSpawns;  // a release over the tile afterwards spawns
    };
    const Case cases[] = {
        {"an empty cell", 300, 50, 0, false, true},
        {"while paused", 100, 50, 0, true, true},
        {"\"player set\" missing", 100, 50, Value(), false, false},
        {"already placed", 100, 50, 1, false, false},
        {"steerable already", 100, 50, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        setAttr("player set", c.placed);
        if (c.paused) zentrel::Script::pause();
        click(c.x, c.y);
        if (c.paused) zentrel::Script::unpause();
        EXPECT_FALSE(spawned());
        EXPECT_EQ(attr("spawned"), Value(false));
        EXPECT_EQ(attr("player set"), c.placed);
        click(100, 50);
        EXPECT_EQ(spawned(), c.laterSpawns);
        for (int type : {0, 16, 165, 116, 97})
            for (Actor* a : live(type)) zentrel::Script::recycleActor(a);
        wait(1000);
    }
}

TEST_F(SpawnTest, ADisabledSpawnPlacesNothing) {
    start();
    zentrel::Script::disableBehaviorForScene("spawn");
    click(100, 50);
    EXPECT_FALSE(spawned());
    zentrel::Script::enableBehaviorForScene("spawn");
    click(100, 50);
    EXPECT_TRUE(spawned());
}

TEST_F(SpawnTest, ASecondReleaseBeforeTheMonsterIsSteerableIsIgnored) {
    start();
    groundAt(1, 6);
    click(100, 50);
    wait(400);
    click(200, 50);
    EXPECT_EQ(live(0).size(), 1u);
    EXPECT_EQ(live(16).size(), 1u);
    EXPECT_EQ(only(0)->getX(), 96);
}

TEST_F(SpawnTest, TheRoarPlaysOnlyWithSoundOn) {
    struct Case {
        Value soundOn;
        bool roars;
    };
    const Case cases[] = {{true, true}, {1, true},        {false, false},
                          {0, false},   {Value(), false}, {"yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn.toString());
        zentrel::Script::stopAllSounds();
        start();
        setAttr("sound on", c.soundOn);
        click(100, 50);
        EXPECT_TRUE(spawned()) << "everything else happens";
        EXPECT_EQ(channelOf(110) >= 0, c.roars);
        for (int type : {0, 16, 165, 116, 97})
            for (Actor* a : live(type)) zentrel::Script::recycleActor(a);
        wait(1000);
    }
}

}  // namespace
