// The window, the frame pump and input events.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/OpenGLView.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

// The tests share one stage for the whole process. SetUp clears its children and background but
// not its listeners, so a test has to remove those it adds, above all when they capture locals by
// reference.
class StageBasics : public testsupport::StageTest {};

TEST_F(StageBasics, OpensTheRequestedWindowWithAGLContext) {
    EXPECT_EQ(stage->stageWidth(), 864);
    EXPECT_EQ(stage->stageHeight(), 480);
    EXPECT_EQ(stage->title(), "The Vorrim");
    EXPECT_DOUBLE_EQ(stage->frameRate(), 65);
    EXPECT_EQ(stage->align, StageAlign::TOP_LEFT);
    EXPECT_EQ(stage->scaleMode, StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->displayState(), StageDisplayState::NORMAL);
    EXPECT_EQ(Stage::current(), stage);
    EXPECT_EQ(stage->stage(), stage);
    EXPECT_FALSE(stage->glRenderer().empty());
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(stage->glVersion().c_str(), "%d.%d", &major, &minor), 2) << stage->glVersion();
    // Turns the version into one number for comparison: "2.1" gives 21, the lowest accepted, and
    // "3.3" gives 33.
    EXPECT_GE(major * 10 + minor, 21) << stage->glVersion();
    EXPECT_GT(Stage::screenResolutionX(), 0);
    EXPECT_GT(Stage::screenResolutionY(), 0);
    EXPECT_GT(Stage::screenDPI(), 0);
}

TEST_F(StageBasics, ASecondStageIsRefused) {
    LogCapture log;
    StageOptions o;
    o.title = "second";
    // While the shared stage is open, create gives null and leaves the first stage as it is, with
    // the reason in the log.
    EXPECT_EQ(Stage::create(o), nullptr);
    EXPECT_TRUE(log.contains("already open"));
}

TEST_F(StageBasics, EnterFrameRunsByPriorityThenRegistrationAndSurvivesRemoval) {
    std::vector<std::string> order;
    // Declared before the listeners because the lambda below captures them by reference; their
    // values arrive when addEventListener returns, which is before the first frame.
    ListenerId late = 0, self = 0;
    ListenerId a = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("a0"); });
    // A higher priority runs first, and equal priorities run in order of registration. That places
    // b and c at 2 ahead of the group at 0, with d at -1 last, although c was registered after a.
    ListenerId b = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("b2"); }, 2);
    self = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("self0");
        // The list changes while it is being walked. The removed listener finishes its own call,
        // and `late`, still waiting for its turn in the same frame, must be skipped.
        stage->removeEventListener(Event::ENTER_FRAME, self);  // removes itself
        stage->removeEventListener(Event::ENTER_FRAME, late);  // and one that has not run yet
    });
    late = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("late0"); });
    ListenerId c = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("c2"); }, 2);
    ListenerId d = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("d-1"); }, -1);
    // A display object with its own listener, off the display list, hears it after the stage.
    auto watcher = std::make_shared<Shape>();
    // ENTER_FRAME reaches this object although it has no parent, and the event's target is the
    // object itself, not the stage.
    watcher->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        EXPECT_EQ(e.target, watcher.get());
        order.push_back("object");
    });

    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"b2", "c2", "a0", "self0", "d-1", "object"}));
    order.clear();
    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"b2", "c2", "a0", "d-1", "object"}));
    // The listener is not removed by hand: destroying its owner has to be enough, or the next
    // frame would call into a dead object.
    watcher.reset();  // a destroyed object is no longer called
    order.clear();
    stage->runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"b2", "c2", "a0", "d-1"}));
    // Removal reports whether the id was still registered, so the second attempt for `a` gives
    // false.
    for (ListenerId id : {a, b, c, d}) EXPECT_TRUE(stage->removeEventListener(Event::ENTER_FRAME, id));
    EXPECT_FALSE(stage->removeEventListener(Event::ENTER_FRAME, a));
}

TEST_F(StageBasics, AHarnessDrivesFramesWithAFakeClock) {
    // The frame code and getTimer read this clock, so the times seen by listeners are exact and do
    // not depend on the machine's speed.
    FakeClock clock(1000);
    clock.install();
    std::vector<int32_t> seen;
    ListenerId id = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { seen.push_back(getTimer()); });
    int polled = 0;
    ListenerId poller = stage->addPoller([&] { ++polled; });
    // The clock moves after the frame, so the first frame sees 1000 and the fifth sees 1000 + 4 *
    // 15 = 1060.
    for (int i = 0; i < 5; ++i) {
        stage->runFrame();
        clock.advance(15);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1000, 1015, 1030, 1045, 1060}));
    EXPECT_EQ(polled, 5);
    stage->removeEventListener(Event::ENTER_FRAME, id);
    EXPECT_TRUE(stage->removePoller(poller));
    stage->runFrame();
    // A removed poller is not run by the next frame, so the count stays at 5.
    EXPECT_EQ(polled, 5);
}

TEST_F(StageBasics, InjectedKeysAndMouseReachListeners) {
    std::vector<std::string> got;
    // A cast to a reference throws on a mismatch, so an event of the wrong class fails the test
    // instead of being misread.
    auto onKey = [&](Event& e) {
        auto& k = dynamic_cast<KeyboardEvent&>(e);
        got.push_back(e.type + " " + std::to_string(k.keyCode));
    };
    auto onMouse = [&](Event& e) {
        auto& m = dynamic_cast<MouseEvent&>(e);
        // The button and wheel parts are added only when they are set, so a plain move reads
        // "mouseMove 10,20" and the wheel turn ends in " -3".
        got.push_back(e.type + " " + std::to_string(static_cast<int>(m.stageX)) + "," +
                      std::to_string(static_cast<int>(m.stageY)) + (m.buttonDown ? " down" : "") +
                      (m.delta ? " " + std::to_string(m.delta) : ""));
    };
    // The type is stored beside the id because removal needs both.
    std::vector<std::pair<const char*, ListenerId>> ids;
    for (const char* t : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) ids.push_back({t, stage->addEventListener(t, onKey, 2)});
    for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_WHEEL})
        ids.push_back({t, stage->addEventListener(t, onMouse)});

    stage->injectKey(true, 90);
    stage->injectKey(false, 90);
    stage->injectMouse(MouseEvent::MOUSE_MOVE, 10, 20);
    stage->injectMouse(MouseEvent::MOUSE_DOWN, 30, 40);
    stage->injectMouse(MouseEvent::MOUSE_MOVE, 31, 41);
    stage->injectMouse(MouseEvent::MOUSE_UP, 32, 42);
    stage->injectMouse(MouseEvent::MOUSE_WHEEL, 32, 42, -3);
    EXPECT_TRUE(got.empty());  // delivered by the next frame
    stage->runFrame();
    // Events keep the order of injection across keys and mouse. The press itself and the move
    // after it say "down", while the release does not, so the button state changes before the
    // event is sent.
    EXPECT_EQ(got, (std::vector<std::string>{"keyDown 90", "keyUp 90", "mouseMove 10,20", "mouseDown 30,40 down",
                                             "mouseMove 31,41 down", "mouseUp 32,42", "mouseWheel 32,42 -3"}));
    // The stage keeps the position of the last mouse event, here the wheel's.
    EXPECT_DOUBLE_EQ(stage->mouseX(), 32);
    EXPECT_DOUBLE_EQ(stage->mouseY(), 42);
    for (auto& [t, id] : ids) stage->removeEventListener(t, id);
}

TEST_F(StageBasics, SDLEventsBecomePlatformEvents) {
    std::vector<std::string> got;
    std::vector<std::pair<const char*, ListenerId>> ids;
    for (const char* t : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
        ids.push_back({t, stage->addEventListener(t, [&](Event& e) {
                           auto& k = static_cast<KeyboardEvent&>(e);
                           got.push_back(e.type + " " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode));
                       })});
    for (const char* t : {Event::ACTIVATE, Event::DEACTIVATE, MouseEvent::RIGHT_MOUSE_DOWN})
        ids.push_back({t, stage->addEventListener(t, [&](Event& e) { got.push_back(e.type); })});

    // Pushes a raw event into SDL's own queue instead of using injectKey, so the translation from
    // SDL is tested as well. The window id ties the event to the stage's window.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(stage->nativeWindow()));
        ev.key.keysym.sym = sym;
        ev.key.repeat = repeat;
        SDL_PushEvent(&ev);
    };
    auto window = [&](Uint8 what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(stage->nativeWindow()));
        ev.window.event = what;
        SDL_PushEvent(&ev);
    };
    // Drop whatever the driver queued while the window opened.
    SDL_PumpEvents();
    // The flush follows a pump because events still held by the driver are not in the queue yet
    // and would otherwise turn up among the expected ones.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_a, 1);  // auto-repeat is delivered as another keyDown
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_LEFT);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 5;
    click.button.y = 6;
    SDL_PushEvent(&click);
    stage->runFrame();
    // The first number is the platform's key code and the second the character: A is 65 and gives
    // 97 for a lower-case a, while the left arrow is 37 and has no character, so 0.
    EXPECT_EQ(got, (std::vector<std::string>{"keyDown 65 97", "keyDown 65 97", "keyUp 65 97", "keyDown 37 0",
                                             "deactivate", "activate", "rightMouseDown"}));
    for (auto& [t, id] : ids) stage->removeEventListener(t, id);
}

TEST_F(StageBasics, MouseEventsGoToTheContainerUnderThePointerAndBubble) {
    // The rectangle is drawn in the sprite's own coordinates and the sprite stays at 0,0 unless
    // the caller moves it, which keeps local and stage positions apart.
    auto box = [](const char* name, double x, double y, double w, double h) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->graphics.beginFill(0xFFFFFF);
        s->graphics.drawRect(x, y, w, h);
        return s;
    };
    auto root = std::make_shared<Sprite>();
    root->name = "root";
    auto back = std::make_shared<Shape>();  // a shape: its events go to its parent
    back->graphics.beginFill(0x202020);
    back->graphics.drawRect(0, 0, 400, 400);
    auto button = box("button", 0, 0, 50, 50);
    // Moved away from the origin so that local and stage coordinates differ: a click at 120,110 is
    // 20,10 inside the button.
    button->x = 100;
    button->y = 100;
    auto locked = std::make_shared<Sprite>();
    locked->name = "locked";
    locked->x = 300;
    // A hit on `inner` is credited to this container. `inner` still gets listeners below, which
    // would record an event sent to it by mistake.
    locked->mouseChildren = false;
    auto inner = box("inner", 0, 0, 50, 50);
    locked->addChild(inner);
    auto ghost = box("ghost", 200, 200, 20, 20);
    ghost->mouseEnabled = false;
    auto hidden = box("hidden", 0, 0, 864, 480);
    // Added last and as large as the stage, so it lies on top of the others and would take each
    // click if invisible objects could be hit.
    hidden->visible = false;
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{back, button, locked, ghost, hidden}) root->addChild(o);
    stage->addChild(root);
    // Gives the stage a readable name in the recorded text. The stage is shared, so the name is
    // cleared again at the end.
    stage->name = "stage";

    std::vector<std::string> got;
    std::vector<std::pair<DisplayObject*, ListenerId>> ids;
    for (DisplayObject* o : std::vector<DisplayObject*>{root.get(), button.get(), locked.get(), inner.get(),
                                                        ghost.get(), stage}) {
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_OVER}) {
            // `o` is captured by value because the loop variable changes; `got` by reference
            // because the listeners share one record.
            ids.push_back({o, o->addEventListener(type, [&got, o](Event& e) {
                               auto& m = static_cast<MouseEvent&>(e);
                               std::string where;
                               if (e.type == MouseEvent::MOUSE_DOWN)
                                   where = " " + std::to_string(static_cast<int>(m.localX)) + "," +
                                           std::to_string(static_cast<int>(m.localY));
                               // Reads as "type listener<-target", which shows both who heard the
                               // event and who was hit.
                               got.push_back(e.type + " " + o->name + "<-" +
                                             static_cast<DisplayObject*>(e.target)->name + where);
                           })});
        }
    }
    // One press and one frame per call. The injected position also moves the pointer, so the over
    // and out events for the change come before the press.
    auto click = [&](double x, double y) {
        got.clear();
        stage->injectMouse(MouseEvent::MOUSE_DOWN, x, y);
        stage->runFrame();
        return got;
    };
    using L = std::vector<std::string>;
    // The point lies on the background shape, and the event goes to its parent, so the root is the
    // target. Nothing was under the pointer before, so there is no mouseOut.
    EXPECT_EQ(click(10, 10), (L{"mouseOver root<-root", "mouseOver stage<-root", "mouseDown root<-root 10,10",
                                "mouseDown stage<-root 10,10"}));
    // Going from the root to its child sends a full out and a full over, both bubbling to the
    // stage, even though the pointer never left the root's area.
    EXPECT_EQ(click(120, 110), (L{"mouseOut root<-root", "mouseOut stage<-root", "mouseOver button<-button",
                                  "mouseOver root<-button", "mouseOver stage<-button",
                                  "mouseDown button<-button 20,10", "mouseDown root<-button 120,110",
                                  "mouseDown stage<-button 120,110"}));
    // Held by a container that keeps its children from the mouse.
    EXPECT_EQ(click(310, 10), (L{"mouseOut button<-button", "mouseOut root<-button", "mouseOut stage<-button",
                                 "mouseOver locked<-locked", "mouseOver root<-locked", "mouseOver stage<-locked",
                                 "mouseDown locked<-locked 10,10", "mouseDown root<-locked 310,10",
                                 "mouseDown stage<-locked 310,10"}));
    // Not mouse-enabled: its parent takes the event. The invisible cover is never hit.
    EXPECT_EQ(click(205, 205), (L{"mouseOut locked<-locked", "mouseOut root<-locked", "mouseOut stage<-locked",
                                  "mouseOver root<-root", "mouseOver stage<-root", "mouseDown root<-root 205,205",
                                  "mouseDown stage<-root 205,205"}));
    // Off the root's content: the root hears its own mouseOut, then only the stage is left.
    EXPECT_EQ(click(600, 450), (L{"mouseOut root<-root", "mouseOut stage<-root", "mouseDown stage<-stage 600,450"}));
    // The list does not record which type an id belongs to, so each id is tried with the three
    // types.
    for (auto& [o, id] : ids)
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_OVER})
            o->removeEventListener(type, id);
    stage->name.clear();
}

// The stage's size as it is drawn and read back: a square in each corner of a stage of that size
// (one of them an image, whose texture must outlive a new surface), all four in the picture.
class StageSize : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Whatever an earlier test left to announce is heard before this one counts.
        stage->runFrame();
        // Registered after the frame above, so `resized` starts from zero for the test itself.
        resizeListener = stage->addEventListener(Event::RESIZE, [this](Event& e) {
            EXPECT_EQ(e.target, stage);
            ++resized;
        });
    }
    void TearDown() override {
        // The listener captures the fixture, which is destroyed after the test while the stage
        // lives on, so it has to go here.
        stage->removeEventListener(Event::RESIZE, resizeListener);
        StageTest::TearDown();
    }
    ::testing::AssertionResult drawnWhole(int width, int height) {
        // A wrong size is reported before anything is drawn, since the corner positions below
        // would be meaningless.
        if (stage->stageWidth() != width || stage->stageHeight() != height)
            return ::testing::AssertionFailure()
                   << "the stage is " << stage->stageWidth() << "x" << stage->stageHeight();
        stage->removeChildren();
        // Four different colours, so that a flipped, shifted or cut picture shows up as a wrong
        // corner.
        const uint32_t colors[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        // Squares of 16 pixels set flush with the edges: at 864 by 480 the last one starts at
        // 848,464.
        const int corners[4][2] = {{0, 0}, {width - 16, 0}, {0, height - 16}, {width - 16, height - 16}};
        for (int i = 0; i < 4; ++i) {
            std::shared_ptr<DisplayObject> square;
            if (i == 3) {
                square = std::make_shared<Bitmap>(
                    std::make_shared<BitmapData>(16, 16, false, 0xFF000000u | colors[i]));
            } else {
                auto shape = std::make_shared<Shape>();
                shape->graphics.beginFill(colors[i]);
                shape->graphics.drawRect(0, 0, 16, 16);
                shape->graphics.endFill();
                square = shape;
            }
            square->x = corners[i][0];
            square->y = corners[i][1];
            stage->addChild(square);
        }
        // Draws the current display list and reads it back at once; no runFrame is needed, so no
        // RESIZE is announced by this check.
        const auto picture = stage->readPixels();
        stage->removeChildren();
        if (picture->width() != width || picture->height() != height)
            return ::testing::AssertionFailure()
                   << "read back " << picture->width() << "x" << picture->height();
        for (int i = 0; i < 4; ++i) {
            // Samples the middle of the square, 8 pixels in, away from edges, and drops the alpha
            // before comparing.
            const uint32_t got = picture->getPixel32(corners[i][0] + 8, corners[i][1] + 8) & 0xFFFFFF;
            if (got != colors[i])
                return ::testing::AssertionFailure()
                       << "corner " << i << " holds 0x" << std::hex << got << " instead of 0x" << colors[i];
        }
        return ::testing::AssertionSuccess();
    }
    SDL_Window* window() const { return static_cast<SDL_Window*>(stage->nativeWindow()); }

    int resized = 0;
    ListenerId resizeListener = 0;
};

TEST_F(StageSize, FullScreenIsReportedAndLeavingRestoresTheWindow) {
    stage->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(stage->displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    // The resolution is not an int, so it is cast to compare with the stage's whole pixels.
    EXPECT_EQ(stage->stageWidth(), static_cast<int>(Stage::screenResolutionX()));
    // The switch's size is the stage's when it returns; the frame is drawn and read at it.
    EXPECT_TRUE(drawnWhole(static_cast<int>(Stage::screenResolutionX()),
                           static_cast<int>(Stage::screenResolutionY())));
    EXPECT_EQ(resized, 0) << "announced by the next frame";
    // Size and event are separate steps: the stage has its new size when setDisplayState returns,
    // but listeners hear of it in the next frame, once.
    stage->runFrame();
    EXPECT_EQ(resized, 1);
    stage->runFrame();
    EXPECT_EQ(resized, 1) << "once";

    stage->setDisplayState(StageDisplayState::NORMAL);
    EXPECT_EQ(stage->displayState(), StageDisplayState::NORMAL);
    EXPECT_EQ(stage->stageWidth(), 864);
    EXPECT_EQ(stage->stageHeight(), 480);
    EXPECT_TRUE(drawnWhole(864, 480));
    stage->runFrame();
    // Coming back to the window is a size change of its own, so the count goes from 1 to 2.
    EXPECT_EQ(resized, 2);
}

TEST_F(StageSize, ASizeTheWindowGetsLaterIsTheStagesDrawnAndAnnounced) {
    // As a window manager gives the window a size of its choosing after the fact. SDL's size
    // event announces it where it comes among the events, before what follows it.
    SDL_SetWindowSize(window(), 1296, 720);
    std::vector<std::string> heard;
    const ListenerId move = stage->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) {
        // Records the width at the moment the move is heard, which proves that the new size was in
        // force before the later event was delivered.
        heard.push_back("move at " + std::to_string(stage->stageWidth()));
    });
    const ListenerId size =
        stage->addEventListener(Event::RESIZE, [&](Event&) { heard.push_back("resize"); });
    // Gets SDL's size event into the queue before the motion is pushed behind it; the order
    // checked below depends on this.
    SDL_PumpEvents();
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = SDL_GetWindowID(window());
    // Lies outside the old 864 by 480 area, so the position makes sense only at the new size.
    ev.motion.x = 1200;
    ev.motion.y = 700;
    SDL_PushEvent(&ev);
    stage->runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"resize", "move at 1296"}));
    EXPECT_EQ(resized, 1);
    stage->removeEventListener(MouseEvent::MOUSE_MOVE, move);
    stage->removeEventListener(Event::RESIZE, size);
    EXPECT_TRUE(drawnWhole(1296, 720));

    // A size event SDL did not send (no size change behind it) announces nothing.
    SDL_Event same{};
    same.type = SDL_WINDOWEVENT;
    same.window.windowID = SDL_GetWindowID(window());
    same.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event claims 800 by 600 while the window is still 1296 by 720. The stage must go by the
    // window, not by these numbers.
    same.window.data1 = 800;
    same.window.data2 = 600;
    stage->handleSDLEvent(&same);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage->stageWidth(), 1296);

    // Gives the shared stage its usual size back for the tests that follow.
    SDL_SetWindowSize(window(), 864, 480);
    stage->runFrame();
    EXPECT_EQ(resized, 2);
    EXPECT_TRUE(drawnWhole(864, 480));
}

TEST_F(StageSize, ResizeGivesTheWindowTheSizeAskedForOrKeepsItForTheEndOfFullScreen) {
    stage->resize(1296, 720);
    EXPECT_EQ(stage->stageWidth(), 1296);
    EXPECT_EQ(stage->stageHeight(), 720);
    EXPECT_TRUE(drawnWhole(1296, 720));
    // A resize through the stage is applied at once and announced in the next frame, as a switch
    // of display state is.
    stage->runFrame();
    EXPECT_EQ(resized, 1);
    stage->resize(1296, 720);
    stage->runFrame();
    EXPECT_EQ(resized, 1) << "the same size again changes nothing";

    // In full screen the size waits for the window's return.
    stage->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    // The request is remembered without leaving full screen: the width stays that of the screen
    // until NORMAL returns, and then the window comes back at 864 by 480 instead of 1296 by 720.
    stage->resize(864, 480);
    EXPECT_EQ(stage->displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(stage->stageWidth(), static_cast<int>(Stage::screenResolutionX()));
    stage->setDisplayState(StageDisplayState::NORMAL);
    EXPECT_EQ(stage->stageWidth(), 864);
    EXPECT_EQ(stage->stageHeight(), 480);

    LogCapture log;
    // A size of zero is refused with a log message, and the stage keeps the size it had.
    stage->resize(0, 720);
    EXPECT_TRUE(log.contains("Stage: cannot resize the window to 0 x 720"));
    EXPECT_EQ(stage->stageWidth(), 864);
}

TEST(Keyboard, SDLKeysMapToThePlatformCodes) {
    // Letters map to their upper-case codes, so SDL's 97 for a becomes 65. The left and right
    // Shift share 16 and the two Ctrl keys share 17, but the keypad's Enter is 108 and not 13.
    // Keys without a platform code give 0.
    const std::vector<std::pair<SDL_Keycode, int>> table = {
        {SDLK_a, 65},         {SDLK_z, 90},          {SDLK_x, 88},       {SDLK_0, 48},       {SDLK_9, 57},
        {SDLK_LEFT, 37},      {SDLK_UP, 38},         {SDLK_RIGHT, 39},   {SDLK_DOWN, 40},    {SDLK_SPACE, 32},
        {SDLK_RETURN, 13},    {SDLK_ESCAPE, 27},     {SDLK_LSHIFT, 16},  {SDLK_RSHIFT, 16},  {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},     {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},      {SDLK_CAPSLOCK, 20}, {SDLK_F1, 112},
        {SDLK_F12, 123},      {SDLK_F13, 124},       {SDLK_F15, 126},    {SDLK_KP_0, 96},    {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},     {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_ENTER, 108}, {SDLK_KP_DIVIDE, 111},
        {SDLK_PAGEUP, 33},    {SDLK_HOME, 36},       {SDLK_INSERT, 45},  {SDLK_DELETE, 46},  {SDLK_LEFTBRACKET, 219},
        {SDLK_RIGHTBRACKET, 221}, {SDLK_SEMICOLON, 186}, {SDLK_UNKNOWN, 0}, {SDLK_MUTE, 0},
    };
    for (auto [sdl, code] : table) EXPECT_EQ(keyCodeFromSDL(sdl), code) << SDL_GetKeyName(sdl);
}

// A headless run has only the frames it looks at drawn; the others are walked. Drawn or walked, a
// frame meets the same views: hidden, transparent and clipped-away content is skipped by both.
TEST_F(StageBasics, FramesNotAskedForAreWalkedOverTheViewsADrawnFrameWouldDraw) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> place;
        // Whether a frame should reach the view, be it drawn or walked.
        bool met;
    };
    const std::vector<Case> cases = {
        {"shown", [](Sprite&) {}, true},
        {"in a hidden parent", [](Sprite& p) { p.visible = false; }, false},
        {"in a transparent parent", [](Sprite& p) { p.alpha = 0; }, false},
        {"clipped away",
         [](Sprite& p) {
             p.scrollRect = Rectangle{0, 0, 50, 50};
             // The clip is 50 wide and begins at 2000, beyond the right edge of the 864-pixel
             // stage, so nothing of it can show.
             p.x = 2000;
         },
         false},
        {"in an empty clip",
         [](Sprite& p) {
             p.scrollRect = Rectangle{0, 0, 0, 0};
         },
         false},
    };
    struct Count {
        int drawn = 0, walked = 0;
    };
    // Sized before the views are made, because their callbacks keep a reference to this vector and
    // an index into it.
    std::vector<Count> counts(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        auto parent = std::make_shared<Sprite>();
        auto view = std::make_shared<OpenGLView>();
        view->render = [&counts, i](const Rectangle&) { ++counts[i].drawn; };
        view->walked = [&counts, i] { ++counts[i].walked; };
        parent->addChild(view);
        // The state is set on the parent and not on the view, so the test shows that skipping a
        // container skips what it holds.
        cases[i].place(*parent);
        stage->addChild(parent);
    }
    stage->rasterizeEveryFrame = false;
    std::vector<bool> drawn;
    for (bool ask : {false, false, true, false}) {
        // The request covers one frame: the third is drawn and the fourth is walked again without
        // any reset.
        if (ask) stage->drawNextFrame();
        stage->runFrame();
        drawn.push_back(stage->lastFrameDrawn());
    }
    // Turns drawing back on for the shared stage, and the frame that follows checks that the flag
    // alone is enough, with no request.
    stage->rasterizeEveryFrame = true;
    stage->runFrame();
    drawn.push_back(stage->lastFrameDrawn());
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, false, true}));
    for (size_t i = 0; i < cases.size(); ++i) {
        // Of the five frames the third and fifth are drawn and the other three walked, so a view
        // that is met counts 2 and 3. No frame counts as both.
        EXPECT_EQ(counts[i].drawn, cases[i].met ? 2 : 0) << cases[i].name;
        EXPECT_EQ(counts[i].walked, cases[i].met ? 3 : 0) << cases[i].name;
    }
}

TEST_F(StageBasics, ScreenshotIsWrittenAsPNGOfTheStageSize) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0x3366CC);
    s->graphics.drawRect(0, 0, 100, 50);
    stage->addChild(s);
    auto shot = stage->readPixels();
    ASSERT_EQ(shot->width(), 864);
    ASSERT_EQ(shot->height(), 480);
    std::string path = std::string(ZENTREL_BINARY_DIR) + "/stage-screenshot-test.png";
    // Removes what an earlier run may have left, so that the load below cannot succeed with an old
    // picture.
    std::remove(path.c_str());
    ASSERT_TRUE(shot->savePNG(path));
    auto back = BitmapData::load(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 864);
    EXPECT_EQ(back->height(), 480);
    // Inside the 100 by 50 rectangle the fill colour is found with full alpha; 200,200 lies
    // outside it and shows the black background, opaque too.
    EXPECT_EQ(back->getPixel32(10, 10), 0xFF3366CCu);
    EXPECT_EQ(back->getPixel32(200, 200), 0xFF000000u);
    // PNG loses nothing, so the whole picture must match, not just the two sampled points.
    EXPECT_EQ(back->pixels(), shot->pixels());
    std::remove(path.c_str());
}

TEST(MessageBox, HeadlessWritesStderrAndDoesNotBlock) {
    // Stderr is captured before the call because without a window the message goes there, and
    // false says that no box was shown.
    testing::internal::CaptureStderr();
    bool shown = showErrorBox("Cannot read the manifest");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shown);  // the tests run with SDL_VIDEODRIVER=offscreen
    EXPECT_NE(err.find("Cannot read the manifest"), std::string::npos);
}

TEST_F(StageBasics, WindowCloseEndsTheLoop) {
    // Last in this file: the stage stays closed for the rest of the process.
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
    int frames = 0;
    // Added before run, so the count shows how many frames the loop completed after the close
    // request was queued.
    ListenerId id = stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    stage->run();  // returns after the frame that saw the close
    stage->removeEventListener(Event::ENTER_FRAME, id);
    // Exactly one: the frame that takes the quit event still runs its listeners to the end, and
    // the loop stops before another begins.
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(stage->quitRequested());
}

}  // namespace
