// The menu's option buttons in the real program, in the hub's menu: the picture each shows for
// its option and the pointer, the press that flips the option and does its side effect (the
// window's mode, the game music looping on its channel), the return to the idle picture 200 ms
// after a press, and what the buttons leave alone.

#include <sstream>

#include "../story/ProgressRun.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "scripts/ActorTypes.h"

namespace {

using platform::Value;

using scripts::scenes::HUB;
constexpr int kMusicChannel = 22;
using scripts::sounds::CAVERN_MUSIC;
using scripts::sounds::TITLE_MUSIC;

class OptionButtons : public progress::ProgressRun {
protected:
    // The engine's pause outlives the program in this process: a menu left open must not pause
    // the next test's start.
    void TearDown() override {
        ProgressRun::TearDown();
        zentrel::Engine::paused = false;
    }
    // The program started from a played save and the hub entered.
    void enterHub() {
        writeSave(playedSave(statusList({"unlocked"}, 60)));
        start();
        while (engine()->isTransitioning()) frame();
        zentrel::Script::switchScene(HUB);
        for (int i = 0; i < 100 && (sceneID() != HUB || engine()->leave); ++i) frame();
        ASSERT_EQ(sceneID(), HUB);
    }
    void toggleMenu() {
        input("0 keydown 27\n1 keyup 27\n");
        frames(2);
    }
    // Pointer events at game pixels, where the window shows them, handed to the stage in the
    // next frame, which runs: the buttons see a press or a release in its step, and a move of
    // the pointer in the step after.
    void step(std::initializer_list<const char*> events, double x, double y) {
        const zentrel::Engine* e = engine();
        std::ostringstream lines;
        for (const char* event : events)
            lines << "0 " << event << " " << e->screenOffsetX + x * e->screenScaleX << " "
                  << e->screenOffsetY + y * e->screenScaleY << "\n";
        input(lines.str());
        frame();
    }
    void pointer(double x, double y) {
        step({"mousemove"}, x, y);
        frame();
    }
    void press(double x, double y) { step({"mousedown"}, x, y); }
    void release(double x, double y) { step({"mouseup"}, x, y); }

    zentrel::Actor* button(int type) const {
        for (const auto& a : engine()->sceneActors)
            if (a && a->typeID == type && a->isAlive()) return a.get();
        return nullptr;
    }
    std::string animationOf(int type) const {
        zentrel::Actor* a = button(type);
        return a ? a->getAnimation() : "<none>";
    }
    const zentrel::SoundChannel& musicChannel() const {
        return *engine()->channels.at(static_cast<size_t>(kMusicChannel));
    }
    static std::string onMark(bool on) { return on ? "c" : ""; }
};

// Where the hub's menu puts each option button, and a point on it.
struct Button {
    int type;
    const char* option;
    double x, y;
};
const Button FULL_SCREEN{scripts::types::FULLSCREEN, "fullscreen", 140, 196};
const Button MUSIC{scripts::types::MUSIC, "music", 140, 246};
const Button SOUND{scripts::types::SOUND, "sound on", 140, 286};

struct OptionCase {
    const char* name;
    const Button* button;
    Value before;  // the option when the menu opens; none: the key is missing
};
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionTable : public OptionButtons, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTable, PicturesPressAndSideEffect) {
    const OptionCase& c = GetParam();
    const Button& b = *c.button;
    enterHub();
    engine()->setGameAttribute(b.option, c.before);
    const bool on = c.before.isBool() && c.before.asBool();
    // Something plays on the music channel, to be stopped by turning the music off.
    zentrel::Script::loopSoundOnChannel(zentrel::Script::getSound(TITLE_MUSIC), kMusicChannel);
    const bool fullBefore = engine()->isFullScreen;
    pointer(b.x, 470);
    toggleMenu();
    ASSERT_NE(button(b.type), nullptr);

    EXPECT_EQ(animationOf(b.type), "1" + onMark(on)) << "made showing the option";
    pointer(b.x, b.y);
    EXPECT_EQ(animationOf(b.type), "2" + onMark(on));
    press(b.x, b.y);
    EXPECT_EQ(animationOf(b.type), "3" + onMark(!on)) << "the pressed picture of the new state";
    EXPECT_EQ(engine()->getGameAttribute(b.option), Value(!on));

    switch (b.type) {
        case scripts::types::FULLSCREEN:
            EXPECT_NE(engine()->isFullScreen, fullBefore) << "the window's mode is toggled";
            break;
        case scripts::types::MUSIC:
            if (!on) {
                ASSERT_NE(musicChannel().currentClip, nullptr);
                EXPECT_EQ(musicChannel().currentClip->ID, CAVERN_MUSIC);
                EXPECT_TRUE(musicChannel().looping) << "the music goes on when the track ends";
                EXPECT_NE(musicChannel().currentSound, nullptr);
                EXPECT_DOUBLE_EQ(musicChannel().volume, 0.6);
            } else {
                EXPECT_EQ(musicChannel().currentSound, nullptr) << "whatever played there stops";
            }
            break;
        default:
            break;
    }
    if (b.type != scripts::types::MUSIC) {
        ASSERT_NE(musicChannel().currentClip, nullptr);
        EXPECT_EQ(musicChannel().currentClip->ID, TITLE_MUSIC) << "the music is not touched";
    }

    // Holding the button and releasing it over the button change nothing.
    frames(3);
    release(b.x, b.y);
    frames(15);
    // The window's new mode puts another part of the game under the still pointer: it leaves the
    // full-screen button, and comes back over it with the release given where the button is now.
    const std::string held = b.type == scripts::types::FULLSCREEN ? "2" : "3";
    EXPECT_EQ(animationOf(b.type), held + onMark(!on)) << "190 ms after the press";
    frame();
    EXPECT_EQ(animationOf(b.type), "1" + onMark(!on)) << "idle 200 ms after the press, pointer or not";
    EXPECT_EQ(engine()->getGameAttribute(b.option), Value(!on));
    pointer(b.x, 470);
    EXPECT_EQ(animationOf(b.type), "1" + onMark(!on));
    pointer(b.x, b.y);
    EXPECT_EQ(animationOf(b.type), "2" + onMark(!on));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionTable,
                         ::testing::Values(OptionCase{"FullScreenMissing", &FULL_SCREEN, Value()},
                                           OptionCase{"FullScreenOff", &FULL_SCREEN, Value(false)},
                                           OptionCase{"FullScreenOn", &FULL_SCREEN, Value(true)},
                                           OptionCase{"MusicMissing", &MUSIC, Value()},
                                           OptionCase{"MusicOff", &MUSIC, Value(false)},
                                           OptionCase{"MusicOn", &MUSIC, Value(true)},
                                           OptionCase{"SoundMissing", &SOUND, Value()},
                                           OptionCase{"SoundOff", &SOUND, Value(false)},
                                           OptionCase{"SoundOn", &SOUND, Value(true)}),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                             return std::string(info.param.name);
                         });

// Two presses within 200 ms leave two tasks: each shows the idle picture of the state its own
// press made, so the last one matches the option.
TEST_F(OptionButtons, TwoQuickPressesEndOnThePictureOfTheOption) {
    enterHub();
    for (const Button* b : {&FULL_SCREEN, &MUSIC, &SOUND}) engine()->setGameAttribute(b->option, false);
    toggleMenu();
    for (const Button* b : {&FULL_SCREEN, &MUSIC, &SOUND}) {
        SCOPED_TRACE(b->option);
        pointer(b->x, b->y);
        press(b->x, b->y);
        release(b->x, b->y);
        frames(3);
        press(b->x, b->y);  // 50 ms after the first
        EXPECT_EQ(animationOf(b->type), "3");
        EXPECT_EQ(engine()->getGameAttribute(b->option), Value(false));
        release(b->x, b->y);
        frames(13);
        EXPECT_EQ(animationOf(b->type), "3");
        frame();  // 200 ms after the first press
        EXPECT_EQ(animationOf(b->type), "1c") << "the first press's idle picture";
        frames(4);
        EXPECT_EQ(animationOf(b->type), "1c");
        frame();  // 200 ms after the second press
        EXPECT_EQ(animationOf(b->type), "1");
        pointer(b->x, 470);
    }
    EXPECT_EQ(musicChannel().currentSound, nullptr) << "the music was turned on and off again";
}

// A press in the step the pointer comes over the button is not seen; holding it down after that
// is not a press either.
TEST_F(OptionButtons, APressAsThePointerArrivesIsNotSeen) {
    enterHub();
    engine()->setGameAttribute("sound on", false);
    pointer(SOUND.x, 470);
    toggleMenu();
    step({"mousemove"}, SOUND.x, SOUND.y);
    EXPECT_EQ(animationOf(scripts::types::SOUND), "1")
        << "the pointer is seen over the button in the next step";
    press(SOUND.x, SOUND.y);  // that step
    EXPECT_EQ(animationOf(scripts::types::SOUND), "2");
    frames(3);
    EXPECT_EQ(animationOf(scripts::types::SOUND), "2");
    release(SOUND.x, SOUND.y);
    EXPECT_EQ(animationOf(scripts::types::SOUND), "2");
    EXPECT_EQ(engine()->getGameAttribute("sound on"), Value(false));
}

}  // namespace
