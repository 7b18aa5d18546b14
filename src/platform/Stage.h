#pragma once
// The window and the root of the display list: one per process. It owns the SDL window, the
// OpenGL 2.1 (compatibility) context and the renderer, turns SDL input into events and runs
// the frame pump. Everything here runs on the main thread.
//
// Events dispatched on the stage: "enterFrame" (each frame, before drawing; then the same event
// to every other display object that listens to it), "activate"/"deactivate" (window focus),
// "keyDown"/"keyUp" (KeyboardEvent; keyDown repeats while a key is held).
//
// Mouse events ("mouseDown", "mouseUp", "rightMouseDown", "rightMouseUp", "middleMouseDown",
// "middleMouseUp", "mouseMove", "mouseWheel"; MouseEvent, stage pixels) go to the topmost
// container under the pointer (a Sprite whose own drawing or children's content is hit; Shapes
// and Bitmaps pass them to their parent) and bubble through its parents to the stage. A
// container with mouseChildren false receives its children's events; objects with mouseEnabled
// false pass them to their parent. When the object under the pointer changes, the old one gets
// "mouseOut" and the new one "mouseOver" (both bubble; the stage itself is never their target);
// leaving the window counts as moving onto the stage.
//
// "resize" goes to the stage when its size changed: with SDL's size event, or at the start of the
// next frame for a size that comes without one (a window manager that grants a full-screen switch
// late). A window system may also grant another size than asked for, or none at all.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/InputScript.h"

namespace platform {

class Renderer;

enum class StageAlign { TOP_LEFT };
// How the stage would fit its content to the window. Only NO_SCALE is drawn: the stage always draws
// at the window's size, and the engine fits the game itself (Universal); EXACT_FIT is kept as set.
enum class StageScaleMode { NO_SCALE, EXACT_FIT };
enum class StageDisplayState { NORMAL, FULL_SCREEN_INTERACTIVE };

struct StageOptions {
    // Window flags. HARDWARE and ALLOW_SHADERS are always in effect (the renderer is OpenGL 2.1
    // with shaders); VSYNC is honoured when the driver can; the window is never resizable by
    // the user unless RESIZABLE is given.
    static constexpr uint32_t FULLSCREEN = 0x1;
    static constexpr uint32_t BORDERLESS = 0x2;
    static constexpr uint32_t RESIZABLE = 0x4;
    static constexpr uint32_t HARDWARE = 0x8;
    static constexpr uint32_t VSYNC = 0x10;
    static constexpr uint32_t ALLOW_SHADERS = 0x80;

    int width = 864;  // client area in pixels
    int height = 480;
    double frameRate = 65;         // frames per second that run() aims for
    uint32_t backgroundColor = 0;  // 0xRRGGBB, drawn under everything
    std::string title;
    uint32_t flags = HARDWARE | VSYNC | ALLOW_SHADERS;
};

class Stage : public DisplayObjectContainer {
public:
    // Opens the window and its GL context; null (and a log line) when SDL or GL fail or a
    // stage already exists.
    static std::unique_ptr<Stage> create(const StageOptions& options);
    // The stage of this process, null when none is open.
    static Stage* current();
    ~Stage() override;

    Stage* stage() const override { return const_cast<Stage*>(this); }

    // The window's client size in pixels: the size of the surface its frames are drawn into,
    // which is what the window system granted, not merely what SDL asked it for.
    int stageWidth() const;
    int stageHeight() const;
    std::string title() const;
    double frameRate() const { return rate; }
    void setFrameRate(double fps);
    uint32_t backgroundColor = 0;  // 0xRRGGBB
    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    // Reads the window's real state.
    StageDisplayState displayState() const;
    // FULL_SCREEN_INTERACTIVE covers the desktop at its resolution; NORMAL restores the window
    // and its size. The stage's size is the granted one when this returns ("resize" follows at
    // the next frame); a grant that comes later changes it then.
    void setDisplayState(StageDisplayState state);
    // Asks the window for a client area of width × height pixels; the stage has the granted size
    // when this returns ("resize" follows at the next frame). In full screen it is the size the
    // window takes when full screen ends. Sizes below 1 are refused with a log line.
    void resize(int width, int height);
    // Last known pointer position in stage pixels.
    double mouseX() const { return pointerX; }
    double mouseY() const { return pointerY; }

    // The primary monitor's size in pixels and its diagonal DPI (72 when SDL cannot tell).
    static double screenResolutionX();
    static double screenResolutionY();
    static double screenDPI();
    // Whether touch events arrive: a touch device is present, or the harness assumes one.
    static bool supportsTouchEvents();
    static void assumeTouchSupport(bool on);
    // Starts delivering the game controllers' events ("axisMove", "buttonDown", "buttonUp"),
    // opening every controller present now or plugged in later.
    void enableGameControllers();
    // The GL_RENDERER and GL_VERSION strings of the context.
    std::string glRenderer() const;
    std::string glVersion() const;

    // One frame: polls SDL events and dispatches them (then injected events), runs the pollers,
    // dispatches "enterFrame", renders the display list and swaps buffers. Never sleeps, so a
    // headless harness can drive frames itself (with a FakeClock). False once quit is requested.
    bool runFrame();
    // Whether runFrame rasterizes every frame: on by default, as a shown window needs. A headless
    // run that looks only at some frames turns it off; its frames are then still walked for
    // drawing (views run their `walked` hook), so the game's state is the same, but they reach
    // the framebuffer only when drawNextFrame asked for them. (Software rasterizing is nearly all
    // of a headless frame's cost.)
    bool rasterizeEveryFrame = true;
    // Has the next runFrame rasterize its frame whatever rasterizeEveryFrame says: a frame that is
    // going to be looked at. readPixels after a frame that was not rasterized still draws the
    // display list, but post-processing passes then show what they captured when last drawn.
    void drawNextFrame() { drawNext = true; }
    // Whether the last runFrame rasterized its frame.
    bool lastFrameDrawn() const { return lastDrawn; }
    // True when SDL runs on a video driver without a display (offscreen, dummy).
    static bool headless();
    // Runs frames at the frame rate until the window is closed or requestQuit() is called.
    void run();
    void requestQuit() { quit = true; }
    bool quitRequested() const { return quit; }

    // Main-thread work run each frame after input and before "enterFrame" (timers, finished
    // sounds, asset polls), in the order added. The handle removes it again.
    ListenerId addPoller(std::function<void()> poller);
    bool removePoller(ListenerId id);

    // Synthetic input for tests and the harness, dispatched at the next runFrame after the SDL
    // events. Key codes are platform codes (Keyboard.h); positions are stage pixels.
    void injectKey(bool down, int keyCode, int charCode = 0);
    // type: one of the mouse event types above; `delta` is used by "mouseWheel".
    void injectMouse(const std::string& type, double x, double y, int delta = 0);
    // The window losing (true) or gaining keyboard focus, as the window system reports it:
    // "deactivate" or "activate" at the next runFrame, in order with the injected input.
    void injectFocus(bool lost);
    // Dispatches one SDL event now (as runFrame does for polled events).
    void handleSDLEvent(const void* sdlEvent);
    // Sees each key, mouse button, move, wheel and focus event that comes from the window (not
    // the injected ones) just before it is dispatched, as an input script event of frame 0: what
    // a recorder of live play writes down.
    std::function<void(const ScriptedEvent&)> onLiveInput;

    // Renders the display list as it is now into the back buffer (no swap) and reads it back:
    // stageWidth × stageHeight pixels, 0xFFRRGGBB.
    std::shared_ptr<BitmapData> readPixels();
    // Draw calls of the last render.
    int drawCalls() const;

    // SDL_Window*. Ask again rather than keep it: the offscreen driver's window is made anew
    // when its size changes (its surface never grows with it).
    void* nativeWindow() const { return window; }
    Renderer& renderer() { return *gl; }

private:
    Stage() = default;
    void* window = nullptr;   // SDL_Window*
    void* context = nullptr;  // SDL_GLContext
    std::unique_ptr<Renderer> gl;
    double rate = 65;
    double pointerX = 0, pointerY = 0;
    bool buttonDown = false;
    std::weak_ptr<DisplayObject> hover;  // expired (or never set): the stage is under the pointer
    int windowedWidth = 0, windowedHeight = 0;
    bool quit = false;
    bool drawNext = false, lastDrawn = false;
    // Open game controllers by SDL instance id.
    struct Controller {
        void* handle = nullptr;
        int device = 0;
        std::vector<double> axis;
    };
    std::map<int, Controller> controllers;
    bool controllersOn = false;
    void openController(int index);
    bool vsync = false;
    std::vector<std::pair<ListenerId, std::function<void()>>> pollers;
    ListenerId nextPoller = 1;
    struct Injected {
        bool key;
        bool down;
        int code, charCode;
        std::string type;
        double x, y;
        int delta;
    };
    std::deque<Injected> injected;

    // The window's surface as last measured, and the window size SDL had then: while SDL still
    // has that size, the surface's is the stage's.
    int askedWidth = 0, askedHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0;
    int shownWidth = 0, shownHeight = 0;  // what the last "resize" (or the start) told
    bool offscreen = false;               // the offscreen driver: nothing resizes its surface but us
    void windowSize(int& width, int& height) const;
    // The surface's size, measured anew when SDL's window size moved since the last look.
    void drawableSize(int& width, int& height);
    void measure();
    void followWindow();
    void watchSize();

    // The window's drawable size and the map from stage pixels to it (they differ on screens
    // of high density).
    Matrix drawableBase(int& drawableWidth, int& drawableHeight);
    void render();
    void walk();
    void broadcastEnterFrame();
    void dispatchKey(bool down, int keyCode, int charCode, bool shift, bool ctrl, bool alt);
    void dispatchMouse(const std::string& type, double x, double y, int delta);
    // "deactivate" (lost) or "activate" on the stage.
    void dispatchFocus(bool lost);
    DisplayObject* mouseTarget(double x, double y);
    void bubble(MouseEvent& e, DisplayObject* target);
    void updateHover(DisplayObject* target, double x, double y);
};

}  // namespace platform
