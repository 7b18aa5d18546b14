/*
 * Follows scripted input from text to the stage and back to text. The parser is checked first, by
 * the events it yields and by the exact message of the error it throws. A script is then injected
 * into a live stage frame by frame, and SDL events pushed at the stage's window are collected
 * through onLiveInput and formatted into a script that must parse back to the same text. For a
 * replay, a frame's events are injected before that frame is run.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "StageFixture.h"
#include "platform/Event.h"
#include "platform/InputScript.h"

using namespace platform;

namespace {

// Both values are written for every event, so one that takes fewer shows 0 in the unused places:
// "9 focuslost" reads back as "9 focuslost 0 0". The stream keeps six significant digits, enough
// for the short numbers compared this way.
std::string describe(const ScriptedEvent& e) {
    std::ostringstream s;
    s << e.frame << " " << e.type << " " << e.a << " " << e.b;
    return s.str();
}

std::vector<std::string> describeAll(const InputScript& script) {
    std::vector<std::string> out;
    for (const ScriptedEvent& e : script.events()) out.push_back(describe(e));
    return out;
}

}  // namespace

// The sort has to be stable. The mousemove of frame 12 is written after the wheel of frame 20, and
// must move ahead of it yet stay behind the two earlier events of frame 12. The text also covers
// indented lines, tabs, trailing comments and a last line without a newline.
TEST(InputScript, ReadsEveryEventSortedByFrameKeepingFileOrderWithinAFrame) {
    const char* text =
        "# a short session\n"
        "\n"
        "12 mousedown 400 240   # click\n"
        "12 mouseup 400.5 240\n"
        "  3 keydown 90\n"
        "3 keyup 90\n"
        "20 wheel -2\n"
        "12 mousemove 0 -4\n"
        "7 rightmousedown 1 2\n"
        "7 rightmouseup 1 2\n"
        "7 middlemousedown 3 4\n"
        "7 middlemouseup 3 4\n"
        "9 focuslost\n"
        "9 focusgained   # back\n"
        "0\tkeydown\t37";
    InputScript script = InputScript::parse(text, "session.txt");
    EXPECT_EQ(
        describeAll(script),
        (std::vector<std::string>{"0 keydown 37 0", "3 keydown 90 0", "3 keyup 90 0", "7 rightmousedown 1 2",
                                  "7 rightmouseup 1 2", "7 middlemousedown 3 4", "7 middlemouseup 3 4",
                                  "9 focuslost 0 0", "9 focusgained 0 0", "12 mousedown 400 240",
                                  "12 mouseup 400.5 240", "12 mousemove 0 -4", "20 wheel -2 0"}));
    // A script with nothing but comments and blank lines is valid and empty, not an error.
    EXPECT_TRUE(InputScript::parse("# nothing\n\n   \n", "empty.txt").events().empty());
}

TEST(InputScript, ABadLineIsNamedWithItsFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers are refused when they do not fit as well as when they are malformed: the
    // eleven-digit frame is too large for a 32-bit int and 1e999 for a double. Event names are
    // case-sensitive, and a comment is cut off before values are counted. The last case shows that
    // comment and blank lines still count towards the line number.
    const Case cases[] = {
        {"x keydown 65", "in.txt:1: the frame 'x' is not a whole number from 0"},
        {"-1 keydown 65", "in.txt:1: the frame '-1' is not a whole number from 0"},
        {"1.5 keydown 65", "in.txt:1: the frame '1.5' is not a whole number from 0"},
        {"99999999999 keydown 65", "in.txt:1: the frame '99999999999' is not a whole number from 0"},
        {"4", "in.txt:1: frame 4 names no event"},
        {"4 # keydown 65", "in.txt:1: frame 4 names no event"},
        {"4 jump 1", "in.txt:1: unknown event 'jump'"},
        {"4 KeyDown 65", "in.txt:1: unknown event 'KeyDown'"},
        {"4 keydown", "in.txt:1: keydown takes 1 value, found 0"},
        {"4 keydown 65 66", "in.txt:1: keydown takes 1 value, found 2"},
        {"4 mousedown 10", "in.txt:1: mousedown takes 2 values, found 1"},
        {"4 focuslost 1", "in.txt:1: focuslost takes 0 values, found 1"},
        {"4 keydown Z", "in.txt:1: keydown: 'Z' is not a whole number"},
        {"4 wheel 0.5", "in.txt:1: wheel: '0.5' is not a whole number"},
        {"4 mousemove 10 y", "in.txt:1: mousemove: 'y' is not a number"},
        {"4 mousemove 10 nan", "in.txt:1: mousemove: 'nan' is not a number"},
        {"4 mousemove 1e999 0", "in.txt:1: mousemove: '1e999' is not a number"},
        {"# header\n\n1 keydown 65\n2 keyup 65 x\n", "in.txt:4: keyup takes 1 value, found 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputScript::parse(c.text, "in.txt");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(InputScript, AFileThatCannotBeReadIsNamed) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "no-such-input-script.txt").string();
    try {
        InputScript::load(missing);
        FAIL() << "loaded a missing file";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot read the file");
    }
}

class InputReplay : public testsupport::StageTest {};

TEST_F(InputReplay, EventsReachTheStageInTheirFrameAndInOrder) {
    std::vector<std::string> got;
    // The delta is added only when it is not zero, so it appears for the wheel and not for buttons
    // or moves. Events that are neither key nor mouse events are recorded by type alone.
    auto record = [&](Event& e) {
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) {
            got.push_back(e.type + " " + std::to_string(k->keyCode));
        } else if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
            got.push_back(e.type + " " + std::to_string(static_cast<int>(m->stageX)) + "," +
                          std::to_string(static_cast<int>(m->stageY)) +
                          (m->delta ? " " + std::to_string(m->delta) : ""));
        } else {
            got.push_back(e.type);
        }
    };
    std::vector<std::pair<const char*, ListenerId>> ids;
    for (const char* type :
         {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
          MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_WHEEL, MouseEvent::RIGHT_MOUSE_DOWN,
          MouseEvent::MIDDLE_MOUSE_UP, Event::ACTIVATE, Event::DEACTIVATE})
        ids.push_back({type, stage->addEventListener(type, record)});

    InputScript script = InputScript::parse(
        "2 keydown 90\n"
        "0 mousemove 10 20\n"
        "2 mousemove 30 40\n"
        "2 wheel 3\n"  // where the pointer is after the move before it
        "2 keyup 90\n"
        "3 mousedown 50 60\n"
        "3 mouseup 50 60\n"
        "3 rightmousedown 5 6\n"
        "3 middlemouseup 7 8\n"
        "4 mousedown 1 1\n"
        "4 focuslost\n"
        "4 focusgained\n"
        "4 mouseup 1 1\n",
        "replay.txt");
    std::vector<std::vector<std::string>> frames;
    // The list is cleared before inject and copied after runFrame, so an event delivered during
    // either call is counted in its own frame. Frame 1 has no events and must come out empty.
    for (int frame = 0; frame < 5; ++frame) {
        got.clear();
        script.inject(*stage, frame);
        stage->runFrame();
        frames.push_back(got);
    }
    // Order within a frame follows the script even though "0 mousemove" was written second. In the
    // last frame the focus is lost while the button is down, and still exactly one mouseUp
    // arrives, at the script's own place.
    EXPECT_EQ(frames, (std::vector<std::vector<std::string>>{
                          {"mouseMove 10,20"},
                          {},
                          {"keyDown 90", "mouseMove 30,40", "mouseWheel 30,40 3", "keyUp 90"},
                          {"mouseDown 50,60", "mouseUp 50,60", "rightMouseDown 5,6", "middleMouseUp 7,8"},
                          {"mouseDown 1,1", "deactivate", "activate", "mouseUp 1,1"}}));
    // The stage outlives this test, and the listeners refer to its local variables, so they must
    // not stay behind.
    for (auto& [type, id] : ids) stage->removeEventListener(type, id);
}

// Live play recorded from the window's events reads back as the same script: what the playtest's
// --record writes replays what was played. Injected events (a replay) are not recorded again.
TEST_F(InputReplay, LiveWindowInputIsRecordedInTheFormatItReplaysFrom) {
    std::string recorded;
    int frame = 0;
    // The event is copied because it arrives const, and is stamped with the test's own frame
    // counter. That counter is captured by reference, so changing it between two runFrame calls
    // changes the number recorded.
    stage->onLiveInput = [&](const ScriptedEvent& e) {
        ScriptedEvent at = e;
        at.frame = frame;
        recorded += InputScript::format(at) + "\n";
    };
    // Every event pushed below carries this ID, which marks it as belonging to the stage's window.
    const Uint32 window = SDL_GetWindowID(static_cast<SDL_Window*>(stage->nativeWindow()));
    auto button = [&](Uint32 type, Uint8 which, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.windowID = window;
        ev.button.button = which;
        ev.button.x = x;
        ev.button.y = y;
        SDL_PushEvent(&ev);
    };
    // Pumping first brings waiting system events into SDL's queue so that the flush can drop them.
    // A real focus change or pointer move left there would be recorded among the expected lines.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = window;
    move.motion.x = 400;
    move.motion.y = 240;
    SDL_PushEvent(&move);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 240);
    stage->runFrame();
    frame = 7;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window;
    // SDLK_z is 122, the code of the lower-case letter, while the recorded line has 90, that of
    // the capital: scripts hold the key code listeners see, not SDL's.
    key.key.keysym.sym = SDLK_z;
    SDL_PushEvent(&key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20);
    for (Uint8 focus : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = window;
        ev.window.event = focus;
        SDL_PushEvent(&ev);
    }
    stage->injectKey(true, 65);  // a replayed event: not live
    stage->injectFocus(true);
    stage->runFrame();
    // The callback refers to locals of this test, so it is taken off before they go out of scope,
    // and before the clean-up event below.
    stage->onLiveInput = nullptr;
    // The left button went down and never up: let it go, the stage is the next test's too.
    stage->injectMouse(MouseEvent::MOUSE_UP, 400, 240);
    stage->runFrame();

    EXPECT_EQ(recorded,
              "0 mousemove 400 240\n"
              "0 mousedown 400 240\n"
              "7 keydown 90\n"
              "7 wheel -2\n"
              "7 rightmouseup 10 20\n"
              "7 focuslost\n"
              "7 focusgained\n");
    // Formatting the parsed events again must give the same text, so recording and replaying a
    // session repeatedly cannot alter it.
    InputScript back = InputScript::parse(recorded, "recorded.txt");
    ASSERT_EQ(back.events().size(), 7u);
    std::string again;
    for (const ScriptedEvent& e : back.events()) again += InputScript::format(e) + "\n";
    EXPECT_EQ(again, recorded);
}

// Neither value has a short decimal form: 0.1 + 0.2 is stored as 0.30000000000000004. Exact
// equality after the round trip needs up to 17 significant digits in the text.
TEST(InputScript, FormatWritesFractionalPositionsExactly) {
    const ScriptedEvent e{3, "mousemove", 0.1 + 0.2, 1.0 / 3};
    InputScript back = InputScript::parse(InputScript::format(e), "line");
    ASSERT_EQ(back.events().size(), 1u);
    EXPECT_EQ(back.events()[0].a, e.a);
    EXPECT_EQ(back.events()[0].b, e.b);
    EXPECT_EQ(InputScript::nameOf(MouseEvent::MIDDLE_MOUSE_DOWN), "middlemousedown");
    EXPECT_EQ(InputScript::nameOf(MouseEvent::MOUSE_WHEEL), "");  // the wheel is written by itself
}
