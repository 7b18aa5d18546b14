// The hub's level buttons on a hub of one button of the test's making: the state each shows for
// the progress saved, the unlocking, the tint under the pointer and the click that opens a level.

#include "LevelFlowFixture.h"
#include "graphics/G.h"
#include "graphics/SheetAnimation.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"

namespace {

using gamerules::LevelFlowFixture;
using platform::Value;
using zentrel::Script;

// These tests put one button into the hub, let game time run, and check what the button shows,
// what it writes into "level status" and whether a click leaves the hub. Each test starts in the
// plain scene and sets the progress before hubWith() rewrites the hub's description and enters it,
// so the button is created against that progress. The parameterised test looks twice, right after
// entry and again 700 ms later, because part of the unlocking comes with a delay. The single tests
// after it cover leaving early, double clicks, sound, a missing scene and the drawn number.
constexpr int BUTTON = 89;
using gamerules::LEVEL1;

struct ButtonCase {
    const char* name;
    int behavior;       // 112 the level button, 210 the variant
    std::string attrs;  // the button's attribute values: <attr id=.. val=../> lines
    // Entries not named here keep what status() gives them: 1 is "unlocked" and 2 to 59 are
    // "locked".
    std::vector<std::pair<int, std::string>> progress;  // "level status" entries
    std::string animation;                              // at once
    bool drawn;                                         // at once
    std::string entryLater;  // entry 5 after 700 ms ("" for the variant: it writes nothing)
    std::string animationLater;
    bool drawnLater;
    // Decides two expectations: the "select" animation right after the click, and whether LEVEL1
    // is entered.
    bool clickable;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// Attribute ids of both button behaviours.
std::string setting(int id, const std::string& val) {
    // The value goes in unescaped, so it must not hold quotes or other XML special characters.
    return "<attr id=\"" + std::to_string(id) + "\" val=\"" + val + "\"/>";
}
// The unlocker ids do not follow their numbers: unlockers 1 to 4 are 5, 7, 6 and 9, with 8 taken
// by DISPLAY.
constexpr int UNLOCKED = 1, LEVEL = 2, SCENE = 4, UNLOCKER1 = 5, UNLOCKER3 = 6, UNLOCKER2 = 7, DISPLAY = 8,
              UNLOCKER4 = 9;

// Serves TEST_P and TEST_F alike; the TEST_F tests have no parameter, so they must not call
// GetParam().
class Buttons : public LevelFlowFixture, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // Enters the hub with one button at (160, 200) carrying `behavior` with `attrs`.
    zentrel::Actor* hubWith(int behavior, const std::string& attrs) {
        const std::string hub = sceneText(HUB);
        // The cut runs from the opening tag up to, but not including, the closing one. The
        // replacement writes the opening tag again, so the text stays well formed and can be cut
        // the same way on a second call.
        const size_t from = hub.find("<actors>"), to = hub.find("</actors>");
        EXPECT_NE(to, std::string::npos);
        std::string text = hub;
        text.replace(from, to - from,
                     "<actors><actor aid=\"0\" x=\"160\" y=\"200\" z=\"1\" a=\"0\" group=\"0\" id=\"89\" "
                     "c=\"true\"><snippets><snip id=\"" +
                         std::to_string(behavior) + "\" enabled=\"true\">" + attrs +
                         "</snip></snippets></actor>");
        // Has to be in place before go(HUB), which is what reads the scene.
        library().overrides["assets/data/scene-53.xml"] = text;
        go(HUB);
        return only(BUTTON);
    }
    static bool tinted(zentrel::Actor* a) {
        // The cast gives null for another kind of animation or none, which then counts as not
        // tinted.
        auto* sheet = dynamic_cast<zentrel::SheetAnimation*>(a->currAnimation.get());
        return sheet && sheet->tint;
    }
    // Press and release over the button, the pointer there a step before.
    void clickOn(zentrel::Actor* a) {
        pointer(a->getXCenter(), a->getYCenter());
        frames(2);
        click(a->getXCenter(), a->getYCenter());
    }
};

TEST_P(Buttons, StateUnlockingAndClick) {
    const ButtonCase& c = GetParam();
    enter(gamerules::kPlainScene);
    status(c.progress);
    // The scene is added to every case, so a locked button stays put because of its state and not
    // for want of a target.
    zentrel::Actor* button = hubWith(c.behavior, c.attrs + setting(SCENE, std::to_string(LEVEL1)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getAnimation(), c.animation);
    EXPECT_EQ(button->drawsImage(), c.drawn);
    wait(700);
    // An empty expectation skips the check. The case with level 70 uses this too, as its level
    // lies outside the 60 entries and entry 5 says nothing about it.
    if (!c.entryLater.empty()) {
        EXPECT_EQ(entry(5), c.entryLater);
    }
    EXPECT_EQ(button->getAnimation(), c.animationLater);
    EXPECT_EQ(button->drawsImage(), c.drawnLater);

    // Moves the pointer off the button first, so the tint seen after clickOn() can only come from
    // the pointer's return.
    pointer(0, 0);
    frames(2);
    EXPECT_FALSE(tinted(button));
    clickOn(button);
    EXPECT_TRUE(tinted(button)) << "the tint follows the pointer, locked or not";
    EXPECT_EQ(button->getAnimation(), c.clickable ? "select" : c.animationLater);
    // Together with the next wait this brackets the delay: still in the hub after 450 ms, in the
    // level within about 300 ms more. A locked button uses up the whole 300 ms and gives false.
    wait(450);
    EXPECT_EQ(engine->scene->ID, HUB) << "the level opens half a second after the click";
    EXPECT_EQ(stepUntilScene(LEVEL1, 300), c.clickable);
}

// Ties the button to entry 5, the one the checks read; it starts "locked" unless a case's progress
// changes it.
const std::string LEVEL5 = setting(LEVEL, "5");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Hub, Buttons,
    ::testing::Values(
        //         name                           behaviour  settings                          progress
        //         at once: animation, drawn;  after 700 ms: entry 5, animation, drawn;  clickable
        ButtonCase{"Solved",                      112, LEVEL5,                                     {{5, "solved"}},
                   "solved", true,   "solved", "solved", true,      true},
        // A skipped level has a look of its own, though it is open too.
        ButtonCase{"SkippedShowsItsOwnLook",      112, LEVEL5,                                     {{5, "skipped"}},
                   "skipped", true,  "skipped", "skipped", true,    true},
        ButtonCase{"UnlockedBySkippedUnlocker2",  112, LEVEL5 + setting(UNLOCKER1, "3") + setting(UNLOCKER2, "4"),
                   {{4, "skipped"}},
                   "default", true,  "unlocked", "new", true,       true},
        ButtonCase{"UnlockedBySolvedUnlocker4",   112, LEVEL5 + setting(UNLOCKER4, "2"),          {{2, "solved"}},
                   "default", true,  "unlocked", "new", true,       true},
        ButtonCase{"LockedWithoutUnlockers",      112, LEVEL5,                                     {},
                   "default", false, "locked", "default", false,    false},
        ButtonCase{"UnlockerUnlockedIsNotEnough", 112, LEVEL5 + setting(UNLOCKER3, "1"),          {},
                   "default", false, "locked", "default", false,    false},
        // An entry past the end of the list matches no state: shown as made, and clickable.
        ButtonCase{"LevelPastTheList",            112, setting(LEVEL, "70"),                       {},
                   "default", true,  "", "default", true,           true},
        ButtonCase{"VariantSkippedStaysLocked",   210, setting(UNLOCKER1, "4"),                    {{4, "skipped"}},
                   "default", false, "", "default", false,          false},
        ButtonCase{"VariantSolvedUnlocks",        210, setting(UNLOCKER2, "4"),                    {{4, "solved"}},
                   "default", true,  "", "default", true,           true},
        ButtonCase{"VariantUnlockedByTheData",    210, setting(UNLOCKED, "unlocked"),              {},
                   "default", true,  "", "default", true,           true}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Buttons, JustUnlockedLeftBeforeItsTaskShowsTheUnlockingAgain) {
    enter(gamerules::kPlainScene);
    // Set only once, so the second visit to the hub starts from the entry the first one left.
    status({{4, "solved"}});
    hubWith(112, LEVEL5 + setting(UNLOCKER1, "4") + setting(SCENE, std::to_string(LEVEL1)));
    EXPECT_EQ(entry(5), "just unlocked");
    // Long enough to be under way, but short of the 700 ms after which the entry is expected to
    // read "unlocked".
    wait(300);
    go(gamerules::kPlainScene);
    EXPECT_EQ(entry(5), "just unlocked") << "the task ended with the button";
    zentrel::Actor* button =
        hubWith(112, LEVEL5 + setting(UNLOCKER1, "4") + setting(SCENE, std::to_string(LEVEL1)));
    EXPECT_EQ(button->getValue("level button beh", "_unlocked"), Value("just unlocked"));
    wait(700);
    EXPECT_EQ(entry(5), "unlocked");
    EXPECT_EQ(button->getAnimation(), "new");
}

TEST_F(Buttons, TwoClicksOneSwitch) {
    enter(gamerules::kPlainScene);
    status();
    // Level 1 is "unlocked" in a fresh list, so the button can be clicked without any unlocker.
    zentrel::Actor* button = hubWith(112, setting(LEVEL, "1") + setting(SCENE, std::to_string(LEVEL1)));
    clickOn(button);
    click(button->getXCenter(), button->getYCenter());
    EXPECT_TRUE(stepUntilScene(LEVEL1, 700));
    EXPECT_EQ(engine->scene->ID, LEVEL1);
    frames(30);
    EXPECT_EQ(engine->scene->ID, LEVEL1) << "the second switch was asked during the first one's transition";
}

TEST_F(Buttons, TheClickSoundsOnlyWithSoundOn) {
    enter(gamerules::kPlainScene);
    status();
    // This local hides the fixture's click() within the test; clickOn() still reaches it.
    zentrel::Sound* click = Script::getSound(104);
    ASSERT_NE(click, nullptr);
    auto clicked = [&] {
        for (const auto& ch : engine->channels)
            if (ch && ch->currentClip == click) return true;
        return false;
    };
    // The silent round runs first, so no earlier click in this test can have left the clip on a
    // channel.
    for (bool soundOn : {false, true}) {
        SCOPED_TRACE(soundOn);
        setAttr("sound on", soundOn);
        go(gamerules::kPlainScene);
        clickOn(hubWith(112, setting(LEVEL, "1") + setting(SCENE, std::to_string(LEVEL1))));
        EXPECT_EQ(clicked(), soundOn);
    }
}

TEST_F(Buttons, AClickOnAButtonWithoutASceneIsIgnored) {
    enter(gamerules::kPlainScene);
    status();
    zentrel::Actor* button = hubWith(112, setting(LEVEL, "1"));
    // Drops what entering the hub logged, so the message found below comes from the click or
    // later.
    log.clear();
    clickOn(button);
    EXPECT_EQ(button->getAnimation(), "default");
    // Outlasts the half second between a click and the opening of a level.
    wait(600);
    EXPECT_EQ(engine->scene->ID, HUB);
    EXPECT_TRUE(log.contains("has no scene")) << "the fault is named";
}

TEST_F(Buttons, TheNumberIsDrawnInFont96) {
    enter(gamerules::kPlainScene);
    status();
    // Level and display number differ, so drawing "12" shows that the text comes from DISPLAY and
    // not from LEVEL.
    zentrel::Actor* button = hubWith(112, setting(LEVEL, "1") + setting(DISPLAY, "12"));
    std::vector<double> got, want;
    Script recorder;
    // Takes the draw data as it stands when the listener runs, then draws the expected text itself
    // for comparison. Both lists are captured by reference and must outlive every frame that calls
    // the listener.
    recorder.addWhenDrawingListener(button, [&](zentrel::G& g, double, double, auto&) {
        got = g.drawData;
        g.setFont(Script::getFont(96));
        g.drawString("12", 7, 10);
        want = g.drawData;
    });
    frame();
    // Without this, two empty lists would compare equal and the test would pass with nothing
    // drawn.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
}

}  // namespace
