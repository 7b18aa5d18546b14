// The hub (scene 53) and its twin (scene 135): the completion achievements asked for on entry,
// the hidden progress reset, Shift held while "Reset game" (9) goes down, a click on the hub's
// buttons judged where it is made, and what a level's button shows of its progress.

#include <algorithm>

#include "../../graphics/GoldenImage.h"
#include "LevelFlowFixture.h"
#include "actors/Actor.h"
#include "platform/BitmapData.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::LevelFlowFixture;
using platform::Value;
using zentrel::Script;

using gamerules::LEVEL1;
using scripts::scenes::HUB;
constexpr int TWIN = 135;

struct EntryCase {
    const char* name;
    int scene;
    Value levelsComplete;
    std::string entry59;
    std::vector<std::string> asked;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class HubEntry : public LevelFlowFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(HubEntry, AchievementsAskedOnEveryEntry) {
    const EntryCase& c = GetParam();
    enter(gamerules::kPlainScene);
    status({{59, c.entry59}});
    setAttr("levels complete", c.levelsComplete);
    achievements();
    go(c.scene);
    EXPECT_EQ(achievements(), c.asked);
    EXPECT_EQ(live(76).size(), 1u) << "the cursor";
    go(gamerules::kPlainScene);
    go(c.scene);
    EXPECT_EQ(achievements(), c.asked) << "asked again on the next entry";
}

INSTANTIATE_TEST_SUITE_P(Hub, HubEntry,
                         ::testing::Values(EntryCase{"Complete58", HUB, Value(58), "locked", {}},
                                           EntryCase{"Complete59", HUB, Value(59), "locked", {"ACH_1"}},
                                           EntryCase{
                                               "Complete59Float", HUB, Value(59.0), "locked", {"ACH_1"}},
                                           EntryCase{"CompleteAsText", HUB, Value("59"), "locked", {}},
                                           EntryCase{"Last Skipped", HUB, Value(0), "skipped", {}},
                                           EntryCase{"LastUnlocked", HUB, Value(0), "unlocked", {}},
                                           EntryCase{"LastSolved", HUB, Value(0), "solved", {"ACH_0"}},
                                           EntryCase{"Both", HUB, Value(60), "solved", {"ACH_0", "ACH_1"}},
                                           EntryCase{"TwinNever", TWIN, Value(60), "solved", {}}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                             std::string n = info.param.name;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

// A click is judged where it is made: the pointer rests on one button, then moves onto another
// and clicks there within one frame, press and release together.
struct MoveAndClickCase {
    const char* name;
    double fromX, toX;  // the buttons "1" (unlocked on a fresh save) and "2" (locked)
    int opens;          // the scene that opens; 0 for none
};
void PrintTo(const MoveAndClickCase& c, std::ostream* os) {
    *os << c.name;
}

class HubMoveAndClick : public LevelFlowFixture, public ::testing::WithParamInterface<MoveAndClickCase> {};

TEST_P(HubMoveAndClick, TheButtonUnderTheClickDecides) {
    const MoveAndClickCase& c = GetParam();
    constexpr double Y = 116;
    enter(gamerules::kPlainScene);
    status();
    go(HUB);
    for (int i = 0; i < 300 && engine->isTransitioning(); ++i) frame();
    pointer(c.fromX, Y);
    frames(3);
    const auto buttons = live(89);
    ASSERT_EQ(
        std::count_if(buttons.begin(), buttons.end(), [](zentrel::Actor* b) { return b->isMouseOver(); }), 1)
        << "the pointer rests on a button";
    log.clear();

    pointer(c.toX, Y);
    press(c.toX, Y);
    release(c.toX, Y);
    const bool opened = stepUntilScene(c.opens == 0 ? LEVEL1 : c.opens, 1500);
    EXPECT_EQ(opened, c.opens != 0);
    if (c.opens == 0) {
        EXPECT_EQ(engine->scene->ID, HUB);
        EXPECT_FALSE(log.contains("Switching to scene"));
        for (zentrel::Actor* button : live(89)) EXPECT_NE(button->getAnimation(), "select");
    }
}

INSTANTIATE_TEST_SUITE_P(Hub, HubMoveAndClick,
                         ::testing::Values(MoveAndClickCase{"FromOneOntoTheLockedTwo", 90, 166, 0},
                                           MoveAndClickCase{"FromTheLockedTwoOntoOne", 166, 90, LEVEL1}),
                         [](const ::testing::TestParamInfo<MoveAndClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelFlowFixture, HubEntryWithoutAnyProgressAsksNothing) {
    enter(gamerules::kPlainScene);
    setAttr("level status", Value::list({Value("ignore")}));
    setAttr("levels complete", Value());
    go(HUB);
    EXPECT_TRUE(achievements().empty());
}

// What a level's button shows on entering the hub, by its entry: a solved and a skipped level have
// a look of their own, a locked one is hidden.
struct LookCase {
    const char* name;
    std::string entry;  // level 5's entry; level 4 is solved, so a locked 5 opens; 6 is locked
    std::string animation;
    bool drawn;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class HubLevelLook : public LevelFlowFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(HubLevelLook, EachEntryHasItsOwnLook) {
    const LookCase& c = GetParam();
    enter(gamerules::kPlainScene);
    status({{1, "solved"}, {2, "solved"}, {3, "skipped"}, {4, "solved"}, {5, c.entry}, {6, "locked"}});
    go(HUB);
    frames(100);  // past the unlocking's 700 ms
    zentrel::Actor* five = nullptr;
    zentrel::Actor* seven = nullptr;
    for (zentrel::Actor* b : live(89)) {
        const double n = b->getValue("level button beh", "_levelnumber").asFloat();
        if (n == 5) five = b;
        if (n == 7) seven = b;
    }
    ASSERT_TRUE(five && seven);
    EXPECT_EQ(five->getAnimation(), c.animation);
    EXPECT_EQ(five->drawActor, c.drawn);
    EXPECT_FALSE(seven->drawActor) << "a level whose unlocker is neither solved nor skipped stays shut";
}

INSTANTIATE_TEST_SUITE_P(
    Hub, HubLevelLook,
    ::testing::Values(LookCase{"Solved", "solved", "solved", true},
                      LookCase{"Skipped", "skipped", "skipped", true},
                      LookCase{"Unlocked", "unlocked", "default", true},
                      LookCase{"JustOpened", "locked", "new", true},
                      LookCase{"OpenedBeforeTheHubWasLeft", "just unlocked", "new", true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The hub's page row and first two rows of levels with progress of every kind. Checked by eye:
// the page buttons "T", "i", 1, 2 and 3 open (paper round a dark window with the label), 4 to 26
// and "End" shut (dark, a padlock, the label dim in its window); levels 1, 2, 4, 5 moss with a
// tick, 3 and 6 earth with a broken amber rim and a double chevron, 7 open crystal, 8 to 20 dark
// sockets with a padlock, every number inside its button.
TEST_F(LevelFlowFixture, TheHubShowsEveryLookOfALevelAndAPage) {
    enter(gamerules::kPlainScene);
    status({{1, "solved"},
            {2, "solved"},
            {3, "skipped"},
            {4, "solved"},
            {5, "solved"},
            {6, "skipped"},
            {7, "unlocked"}});
    go(HUB);
    pointer(860, 470);  // no button under the pointer, so none is tinted
    frames(100);
    for (zentrel::Actor* cursor : live(76)) cursor->disableActorDrawing();
    frame();
    const auto pixels = stage->readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(
        testsupport::matchesGolden(*testsupport::crop(*pixels, 0, 30, 864, 144), "hub_progress", 8, 0.002));
}

enum class Keys { NineAlone, ShiftThenNine, NineReleasedUnderShift };

struct ResetCase {
    const char* name;
    int scene;
    Keys keys;
    bool resets;
    bool clearsCounters;
};
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressReset : public LevelFlowFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ProgressReset, RebuildsTheLevelsSavesAndReloads) {
    const ResetCase& c = GetParam();
    enter(gamerules::kPlainScene);
    status({{1, "solved"}, {2, "skipped"}, {3, "just unlocked"}});
    auto before = attr("level status").listRef();
    const std::vector<std::string> progress = statusTexts();
    setAttr("levels complete", 7);
    for (const char* key : {"crushed perm", "scared perm", "devoured perm"}) setAttr(key, 4);
    setAttr("music", false);
    go(c.scene);
    engine->pause();  // as under an open menu: the reset still works and unpauses
    log.clear();

    switch (c.keys) {
        case Keys::NineAlone:
            tap(KEY_9);
            break;
        case Keys::ShiftThenNine:
            keyDown(KEY_SHIFT);
            frame();
            tap(KEY_9);
            keyUp(KEY_SHIFT);
            break;
        case Keys::NineReleasedUnderShift:
            keyDown(KEY_9);
            frame();
            keyDown(KEY_SHIFT);
            frame();
            keyUp(KEY_9);
            frame();
            keyUp(KEY_SHIFT);
            break;
    }
    frame();

    EXPECT_EQ(attr("level status").listRef(), before) << "the same list, changed in place";
    EXPECT_EQ(attr("music"), Value(false)) << "options are not progress";
    if (!c.resets) {
        EXPECT_EQ(statusTexts(), progress);
        EXPECT_EQ(attr("levels complete"), Value(7));
        EXPECT_FALSE(saved());
        EXPECT_TRUE(engine->isPaused());
        EXPECT_FALSE(log.contains("Switching to scene"));
        return;
    }
    std::vector<std::string> fresh{"ignore", "unlocked"};
    fresh.insert(fresh.end(), 70, "locked");
    EXPECT_EQ(statusTexts(), fresh);
    for (const char* key : {"levels complete", "crushed perm", "scared perm", "devoured perm"})
        EXPECT_EQ(attr(key), c.clearsCounters ? Value(0) : Value(key[0] == 'l' ? 7 : 4)) << key;
    EXPECT_FALSE(engine->isPaused());
    EXPECT_TRUE(engine->isTransitioning()) << "the hub is reloaded with a crossfade";
    ASSERT_TRUE(saved());
    const platform::ValueMap game = savedGame();
    ASSERT_TRUE(game.get("level status").listRef());
    EXPECT_EQ(game.get("level status").listRef()->size(), 72u);
    EXPECT_EQ(game.get("levels complete"), c.clearsCounters ? Value(0) : Value(7));
    EXPECT_TRUE(log.contains("Switching to scene " + std::to_string(c.scene))) << "the hub is reloaded";

    // A second reset gives the same 72 entries.
    for (int i = 0; i < 100 && engine->isTransitioning(); ++i) frame();
    keyDown(KEY_SHIFT);
    frame();
    tap(KEY_9);
    keyUp(KEY_SHIFT);
    EXPECT_EQ(statusTexts(), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Hub, ProgressReset,
    ::testing::Values(ResetCase{"NineWithoutShift", HUB, Keys::NineAlone, false, false},
                      ResetCase{"NineReleasedUnderShift", HUB, Keys::NineReleasedUnderShift, false, false},
                      ResetCase{"HubClearsEverything", HUB, Keys::ShiftThenNine, true, true},
                      ResetCase{"TwinKeepsTheCounters", TWIN, Keys::ShiftThenNine, true, false}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowFixture, ResetWithoutAnyListStartsOne) {
    enter(gamerules::kPlainScene);
    go(HUB);
    setAttr("level status", Value("garbage"));
    keyDown(KEY_SHIFT);
    frame();
    tap(KEY_9);
    EXPECT_EQ(statusTexts().size(), 72u);
    EXPECT_TRUE(log.contains("holds no list"));
}

}  // namespace
