// The pause menus of a level (the referee's) and of the hub ("main menu area") on the game's data:
// what "the menu" opens and takes away, the resume, save-and-quit and back-to-hub buttons, and
// what the hub's menu draws while it is open.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../graphics/GoldenImage.h"
#include "MenuFixture.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "io/Data.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"
#include "transitions/CrossfadeTransition.h"

namespace {

using namespace menus;
using platform::Value;
using zentrel::Script;

// One menu to test: the scene it belongs to and the table of actors expected in it. The table is
// held by pointer and not copied, so it must outlive the test run; name ends up in both the test's
// name and its failure messages.
struct MenuCase {
    const char* name;
    int scene;
    const std::vector<Placed>* layout;
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name on a failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

// Each TEST_P below runs once for the level's menu and once for the hub's, so a body must hold for
// both or branch on the scene.
class EitherMenu : public MenuFixture, public ::testing::WithParamInterface<MenuCase> {
protected:
    // The click point is looked up in the current case's layout, so the type has to be part of
    // that layout; TO_HUB, for one, is not in the hub's.
    void clickButton(int type) {
        const auto [x, y] = over(placeOf(*GetParam().layout, type));
        clickAt(x, y);
    }
};

// Opens the menu three times: the first is closed by the menu key and the last by the resume
// event, and both ways must end with no menu actors and no pause.
TEST_P(EitherMenu, TheMenuKeyPlacesItsActorsInOrderPausesAndTakesThemAway) {
    const MenuCase& c = GetParam();
    enterWithStatus(c.scene);
    // The timer has to exist before the menu opens, and the assert below proves it does; otherwise
    // finding none afterwards would show nothing.
    Script::createRecycledActor(Script::getActorType(74), 10, 10, Script::FRONT);
    ASSERT_EQ(live(74).size(), 1u);
    zentrel::Actor* cursor = only(76);
    ASSERT_NE(cursor, nullptr);

    toggleMenu();
    EXPECT_TRUE(menuOpen(c.scene));
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(live(74).empty()) << "a pending freeze timer would end the menu's pause";
    EXPECT_EQ(menuActors(), c.layout->size());
    // Starting at -1 lets the first actor have any z index from 0 up. After that the index must
    // strictly rise along the layout, so two actors sharing one fail.
    int before = -1;
    for (const Placed& p : *c.layout) {
        zentrel::Actor* a = only(p.type);
        ASSERT_NE(a, nullptr) << p.type;
        EXPECT_EQ(a->getX(), p.x) << p.type;
        EXPECT_EQ(a->getY(), p.y) << p.type;
        EXPECT_GT(a->getZIndex(), before) << p.type << " is made after the actor before it";
        before = a->getZIndex();
        EXPECT_GT(cursor->getZIndex(), a->getZIndex()) << "the cursor stays above the menu";
    }
    EXPECT_EQ(live(TO_HUB).size(), c.scene == HUB ? 0u : 1u) << "the hub's menu has no way back to the hub";

    toggleMenu();
    EXPECT_FALSE(menuOpen(c.scene));
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(menuActors(), 0u);

    toggleMenu();
    ASSERT_TRUE(engine->isPaused());
    // The same closing, asked for by an event to the scene instead of the key.
    Script::sayToScene(menuOwner(c.scene), "_customEvent_resume");
    EXPECT_FALSE(menuOpen(c.scene));
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(menuActors(), 0u);
}

TEST_P(EitherMenu, ResumeClosesTheMenu100msAfterTheReleaseAndTheKeyOpensItAgain) {
    const MenuCase& c = GetParam();
    enterWithStatus(c.scene);
    toggleMenu();
    const auto [x, y] = over(placeOf(*c.layout, RESUME));
    moveTo(x, y);
    pressAt(x, y);
    EXPECT_EQ(animationOf(RESUME), "3");
    releaseAt(x, y);
    // Nine frames after the release the menu must still be open, and the tenth must close it,
    // which pins the delay from both sides.
    frames(9);
    EXPECT_TRUE(menuOpen(c.scene)) << "not before 100 ms";
    EXPECT_TRUE(engine->isPaused());
    frame();
    EXPECT_FALSE(menuOpen(c.scene));
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(menuActors(), 0u);

    // Reopening shows that the resume left the open state fully reset: a stale flag would make
    // this key press close instead of open.
    toggleMenu();
    EXPECT_TRUE(menuOpen(c.scene));
    EXPECT_EQ(menuActors(), c.layout->size());
}

// Entering shows "2", leaving "1", pressing "3", on each of the buttons that do one thing.
TEST_P(EitherMenu, AButtonShowsThePointerComingLeavingAndPressing) {
    const MenuCase& c = GetParam();
    enterWithStatus(c.scene);
    toggleMenu();
    for (int type : {RESUME, SAVE_QUIT, TO_HUB}) {
        // Skipped before placeOf is asked for a button that the hub's layout does not hold.
        if (c.scene == HUB && type == TO_HUB) continue;
        SCOPED_TRACE(type);
        const auto [x, y] = over(placeOf(*c.layout, type));
        EXPECT_EQ(animationOf(type), "1");
        moveTo(x, y);
        EXPECT_EQ(animationOf(type), "2");
        // Only y changes: 470 lies below the buttons, so the pointer leaves this one without
        // crossing another.
        moveTo(x, 470);
        EXPECT_EQ(animationOf(type), "1");
        moveTo(x, y);
        pressAt(x, y);
        EXPECT_EQ(animationOf(type), "3");
        frames(3);
        EXPECT_EQ(animationOf(type), "3") << "held: no change";
        // Taken off the button before the release, so that nothing is done.
        moveTo(x, 470);
        releaseAt(x, 470);
    }
    EXPECT_TRUE(menuOpen(c.scene));
}

TEST_P(EitherMenu, SaveAndQuitSavesEverythingOfTheMomentThenEndsTheProgram) {
    const MenuCase& c = GetParam();
    enterWithStatus(c.scene);
    setAttr("deaths", 1.0);
    setAttr("x rock", 96.5);
    setAttr("music", true);
    toggleMenu();
    // Nothing may be saved yet, so that the save found after the click can only come from the
    // button.
    ASSERT_FALSE(saved());
    clickButton(SAVE_QUIT);
    ASSERT_TRUE(saved());
    const platform::ValueMap game = savedGame();
    EXPECT_EQ(game.get("deaths"), Value(1.0)) << "a level's own keys as they were";
    EXPECT_EQ(game.get("x rock"), Value(96.5));
    EXPECT_EQ(game.get("music"), Value(true));
    auto list = game.get("level status").listRef();
    // Checked before the dereference below, which needs a list to be there.
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[1].asString(), "unlocked");
    // The fixture has no window to close: the program's end is asked for after the save.
    const auto lines = log.texts();
    // Both searches run over the same copy of the log, so their iterators can be compared as
    // positions. Each must be found first: a missing exit line would give end(), and the order
    // check would pass for nothing.
    const auto savedAt = std::find(lines.begin(), lines.end(), "Saved Game: mySave");
    const auto endAt = std::find(lines.begin(), lines.end(), "exitGame: there is no window; nothing to end.");
    ASSERT_NE(savedAt, lines.end());
    ASSERT_NE(endAt, lines.end());
    EXPECT_LT(savedAt, endAt);
}

INSTANTIATE_TEST_SUITE_P(Menus, EitherMenu,
                         ::testing::Values(MenuCase{"Level", LEVEL1, &LEVEL_MENU},
                                           MenuCase{"Hub", HUB, &HUB_MENU}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                             // GoogleTest appends this to the test's name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The expected drawing is recorded from the test's own listener while the menu is closed, then
// compared with what the open menu draws by itself.
TEST_F(MenuFixture, TheHubsMenuDrawsTheTotalsAndTheResetHintOnlyWhileOpen) {
    enterWithStatus(HUB);
    // A whole number, a fraction and a missing value, expected below as "7", "2.5" and "null".
    setAttr("devoured perm", 7);
    setAttr("crushed perm", 2.5);
    setAttr("scared perm", Value());
    // What the menu must draw, drawn by the test in the same place of a frame.
    bool drawExpected = true;
    Script recorder;
    recorder.addWhenDrawingListener(nullptr, [&](zentrel::G& g, double, double, auto&) {
        // The listener stays registered to the end of the test; the flag, captured by reference,
        // silences it so that later frames hold the menu's drawing alone.
        if (!drawExpected) return;
        g.setFont(Script::getFont(180));
        g.drawString("Press 'Shift' + '9' to clear progress", 100, 350);
        g.setFont(Script::getFont(191));
        g.drawString("Archaeologists", 490, 43);
        g.drawString("Devoured: 7", 503, 73);
        // Each label is padded with spaces to ten characters, and the padding counts, since it
        // shifts the glyphs after it.
        g.drawString("Crushed:  2.5", 503, 103);
        g.drawString("Scared:   null", 503, 133);
    });
    frame();
    const std::vector<float> want = sceneDrawing();
    // An empty recording would equal an empty menu drawing and let the comparison below pass for
    // nothing.
    ASSERT_FALSE(want.empty());
    drawExpected = false;
    frame();
    EXPECT_TRUE(sceneDrawing().empty()) << "nothing while the menu is closed";

    toggleMenu();
    EXPECT_EQ(sceneDrawing(), want) << "glyph for glyph, at their places";
    setAttr("devoured perm", 8);
    frame();
    EXPECT_NE(sceneDrawing(), want) << "the totals are read in every frame";

    toggleMenu();
    EXPECT_TRUE(sceneDrawing().empty());
    toggleMenu();
    Script::sayToScene("main menu area", "_customEvent_resume");
    frame();
    EXPECT_TRUE(sceneDrawing().empty()) << "nor after a resume";
}

// Follows the button through its stages: the backdrop goes at the press, the pause ends on the
// tenth frame after the release, and only then does the scene change.
TEST_F(MenuFixture, BackToHubDropsTheBackdropAtThePressAndCrossfadesToTheHubLeavingTheProgress) {
    enterWithStatus(LEVEL1);
    toggleMenu();
    const auto [x, y] = over(placeOf(LEVEL_MENU, TO_HUB));
    moveTo(x, y);
    pressAt(x, y);
    EXPECT_EQ(animationOf(TO_HUB), "3");
    EXPECT_TRUE(live(BACKDROP).empty()) << "the backdrop goes at the press";
    EXPECT_EQ(menuActors(), LEVEL_MENU.size() - 1);
    releaseAt(x, y);
    frames(9);
    EXPECT_TRUE(engine->isPaused()) << "not before 100 ms";
    EXPECT_EQ(engine->scene->ID, LEVEL1);
    frame();
    EXPECT_FALSE(engine->isPaused());
    ASSERT_TRUE(stepUntilScene(HUB, 200)) << "no fade-out: the hub comes at once";
    ASSERT_TRUE(engine->enter);
    // The cast gives null for any other kind of transition, so this checks the type as well as the
    // presence.
    EXPECT_NE(dynamic_cast<zentrel::CrossfadeTransition*>(engine->enter.get()), nullptr);
    EXPECT_EQ(engine->enter->duration, 1.0);
    EXPECT_TRUE(engine->isTransitioning());
    // Slightly longer than the crossfade, so the transition must be over.
    wait(1100);
    EXPECT_FALSE(engine->isTransitioning());
    EXPECT_EQ(entry(1), "unlocked") << "the level's progress is left as it was";
    // Going back to the hub writes no save; that is left to the save-and-quit button.
    EXPECT_FALSE(saved());
    EXPECT_EQ(menuActors(), 0u);
}

// A game without the hub: the press is logged and does nothing more; the menu still resumes.
TEST_F(MenuFixture, BackToHubWithoutAHubSceneLeavesTheLevelUnderItsMenu) {
    std::ifstream in(std::filesystem::path(ZENTREL_SOURCE_DIR) / "assets/data/scenes.xml");
    std::string scenes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string hub = "  <scene id=\"53\" name=\"level select\"/>\n";
    // The line is matched exactly, indentation and newline included. If the data file words it
    // differently, the assert stops the test instead of letting it run with the hub still there.
    const size_t at = scenes.find(hub);
    ASSERT_NE(at, std::string::npos);
    scenes.erase(at, hub.size());
    // Set before the scene is entered, so that the engine loads the edited list; the assert after
    // entering confirms that it did.
    dataOverrides["assets/data/scenes.xml"] = scenes;
    enterWithStatus(LEVEL1);
    ASSERT_EQ(zentrel::Data::get().findScene(HUB), nullptr);

    toggleMenu();
    const auto [x, y] = over(placeOf(LEVEL_MENU, TO_HUB));
    moveTo(x, y);
    pressAt(x, y);
    releaseAt(x, y);
    // Twice the button's 100 ms delay, so an action that was merely late would show.
    wait(200);
    EXPECT_TRUE(log.contains("back to hub: the game has no scene 53; the press does nothing"));
    EXPECT_EQ(engine->scene->ID, LEVEL1);
    EXPECT_FALSE(engine->isTransitioning());
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(menuOpen(LEVEL1));

    const auto [rx, ry] = over(placeOf(LEVEL_MENU, RESUME));
    moveTo(rx, ry);
    pressAt(rx, ry);
    releaseAt(rx, ry);
    wait(200);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(menuOpen(LEVEL1));
    EXPECT_EQ(menuActors(), 0u);
}

// The menu element of type 163 keeps the picture it was made with, whatever the pointer does.
TEST_F(MenuFixture, TheMenuElementAnswersNothing) {
    enterWithStatus(HUB);
    toggleMenu();
    // Read before any pointer event, so it is the picture the element was made with.
    const std::string made = animationOf(ELEMENT);
    // Over, away and over again, with a press and a release at each stop.
    for (const auto& [x, y] : {std::pair{600.0, 336.0}, std::pair{600.0, 470.0}, std::pair{600.0, 336.0}}) {
        moveTo(x, y);
        pressAt(x, y);
        releaseAt(x, y);
        EXPECT_EQ(animationOf(ELEMENT), made);
    }
    EXPECT_TRUE(menuOpen(HUB));
}

// The open menu of a level as a player sees it: each button with its word, the music option on
// (a lit, ticked box) and the two others off. Checked by eye: "Resume", "Back to Hub", "Save and
// Quit", "Full Screen", "Music" and "Sound" in white on grey stone, one under the other, apart.
TEST_F(MenuFixture, TheOpenMenuShowsWhatEachButtonDoes) {
    enterWithStatus(LEVEL1);
    // The options are set before the menu opens, because the buttons are made showing them.
    setAttr("music", true);
    setAttr("sound on", false);
    setAttr("fullscreen", false);
    // Parks the pointer away from the menu, so that no button is drawn in its pointed-at picture.
    pointer(800, 450);
    toggleMenu();
    frame();
    const auto pixels = stage->readPixels();
    ASSERT_TRUE(pixels);
    // Only a cut-out of the frame is compared, so the level outside it does not affect the result.
    EXPECT_TRUE(testsupport::matchesGolden(*testsupport::crop(*pixels, 96, 96, 184, 260), "pause_menu_level",
                                           8, 0.002));
}

}  // namespace
