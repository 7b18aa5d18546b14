// The title scene and the saved progress, through the real program: the first start creates the
// progress and saves it, a later start keeps what was saved, a click leads on, and a saved game
// that cannot be read in full starts the game with what can be read.

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ProgressRun.h"
#include "behavior/BehaviorManager.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "models/Behavior.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "platform/BitmapData.h"
#include "scripts/levels/SavedProgress.h"
#include "scripts/story/Design_32_32_continue.h"

namespace {

using platform::Value;
using platform::ValueMap;
using progress::ProgressRun;
using scripts::Design_32_32_continue;
using GameScriptShape = zentrel::GameScript<zentrel::SceneScript>;

constexpr int kTitle = 10;
constexpr int kNext = 99;  // the intro page, where a click on the title leads
constexpr int kIntro = 186;

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> entries(const Value& list) {
    std::vector<std::string> out;
    if (!list.isList()) return out;
    for (const Value& v : *list.listRef())
        out.push_back(v.isString() ? v.asString() : "<" + v.toString() + ">");
    return out;
}

int clipOn(int channel) {
    const auto& c = zentrel::Engine::engine->channels.at(static_cast<size_t>(channel));
    return c->currentSound && c->currentClip ? c->currentClip->ID : -1;
}

class TitleRun : public ProgressRun {
protected:
    Design_32_32_continue* title() const {
        zentrel::Behavior* b = sceneBehavior("continue");
        return b ? dynamic_cast<Design_32_32_continue*>(b->script.get()) : nullptr;
    }
    int liveIntro() const {
        int n = 0;
        for (const auto& a : engine()->sceneActors) n += a && a->typeID == kIntro && a->isAlive();
        return n;
    }
    // Clicks on the title once the start-up fade is over and waits until the intro page is in.
    void leaveTitle() {
        wait(600);
        click(400, 240);
        wait(3500);
    }
};

TEST_F(TitleRun, TheFirstStartCreatesTheProgressGoesFullScreenAndSavesIt) {
    start();
    ASSERT_EQ(sceneID(), kTitle);
    const std::vector<std::string> status = entries(attr("level status"));
    ASSERT_EQ(status.size(), 60u);
    EXPECT_EQ(status[0], "ignore");
    EXPECT_EQ(status[1], "unlocked");
    for (size_t i = 2; i < status.size(); ++i) EXPECT_EQ(status[i], "locked") << "entry " << i;
    for (const char* key : {"crushed perm", "scared perm", "devoured perm"}) {
        EXPECT_TRUE(attr(key).isInt()) << key;
        EXPECT_EQ(attr(key).asInt(), 0) << key;
    }
    EXPECT_EQ(attr("fullscreen"), Value(true));
    EXPECT_TRUE(engine()->isFullScreen) << "the window is full screen";
    EXPECT_EQ(attr("first time"), Value(false));
    EXPECT_EQ(attr("levels complete"), Value(0)) << "the game data's value, untouched";

    // Saved as created, and read back by the engine's own reader.
    auto so = saved();
    ASSERT_FALSE(so->unreadable);
    EXPECT_EQ(so->data.get("first time"), Value(false));
    EXPECT_EQ(entries(so->data.get("level status")), status);
    EXPECT_EQ(so->data.get("fullscreen"), Value(true));
    EXPECT_TRUE(log.contains("Saved Game: mySave"));
    EXPECT_EQ(clipOn(Design_32_32_continue::MUSIC_CHANNEL), Design_32_32_continue::TITLE_MUSIC);
}

// A later start with a saved game: nothing is created or saved at the title, and what the save
// holds is what the game plays with, whatever the length of "level status".
TEST_F(TitleRun, ALaterStartKeepsTheSavedProgressOfEitherLength) {
    struct Case {
        const char* name;
        ValueMap save;
        std::vector<std::pair<size_t, const char*>> expect;  // entries to check
        size_t length;
    };
    ValueMap perLevel = playedSave(statusList({"solved", "unlocked"}, 60));
    perLevel.set("deaths", 2);
    perLevel.set("player set", 1);
    perLevel.set("vorrimgravity", 2);
    perLevel.set("x rock", 96.5);
    const Case cases[] = {
        {"60 entries of a first start",
         playedSave(statusList({"solved", "unlocked"}, 60)),
         {{1, "solved"}, {2, "unlocked"}, {59, "locked"}},
         60},
        {"72 entries of a hub reset",
         playedSave(statusList({"unlocked"}, 72)),
         {{1, "unlocked"}, {71, "locked"}},
         72},
        // A skipped level counts as passed for the level buttons: its entry survives the load.
        {"skipped and just unlocked entries",
         playedSave(statusList({"solved", "skipped", "just unlocked", "solved"}, 60)),
         {{2, "skipped"}, {3, "just unlocked"}, {4, "solved"}},
         60},
        {"the per-level keys of a save and quit", perLevel, {{1, "solved"}}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave(c.save);
        const std::string before = fileText(saveFile());
        log.clear();
        start();
        const std::vector<std::string> status = entries(attr("level status"));
        ASSERT_EQ(status.size(), c.length);
        for (const auto& [i, want] : c.expect) EXPECT_EQ(status[i], want) << "entry " << i;
        for (const auto& [key, value] : c.save) {
            if (key != "level status") {
                EXPECT_EQ(attr(key), value) << key;
            }
        }
        EXPECT_FALSE(engine()->isFullScreen) << "the saved \"fullscreen\" is off";
        EXPECT_EQ(clipOn(Design_32_32_continue::MUSIC_CHANNEL), -1) << "the saved \"music\" is off";
        EXPECT_FALSE(log.contains("Saved Game")) << "no save at the title";
        EXPECT_EQ(fileText(saveFile()), before);
        EXPECT_FALSE(log.contains("mySave: ")) << "nothing to mend";
        EXPECT_FALSE(std::filesystem::exists(saveFile().string() + ".bad"));
        stop();
    }
}

// What the title does with the saved options: music on or off, full screen on or off, both when
// the title starts and when a click leaves it.
TEST_F(TitleRun, TheSavedOptionsDecideMusicAndWindowModeAtTheTitleAndOnLeaving) {
    struct Case {
        bool music, fullscreen;
    };
    const Case cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", fullscreen " +
                     (c.fullscreen ? "on" : "off"));
        ValueMap save = playedSave(statusList({"unlocked"}, 60));
        save.set("music", c.music);
        save.set("fullscreen", c.fullscreen);
        writeSave(save);
        start();
        EXPECT_EQ(engine()->isFullScreen, c.fullscreen);
        EXPECT_EQ(clipOn(22), c.music ? 176 : -1);
        // A sound of the title's own on another channel: leaving with music on stops every
        // sound; with music off it plays on.
        zentrel::Script::loopSoundOnChannel(zentrel::Script::getSound(175), 5);
        leaveTitle();
        EXPECT_EQ(sceneID(), kNext);
        EXPECT_EQ(clipOn(22), c.music ? 175 : -1) << "the game music";
        EXPECT_EQ(clipOn(5), c.music ? -1 : 175) << "the other channel";
        stop();
    }
}

TEST_F(TitleRun, AnEarlyClickRemovesTheIntroAtThePressAndLeavesAbout200msAfterTheRelease) {
    writeSave(playedSave(statusList({"unlocked"}, 60)));
    start();
    wait(1000);
    ASSERT_EQ(liveIntro(), 3);
    input("0 mousemove 400 240\n0 mousedown 400 240\n1 mouseup 400 240\n");
    frame();
    EXPECT_EQ(liveIntro(), 0) << "gone at the press";
    frame();  // the release
    wait(180);
    EXPECT_FALSE(engine()->isTransitioning()) << "the reload waits 200 ms";
    wait(30);
    EXPECT_TRUE(engine()->isTransitioningOut()) << "the fade-out toward the intro";
    ASSERT_NE(title(), nullptr);
    EXPECT_FALSE(title()->_clickto) << "before \"click to continue\" was shown";
    EXPECT_FALSE(title()->_roar);
    wait(2100);
    EXPECT_EQ(sceneID(), kNext);
}

TEST_F(TitleRun, ClickToContinueShowsAfter3700msAndTheIntroGoes) {
    writeSave(playedSave(statusList({"unlocked"}, 60)));
    start();
    ASSERT_NE(title(), nullptr);
    wait(3650);
    EXPECT_FALSE(title()->_clickto);
    EXPECT_EQ(liveIntro(), 3);
    wait(100);
    EXPECT_TRUE(title()->_clickto);
    EXPECT_EQ(liveIntro(), 0);
    EXPECT_TRUE(title()->_roar) << "nothing left the title yet";
}

// "click to continue" is drawn at its place once shown, and not before.
TEST_F(TitleRun, ClickToContinueIsDrawnOnlyOnceShown) {
    writeSave(playedSave(statusList({"unlocked"}, 60)));
    start();
    const auto textBox = [&] {
        auto pixels = stage->readPixels();
        std::vector<uint32_t> out;
        if (!pixels) return out;
        for (int y = 417; y < 440; ++y)
            for (int x = 320; x < 520; ++x) out.push_back(pixels->getPixel32(x, y));
        return out;
    };
    const auto changed = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    };
    wait(3000);
    const auto early = textBox();
    ASSERT_FALSE(early.empty());
    wait(600);
    EXPECT_EQ(changed(early, textBox()), 0) << "nothing drawn before 3.7 s";
    wait(200);
    EXPECT_GT(changed(early, textBox()), 100) << "the text's letters";
}

TEST_F(TitleRun, ASecondQuickClickOnlyReloads) {
    ValueMap save = playedSave(statusList({"unlocked"}, 60));
    save.set("music", true);
    writeSave(save);
    start();
    wait(600);
    click(400, 240);
    wait(210);
    ASSERT_TRUE(engine()->isTransitioningOut());
    const auto gameMusic = engine()->channels.at(22)->currentSound;
    ASSERT_EQ(clipOn(22), 175);
    click(400, 240);
    wait(210);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loaded Save: mySave"), 3)
        << "the start and both clicks";
    EXPECT_EQ(engine()->channels.at(22)->currentSound, gameMusic) << "the game music was not started again";
    ASSERT_NE(title(), nullptr);
    EXPECT_FALSE(title()->_roar);
    wait(2000);
    EXPECT_EQ(sceneID(), kNext);
}

// The window mode is set to what "fullscreen" asks, not flipped: a title entered while the
// window is full screen leaves it full screen.
TEST_F(TitleRun, TheTitleEnteredInFullScreenStaysInFullScreen) {
    start();  // a first start: full screen
    ASSERT_TRUE(engine()->isFullScreen);
    wait(600);
    zentrel::Script::switchScene(kTitle);
    wait(100);
    ASSERT_EQ(sceneID(), kTitle);
    EXPECT_TRUE(engine()->isFullScreen);
    EXPECT_FALSE(log.contains("mySave: "));
}

// Saved games that cannot be read in full: the game starts with what can be read, says what it
// mended and keeps the file as it was beside it; the title leads on as always.
TEST_F(TitleRun, ABadSavedGameStartsTheGameWithWhatCanBeRead) {
    ValueMap wrongKinds = playedSave(Value("unlocked"));
    wrongKinds.set("crushed perm", "12");
    wrongKinds.set("scared perm", "many");
    wrongKinds.set("music", 0);
    wrongKinds.set("sound on", "yes");
    ValueMap badEntries = playedSave(statusList({"solved", "solved"}, 60));
    badEntries.get("level status").listRef()->at(0) = "solved";
    badEntries.get("level status").listRef()->at(5) = 7;
    badEntries.get("level status").listRef()->at(6) = "won";
    ValueMap unfinished = playedSave(Value(5));
    unfinished.set("first time", true);
    ValueMap noStatus = playedSave(Value());
    noStatus.remove("level status");
    struct Case {
        const char* name;
        std::optional<ValueMap> save;  // none: the file holds `text`
        std::string text;
        std::vector<std::string> status;  // the first entries after the start
        ValueMap expect;                  // other keys after the start
        std::vector<std::string> lines;   // log fragments
    };
    const Case cases[] = {
        {"a corrupt file",
         std::nullopt,
         "this is no saved game",
         {"ignore", "unlocked", "locked"},
         ValueMap(),
         {"Could not unserialize SharedObject: mySave", "mySave.sol: ", "Kept the unreadable file as"}},
        {"a truncated file",
         std::nullopt,
         "",
         {"ignore", "unlocked", "locked"},
         ValueMap(),
         {"Could not unserialize SharedObject: mySave", "Kept the unreadable file as"}},
        {"an older, shorter level list",
         playedSave(statusList({"solved", "skipped", "unlocked"}, 40)),
         "",
         {"ignore", "solved", "skipped", "unlocked", "locked"},
         ValueMap(),
         {"mySave: \"level status\" has 40 entries; filled up to 60", "Kept the saved game as it was as"}},
        {"values of the wrong kind",
         wrongKinds,
         "",
         {"ignore", "unlocked", "locked"},
         ValueMap(),
         {"mySave: \"level status\" holds a text (unlocked), not a list",
          "mySave: \"crushed perm\" holds a text (12), read as a number",
          "mySave: \"scared perm\" holds a text (many), not a number; kept 0",
          "mySave: \"music\" holds a number (0), read as a flag",
          "mySave: \"sound on\" holds a text (yes), not a flag; kept true"}},
        {"unreadable level entries",
         badEntries,
         "",
         {"ignore", "solved", "solved", "locked", "locked", "locked", "locked"},
         ValueMap(),
         {"mySave: \"level status\" has 3 unreadable entries"}},
        {"a first start saved before it was done",
         unfinished,
         "",
         {"ignore", "unlocked", "locked"},
         ValueMap(),
         {"mySave: \"level status\" holds a number (5), not a list", "Saved Game: mySave"}},
        {"no level list at all",
         noStatus,
         "",
         {"ignore", "unlocked", "locked"},
         ValueMap(),
         {"mySave: \"level status\" has 0 entries; filled up to 60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        if (c.save) {
            writeSave(*c.save);
        } else {
            // The start of a real save cut short, or text that is none.
            std::string text = c.text;
            if (text.empty()) {
                writeSave(playedSave(statusList({"solved"}, 60)));
                text = fileText(saveFile()).substr(0, 40);
            }
            std::ofstream(saveFile(), std::ios::binary) << text;
        }
        const std::string original = fileText(saveFile());
        log.clear();
        start();
        const std::vector<std::string> status = entries(attr("level status"));
        ASSERT_EQ(status.size(), 60u);
        for (size_t i = 0; i < c.status.size(); ++i) EXPECT_EQ(status[i], c.status[i]) << "entry " << i;
        for (const std::string& l : c.lines) EXPECT_TRUE(log.contains(l)) << l;
        EXPECT_EQ(fileText(saveFile().string() + ".bad"), original) << "the file kept as it was";
        if (c.save && !GameScriptShape::isSet(c.save->get("first time"))) {
            // Every readable value of the save is what the game plays with.
            for (const char* key : {"levels complete", "devoured perm"})
                EXPECT_EQ(attr(key), c.save->get(key)) << key;
        }
        leaveTitle();
        EXPECT_EQ(sceneID(), kNext) << "the title leads on";
        EXPECT_FALSE(std::filesystem::exists(saveFile().string() + ".2.bad"))
            << "one copy, however often it is read";
        stop();
    }
}

TEST_F(TitleRun, WrongKindsAreMendedToReadableValues) {
    ValueMap save = playedSave(statusList({"solved"}, 60));
    save.set("crushed perm", "12");
    save.set("music", 0);
    save.set("sound on", "yes");
    writeSave(save);
    start();
    EXPECT_EQ(attr("crushed perm"), Value(12));
    EXPECT_TRUE(attr("crushed perm").isInt());
    EXPECT_EQ(attr("music"), Value(false));
    EXPECT_EQ(attr("sound on"), Value(true)) << "the game data's value";
    // The next save holds the mended progress; the file as it was stays aside.
    zentrel::Script::saveGame("mySave", nullptr);
    auto so = saved();
    EXPECT_EQ(so->data.get("crushed perm"), Value(12));
    EXPECT_EQ(entries(so->data.get("level status"))[1], "solved");
    EXPECT_TRUE(std::filesystem::exists(saveFile().string() + ".bad"));

    // A key that should hold the level list but holds none gets an empty list to fill.
    zentrel::Script::setGameAttribute("level status", 3);
    const Value list = scripts::SavedProgress::levelStatus();
    ASSERT_TRUE(list.isList());
    EXPECT_TRUE(list.listRef()->empty());
    EXPECT_EQ(attr("level status").listRef(), list.listRef());
}

// When the saved game can be neither read nor replaced (here a folder stands where the file
// should be), the title still leads on.
TEST_F(TitleRun, ASaveThatCanBeNeitherReadNorReplacedStillLetsThePlayerOn) {
    std::filesystem::create_directories(saveFile());
    start();
    EXPECT_TRUE(log.contains("Could not read SharedObject file"));
    EXPECT_TRUE(log.contains("Error: Failed to save - mySave"));
    EXPECT_EQ(entries(attr("level status")).size(), 60u) << "the progress lives in memory for the run";
    leaveTitle();
    EXPECT_EQ(sceneID(), kNext);
    EXPECT_TRUE(log.contains("The title goes on without the saved game"));
}

// A click while the title is still fading in is not lost: the title leaves once the fade-in ends
// (a switch asked for during a transition would be refused, and later clicks find the roar spent).
TEST_F(TitleRun, AClickDuringTheTitlesFadeInLeavesOnceItEnds) {
    writeSave(playedSave(statusList({"unlocked"}, 60)));
    start();
    ASSERT_TRUE(engine()->isTransitioning()) << "the title fades in";
    click(400, 240);
    wait(4000);
    EXPECT_EQ(sceneID(), kNext);
}

}  // namespace
