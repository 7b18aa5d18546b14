/*
 * Builds small model objects by hand and checks both their own values and the static state they
 * leave behind. Looping animations with several frames join a shared list when constructed and
 * leave it when destroyed, and updateAll drives that list, so the tests find entries by address.
 * Frame timing is traced through the shared timer one step at a time. The font tests use a fixture
 * that plugs in a test builder and afterwards undoes the static font, scale and asset settings,
 * which later tests would otherwise inherit.
 */
#include <gtest/gtest.h>

#include "../fixtures/FixtureLibrary.h"
#include "../io/FontTestBuilder.h"
#include "models/AngleHolder.h"
#include "models/EngineConfig.h"
#include "models/Font.h"
#include "models/Group.h"
#include "models/OrderedTable.h"
#include "models/Sprite.h"
#include "models/Tileset.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {
// The durations list may be shorter than the frame count, which lets a test try frames that have
// no duration of their own.
std::unique_ptr<Animation> animation(int frames, bool looping, std::vector<int> durations) {
    return std::make_unique<Animation>(0, "a", 7, OrderedTable<int, HitboxDef>{},
                                       OrderedTable<int, FixtureDef>{}, looping, false, 16, 16, 0, 0,
                                       std::move(durations), frames, frames, 1, 0);
}
// Compares addresses only and does not dereference the pointer, so it can also be asked about an
// animation that has already been destroyed.
bool listed(const Animation* a) {
    const auto& all = Animation::allAnimations();
    return std::find(all.begin(), all.end(), a) != all.end();
}
}  // namespace

TEST(Animation, SharedTimerAdvancesOneFrameWhenStrictlyPastTheDuration) {
    auto a = animation(3, true, {100, 100, 100});
    ASSERT_TRUE(listed(a.get()));
    for (int i = 0; i < 10; ++i) Animation::updateAll(10);
    EXPECT_EQ(a->sharedFrameIndex, 0);  // the timer equals 100, not more
    Animation::updateAll(10);
    EXPECT_EQ(a->sharedFrameIndex, 1);
    EXPECT_DOUBLE_EQ(a->sharedTimer, 10);
    // A long step advances one frame only; the rest carries over.
    a->update(250);
    // 10 + 250 = 260 is past 100, so one duration is taken off and 160 stays on the timer.
    EXPECT_EQ(a->sharedFrameIndex, 2);
    EXPECT_DOUBLE_EQ(a->sharedTimer, 160);
    // No time passes, yet the 160 left over is still past 100, so this call alone moves the frame
    // on from 2.
    a->update(0);
    EXPECT_EQ(a->sharedFrameIndex, 0);  // looping wraps
}

TEST(Animation, OnlyLoopingMultiFrameAnimationsAreListed) {
    auto once = animation(3, false, {50, 50, 50});
    auto single = animation(1, true, {50});
    // Three frames but one duration: frame 0 lasts 40 ms. At 41 the timer drops to 1 and frame 1
    // begins; one more ms makes 2, which is past 0, so frame 2 begins.
    auto shortList = animation(3, true, {40});
    EXPECT_FALSE(listed(once.get()));
    EXPECT_FALSE(listed(single.get()));
    for (int i = 0; i < 10; ++i) once->update(60);
    EXPECT_EQ(once->sharedFrameIndex, 2);  // stops at the last frame
    single->update(500);
    EXPECT_EQ(single->sharedFrameIndex, 0);
    // The timer of a single-frame animation keeps growing, since no frame change takes a duration
    // off it.
    EXPECT_DOUBLE_EQ(single->sharedTimer, 500);
    // Frames without a duration last 0 ms.
    shortList->update(41);
    shortList->update(1);
    EXPECT_EQ(shortList->sharedFrameIndex, 2);
    // The address is saved before the reset because the smart pointer is null afterwards.
    Animation* gone = shortList.get();
    shortList.reset();
    EXPECT_FALSE(listed(gone));  // a destroyed animation leaves the list
}

// Animations leave the list in any order (the first, the last, one in the middle, an unlisted
// one): the rest stay listed in construction order, and updateAll steps exactly those.
TEST(Animation, DestroyedAnimationsLeaveTheListInAnyOrder) {
    struct Case {
        const char* what;
        std::vector<int> destroyed;  // indices of the five, in destruction order
    };
    const std::vector<Case> cases = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {4}},
        {"a middle one", {2}},
        {"an unlisted one", {1}},
        {"both ends, then the middle", {4, 0, 2}},
        {"all, from the front", {0, 1, 2, 3, 4}},
        {"all, from the back", {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is static and may already hold animations from elsewhere, so the checks count
        // from this size and look only at the tail.
        const size_t before = Animation::allAnimations().size();
        std::vector<std::unique_ptr<Animation>> five;
        for (int i = 0; i < 5; ++i) five.push_back(animation(2, i != 1, {100, 100}));  // 1 does not loop
        // Resetting a slot runs the destructor at once but leaves a null in the vector, so the
        // remaining indices of the case stay valid.
        for (int i : c.destroyed) five[static_cast<size_t>(i)].reset();
        std::vector<Animation*> expected;
        for (const auto& a : five)
            if (a && a->looping) expected.push_back(a.get());
        std::vector<Animation*> all = Animation::allAnimations();
        ASSERT_EQ(all.size(), before + expected.size());
        EXPECT_EQ(std::vector<Animation*>(all.end() - static_cast<long>(expected.size()), all.end()),
                  expected);
        // 150 is past the 100 ms duration, so each listed animation moves to frame 1. The one at
        // index 1 is not listed and stays at 0.
        Animation::updateAll(150);
        for (const auto& a : five) {
            if (a) {
                EXPECT_EQ(a->sharedFrameIndex, a->looping ? 1 : 0);
            }
        }
        // The list is whole after the removals: new animations join at the end.
        auto later = animation(2, true, {100, 100});
        EXPECT_EQ(Animation::allAnimations().back(), later.get());
    }
}

// Scripts reach the shared-timer step only by name.
TEST(Animation, UpdateByNameStepsTheSharedTimer) {
    auto once = animation(3, false, {50, 50, 50});
    // The timer goes 60 to 10, 70 to 20, 80 to 30 and 90 to 40. The duration is taken off even
    // while the frame is held at the last one.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(once->callMethod("update", {platform::Value(60)}).isNull());
    EXPECT_EQ(once->sharedFrameIndex, 2);  // a non-looping animation stops at its last frame
    EXPECT_EQ(once->getProperty("sharedFrameIndex"), platform::Value(2));
    EXPECT_EQ(once->getProperty("sharedTimer").asFloat(), 40);  // 4 × 60 less 4 × 50
    EXPECT_EQ(once->getProperty("animName"), platform::Value("a"));
    once->callMethod("update", {});  // no argument: no time passes
    EXPECT_EQ(once->sharedTimer, 40);
    // Being readable by name does not make a field writable by name: the refused write reports
    // false.
    EXPECT_FALSE(once->setProperty("looping", platform::Value(true)));
}

TEST(AngleHolder, StartsAtZeroAndIsWrittenByName) {
    AngleHolder h;
    EXPECT_EQ(h.angle, 0);
    EXPECT_TRUE(h.setProperty("angle", platform::Value(1.25)));
    EXPECT_EQ(h.angle, 1.25);
    EXPECT_EQ(h.getProperty("angle").asFloat(), 1.25);
    // A name the object does not know reads as a null value and not as an error.
    EXPECT_TRUE(h.getProperty("rotation").isNull());
}

TEST(Animation, FrameAssetKeyAndPath) {
    // The image base is static and becomes a folder in the asset path, so it is put back to "1x"
    // before the animation's graphics are unloaded.
    EngineConfig::IMG_BASE = "2x";
    Animation a(3, "a", 7, {}, {}, false, false, 16, 16, 0, 0, {0}, 1, 4, 2, 0);
    EXPECT_EQ(a.assetKey(), "7-3.png");
    EXPECT_EQ(a.assetPath(), "assets/graphics/2x/sprite-7-3.png");
    EngineConfig::IMG_BASE = "1x";
    a.unloadGraphics();
    // Unloading leaves an image behind instead of a null pointer. Its 4 by 2 size matches the two
    // arguments that follow the frame count.
    ASSERT_NE(a.imgData, nullptr);
    EXPECT_EQ(a.imgData->width(), 4);
    EXPECT_EQ(a.imgData->height(), 2);
}

TEST(Resources, IdsNamesAndText) {
    Resource r(14, "Title", 0);
    EXPECT_EQ(r.sID, "14,Title");
    EXPECT_EQ(r.toString(), "14,Title");
    EXPECT_FALSE(r.isAtlasActive());  // no game model, no atlas
    ActorType t(3, 0, "Knight", 0, 1, {}, {}, 0, false, false, false);
    // An actor type prints its bare name, while a plain resource prints the joined id and name;
    // sID has the joined form in both.
    EXPECT_EQ(t.toString(), "Knight");
    EXPECT_EQ(t.sID, "3,Knight");
    t.loadGraphics();  // no sprite to load: nothing happens
}

TEST(Group, KeepsEveryActorThatJoined) {
    Group g(3, "Actors");
    EXPECT_EQ(g.sID, "[Group 3,Actors]");
    EXPECT_EQ(g.toString(), "[Group 3,Actors]");
    auto* actor = reinterpret_cast<Actor*>(&g);  // only the address is kept
    g.addChild(actor);
    g.addChild(actor);
    g.removeChild(actor);
    // Adding the same actor twice gives two entries, and removeChild takes neither out.
    EXPECT_EQ(g.list.size(), 2u);
}

TEST(OrderedTable, InsertionOrderAndReplaceInPlace) {
    OrderedTable<int, std::string> t;
    t.set(5, "a");
    t.set(1, "b");
    // Setting an existing key changes the value but keeps its place, so 5 still comes before 1.
    t.set(5, "c");
    t.set(9, "d");
    EXPECT_EQ(t.keys(), (std::vector<int>{5, 1, 9}));
    EXPECT_EQ(*t.find(5), "c");
    EXPECT_TRUE(t.remove(1));
    EXPECT_FALSE(t.remove(1));
    EXPECT_EQ(t.keys(), (std::vector<int>{5, 9}));
    // Key 9 moved up one place when 1 was removed, so the lookup has to follow the shift.
    EXPECT_EQ(*t.find(9), "d");
    // A key that was removed and set again counts as new and goes to the end, not to its old
    // place.
    t.set(1, "e");
    EXPECT_EQ(t.keys(), (std::vector<int>{5, 9, 1}));
}

TEST(AutotileFormat, CornersAreToldApartByIdentity) {
    auto a = std::make_shared<Corners>(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1});
    auto b =
        std::make_shared<Corners>(Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1});  // equal, not identical
    std::vector<std::shared_ptr<Corners>> list(256);
    list[0] = b;
    list[3] = a;
    list[255] = b;
    // Indices are handed out at first sight: b gets 0, the empty slot 1 gets 1 and a gets 2. Slot
    // 255 holds the same pointer as slot 0 and so adds nothing, which leaves a length of 3.
    AutotileFormat f("F", 1, 4, 4, list);
    EXPECT_EQ(f.animIndex[0], 0);
    EXPECT_EQ(f.animIndex[1], 1);  // empty
    EXPECT_EQ(f.animIndex[3], 2);
    EXPECT_EQ(f.autotileArrayLength, 3);
    EXPECT_EQ(f.defaultAnimationIndex, 0);
    AutotileFormat shortList("S", 2, 1, 1, {a});
    // The list has one entry, yet the length is 2: a takes index 0 and the absent entries share
    // index 1 as empty, which is also the default here.
    EXPECT_EQ(shortList.autotileArrayLength, 2);
    EXPECT_EQ(shortList.defaultAnimationIndex, 1);
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        Font::builder = &builder;
    }
    // The static builder pointer refers to a member of this fixture, so it must be cleared before
    // the fixture is destroyed.
    void TearDown() override {
        Font::builder = nullptr;
        Font::defaultFont = nullptr;
        EngineConfig::SCALE = 1;
        platform::Assets::reset();
    }
    TestFontBuilder builder;
    // Being a member, the capture is already running when a test constructs its fonts, so messages
    // logged by their constructors are caught.
    platform::LogCapture log;
};

TEST_F(FontTest, DefaultFontAndLetterSpacing) {
    EngineConfig::SCALE = 2;
    Font def(-1, 0, "", true);
    EXPECT_EQ(def.fontScale, 2);
    EXPECT_EQ(def.getHeight(), 6);
    EXPECT_EQ(Font::defaultFont, def.font);
    ASSERT_NE(builder.lastImage, nullptr);
    EXPECT_EQ(builder.lastImage->width(), 16);

    struct Case {
        double in;
        int out;
    };
    // Fractions are cut toward zero, so -1.5 gives -1 and not -2. A value too large for an int,
    // such as 1e12, becomes 0.
    for (Case c : {Case{2.9, 2}, Case{-1.5, -1}, Case{0, 0}, Case{1e12, 0}}) {
        def.setLetterSpacing(c.in);
        EXPECT_EQ(def.letterSpacing, c.out) << c.in;
    }
    def.setLetterSpacing(3);
    def.unloadGraphics();
    def.loadGraphics();
    // Loading again discards the spacing of 3, so a caller must set it anew after a reload.
    EXPECT_EQ(def.letterSpacing, 0);

    // A listed font without a loader has no preloaded description: it draws with the default glyphs.
    Font listed(14, 0, "Title", false);
    EXPECT_EQ(listed.font, Font::defaultFont);
    // The scale stays 1 although SCALE is 2 here, unlike the default font above, which took its
    // scale from that setting.
    EXPECT_EQ(listed.fontScale, 1);
    EXPECT_EQ(listed.getHeight(), 6);
    EXPECT_TRUE(log.contains("Font 14,Title: no preloaded description \"14.fnt\", using the default font"));
}
