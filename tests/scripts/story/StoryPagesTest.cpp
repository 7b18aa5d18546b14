// The story's text pages on the game's own data: each page's screen, stage by stage, is the screen
// of a plain scene on which the test draws the expected lines in their fonts at their places, pixel
// for pixel; the way back to the hub, the credits' achievement and the cursor made on entry.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../graphics/GoldenImage.h"
#include "../levels/LevelFlowFixture.h"
#include "actors/Actor.h"
#include "behavior/BehaviorManager.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "models/Behavior.h"
#include "platform/BitmapData.h"
#include "scripts/ActorTypes.h"
#include "scripts/story/GameTexts.h"

namespace {

using gamerules::LevelFlowFixture;
using platform::Value;
using zentrel::Script;
namespace texts = scripts::texts;

using gamerules::kPlainScene;
using scripts::fonts::LARGE;
using scripts::types::CURSOR;
constexpr int PAGE_BUTTON = 94, INTRO = 99, TITLE_CARDS = 134, CREDITS = 128;
constexpr int PAGE_FONT = 180, SMALL = 191;

struct Line {
    int font;
    std::string text;
    double x, y;
};

const Line PROMPT{PAGE_FONT, "click to continue", 590, 444};

// The lines of a text page before any click: the prompt, then its seventeen slots.
std::vector<Line> pageLines(const texts::Page& page) {
    std::vector<Line> lines{PROMPT};
    for (const texts::PageSlot& slot : page)
        lines.push_back({PAGE_FONT, std::string(slot.text), double(slot.x), double(slot.y)});
    return lines;
}

const texts::Page& pageOf(int scene) {
    if (scene == CREDITS) return texts::CREDITS_PAGE;
    return *std::find_if(texts::JOURNAL_PAGES.begin(), texts::JOURNAL_PAGES.end(),
                         [&](const texts::JournalPage& p) { return p.scene == scene; })
                ->page;
}

// What the intro shows after `clicks` clicks, the prompt first.
std::vector<Line> introLines(int clicks) {
    std::vector<Line> lines{PROMPT};
    auto add = [&](const std::string& text, double x, double y) { lines.push_back({PAGE_FONT, text, x, y}); };
    if (clicks < 4) {
        add(std::string(texts::INTRO_STORY_1), 30, 64);
        if (clicks >= 1) {
            add(std::string(texts::INTRO_STORY_2), 30, 84);
            add(std::string(texts::INTRO_STORY_3), 30, 104);
        }
        if (clicks >= 2) add("YOU ARE THAT MONSTER.", 200, 234);
        if (clicks >= 3) add("DESTROY THE INTRUDERS!", 200, 304);
        return lines;
    }
    add("Click to spawn in the ground and to enter and exit boulders.", 100, 30);
    add("The Vorrim will follow your mouse.", 100, 80);
    add("Hold the left mouse button down to stop moving.", 100, 130);
    if (clicks >= 5) {
        add("Press the esc key to bring up the menu.", 100, 180);
        add("Press the 'R' key to restart a level.", 100, 230);
        add("If you get stuck, you can skip a level by pressing '6'. Use sparingly.", 100, 280);
    }
    if (clicks >= 6) add("Happy hunting.", 200, 360);
    return lines;
}

// The title card shown after `clicks` clicks.
std::vector<Line> cardLines(int clicks) {
    switch (clicks) {
        case 0:
            return {{SMALL, " A team of archaeologists are exploring ", 50, 164},
                    {SMALL, "the ruins of an ancient underground city...", 50, 204}};
        case 1:
            return {{SMALL, "            Unfortunately for them...", 50, 184}};
        case 2:
            return {{SMALL, "...they've disturbed a slumbering monster...", 50, 184}};
        case 3:
            return {{LARGE, " YOU ARE THAT MONSTER!", 30, 200}};
        case 4:
            return {{LARGE, "ELIMINATE THE INTRUDERS!", 30, 200}};
        case 5:
            return {{LARGE, "           POSSESS", 50, 200}};
        case 6:
            return {{LARGE, "             SCARE", 50, 200}};
        case 7:
            return {{LARGE, "             CRUSH", 50, 200}};
        case 8:
            return {{LARGE, "           DEVOUR", 50, 200}};
        default:
            return {};
    }
}

class StoryPages : public LevelFlowFixture {
protected:
    // The screen as this frame draws it, the cursor left out (it follows the pointer), and unless
    // asked for, the title cards' way back.
    std::shared_ptr<platform::BitmapData> screen(bool withButton = false) {
        for (zentrel::Actor* a : live(CURSOR)) a->disableActorDrawing();
        if (!withButton)
            for (zentrel::Actor* a : live(PAGE_BUTTON)) a->disableActorDrawing();
        frame();
        return stage->readPixels();
    }
    // The same screen drawn by hand: a plain scene with `lines` drawn in their fonts.
    std::shared_ptr<platform::BitmapData> drawnByHand(const std::vector<Line>& lines) {
        go(kPlainScene);
        Script painter;
        painter.addWhenDrawingListener(nullptr, [&](zentrel::G& g, double, double, auto&) {
            for (const Line& l : lines) {
                g.setFont(Script::getFont(l.font));
                g.drawString(l.text, l.x, l.y);
            }
        });
        return screen();
    }
    // The page's screen shows exactly `lines`; the engine goes on in the plain scene afterwards.
    void expectScreen(const std::vector<Line>& lines) {
        const auto shown = screen();
        const auto wanted = drawnByHand(lines);
        ASSERT_TRUE(shown && wanted);
        ASSERT_EQ(shown->width(), wanted->width());
        int differ = 0;
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x)
                differ += shown->getPixel32(x, y) != wanted->getPixel32(x, y);
        EXPECT_EQ(differ, 0) << "pixels that differ from the lines drawn by hand";
    }
    // Bright pixels (any channel above 128) in the rectangle: ink of the page fonts.
    int ink(int x0, int y0, int x1, int y1) {
        const auto pixels = screen();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = pixels->getPixel32(x, y);
                n += ((c >> 16) & 0xFF) > 128 || ((c >> 8) & 0xFF) > 128 || (c & 0xFF) > 128;
            }
        return n;
    }
    void clicks(int n) {
        for (int i = 0; i < n; ++i) click(400, 240);
    }
    Value stageOf(int scene) {
        return Script::getValueForScene("SceneEvents_" + std::to_string(scene), "_stage");
    }
    zentrel::Behavior* pageBehavior(int scene) {
        auto* behaviors = dynamic_cast<zentrel::BehaviorManager*>(engine->behaviors.get());
        if (!behaviors) return nullptr;
        for (const auto& b : behaviors->list())
            if (b && b->name == "SceneEvents_" + std::to_string(scene)) return b.get();
        return nullptr;
    }
};

// Every journal page and the credits: its slots and the prompt in font 180, before any click.
class TextPages : public StoryPages, public ::testing::WithParamInterface<int> {};

TEST_P(TextPages, ShowTheirSlotsAndThePromptUntilTheFirstClick) {
    enter(GetParam());
    expectScreen(pageLines(pageOf(GetParam())));
}

std::vector<int> textPageScenes() {
    std::vector<int> scenes;
    for (const texts::JournalPage& p : texts::JOURNAL_PAGES) scenes.push_back(p.scene);
    scenes.push_back(CREDITS);
    return scenes;
}
INSTANTIATE_TEST_SUITE_P(Story, TextPages, ::testing::ValuesIn(textPageScenes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

// The intro, click by click: the story, the two lines to the player, then how to play.
class IntroStages : public StoryPages, public ::testing::WithParamInterface<int> {};

TEST_P(IntroStages, RevealALineGroupAClick) {
    enter(INTRO);
    clicks(GetParam());
    expectScreen(introLines(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Story, IntroStages, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "After" + std::to_string(info.param) + "Clicks";
                         });

// The seventh click leaves for the hub, the last screen staying through the fade.
TEST_F(StoryPages, TheIntrosSeventhClickLeavesForTheHub) {
    enter(INTRO);
    clicks(6);
    EXPECT_FALSE(engine->isTransitioning());
    click(400, 240);
    EXPECT_TRUE(engine->isTransitioningOut());
    EXPECT_GT(ink(0, 350, 580, 380), 0) << "\"Happy hunting.\" stays";
    EXPECT_TRUE(stepUntilScene(HUB, 2300));
}

// The title cards, one a click in their fonts; from the ninth click on, nothing.
class TitleCards : public StoryPages, public ::testing::WithParamInterface<int> {};

TEST_P(TitleCards, ShowOneCardAClickThenNothingAndNeverLeave) {
    enter(TITLE_CARDS);
    clicks(GetParam());
    wait(3000);
    EXPECT_FALSE(engine->isTransitioning()) << "the cards never leave by themselves";
    EXPECT_EQ(engine->scene->ID, TITLE_CARDS);
    expectScreen(cardLines(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Story, TitleCards, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "After" + std::to_string(info.param) + "Clicks";
                         });

// One click takes the lines away at the next frame; the prompt stays through the 2-second fade to
// black; the hub then comes in over 0.2 seconds. More clicks make no second switch.
TEST_F(StoryPages, AClickLeavesForTheHubThroughAFadeToBlack) {
    enter(112);
    EXPECT_GT(ink(0, 30, 580, 400), 0) << "the lines before the click";
    click(400, 240);
    EXPECT_EQ(ink(0, 30, 580, 400), 0) << "no line after the click";
    EXPECT_GT(ink(580, 430, 864, 460), 0) << "the prompt stays";
    EXPECT_TRUE(engine->isTransitioningOut());
    clicks(3);
    EXPECT_EQ(stageOf(112), Value(4.0));
    wait(1900);
    EXPECT_EQ(engine->scene->ID, 112) << "the fade takes 2 seconds";
    ASSERT_TRUE(stepUntilScene(HUB, 300));
    EXPECT_TRUE(engine->isTransitioning()) << "the hub fades in";
    wait(250);
    EXPECT_FALSE(engine->isTransitioning()) << "in 0.2 seconds";
    const auto lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Switching to scene 53"), 1);
}

// A click while the page is still coming in is kept: the fade to black starts when that ends.
TEST_F(StoryPages, AClickWhileThePageComesInLeavesOnceItIsIn) {
    enter(HUB);
    Script::switchScene(105, nullptr, Script::createCrossfadeTransition(2.0));
    ASSERT_TRUE(stepUntilScene(105));
    click(400, 240);
    wait(1000);
    EXPECT_EQ(engine->scene->ID, 105);
    EXPECT_FALSE(engine->isTransitioningOut()) << "the crossfade still runs";
    wait(1200);
    EXPECT_TRUE(engine->isTransitioningOut()) << "the click was kept";
    EXPECT_TRUE(stepUntilScene(HUB, 2500));
}

// A count written below 0 from outside leaves the prompt alone and no switch; clicks bring the
// lines back at 0 and leave above it.
TEST_F(StoryPages, ACountBelowZeroShowsThePromptAlone) {
    enter(107);
    Script::setValueForScene("SceneEvents_107", "_stage", Value(-1.0));
    expectScreen({PROMPT});
    EXPECT_FALSE(engine->isTransitioning());
}

TEST_F(StoryPages, ACountBelowZeroComesBackThroughClicks) {
    enter(107);
    Script::setValueForScene("SceneEvents_107", "_stage", Value(-1.0));
    click(400, 240);
    EXPECT_EQ(stageOf(107), Value(0.0));
    EXPECT_GT(ink(0, 30, 580, 400), 0) << "the lines are back";
    EXPECT_FALSE(engine->isTransitioning());
    click(400, 240);
    EXPECT_TRUE(engine->isTransitioningOut());
}

// With its behaviour disabled a page draws nothing and counts no click.
TEST_F(StoryPages, ADisabledPageDrawsNothingAndCountsNoClick) {
    enter(110);
    zentrel::Behavior* page = pageBehavior(110);
    ASSERT_NE(page, nullptr);
    page->enabled = false;
    clicks(2);
    EXPECT_EQ(stageOf(110), Value(0.0));
    EXPECT_FALSE(engine->isTransitioning());
    expectScreen({});
}

// Each entry starts at 0 with a cursor of its own showing the arrow; the credits grant their
// achievement on every entry, before any click.
TEST_F(StoryPages, EveryEntryStartsAfreshAndTheCreditsGrantTheirAchievement) {
    enter(HUB);
    achievements();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        go(CREDITS);
        EXPECT_EQ(stageOf(CREDITS), Value(0.0));
        ASSERT_EQ(live(CURSOR).size(), 1u);
        EXPECT_EQ(live(CURSOR).front()->getAnimation(), "arrow point");
        EXPECT_EQ(achievements(), std::vector<std::string>{"ACH_10"});
        click(400, 240);
        ASSERT_TRUE(stepUntilScene(HUB));
        EXPECT_TRUE(achievements().empty()) << "the hub grants nothing here";
    }
    go(121);
    EXPECT_TRUE(achievements().empty()) << "a journal page grants nothing";
}

// The three pictures of the story as a player sees them. Checked by eye: page 101's diary in
// lilac on the dark cave colour, the run-on line a little to the left; the intro's six how-to-play
// lines and "Happy hunting."; the card "ELIMINATE THE INTRUDERS!" large across the screen.
struct StoryPicture {
    int scene, clicks;
    const char* golden;
};
void PrintTo(const StoryPicture& p, std::ostream* os) {
    *os << p.golden;
}
class StoryPictures : public StoryPages, public ::testing::WithParamInterface<StoryPicture> {};

TEST_P(StoryPictures, MatchTheirGoldenPictures) {
    enter(GetParam().scene);
    clicks(GetParam().clicks);
    const auto pixels = screen(true);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(testsupport::matchesGolden(*pixels, GetParam().golden, 8, 0.002));
}
INSTANTIATE_TEST_SUITE_P(Story, StoryPictures,
                         ::testing::Values(StoryPicture{101, 0, "story_journal_101"},
                                           StoryPicture{INTRO, 6, "story_intro_end"},
                                           StoryPicture{TITLE_CARDS, 4, "story_title_card"}),
                         [](const ::testing::TestParamInfo<StoryPicture>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
