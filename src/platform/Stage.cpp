/*
 * Runs the window, its OpenGL context and the frame loop, and turns SDL input into events on the
 * display list. Each frame drains SDL's events, checks the window size, replays injected input,
 * runs the pollers, broadcasts enter-frame, and then either draws and swaps or only walks the
 * list. A mouse event is resolved to a target by a hit test, hover changes go out first, and the
 * event then bubbles from the target to the stage. Three sizes are kept side by side: the one SDL
 * reported at the last measurement, the one the surface really had, and the one listeners were
 * last told.
 */
#include "platform/Stage.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/EnterFrameRegistry.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SurfaceSize.h"

namespace platform {

namespace {

// Closing the window unloads the GL driver and the libraries it brought in, and with them the
// symbols of whatever they still hold at exit; their own allocations then show up as anonymous
// leaks. Keeping every library that is loaded once the context exists mapped until the process
// ends costs nothing (the next window would load them again anyway).
int pinDriver(struct dl_phdr_info* info, size_t, void*) {
    // The main program is listed with an empty name and the vdso has no file behind it, so both
    // are skipped. RTLD_NOLOAD loads nothing new: it only finds a library that is already mapped,
    // so that RTLD_NODELETE can be added to it.
    if (info->dlpi_name && info->dlpi_name[0] && !std::strstr(info->dlpi_name, "linux-vdso"))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero lets dl_iterate_phdr go on to the next library; any other value would end the walk.
    return 0;
}

void keepGLDriverLoaded() {
    dl_iterate_phdr(pinDriver, nullptr);
}

}  // namespace

namespace {
Stage* currentStage = nullptr;
}

Stage* Stage::current() {
    return currentStage;
}

// Until the Stage object exists, each failure undoes by hand what was set up before it. From then
// on the destructor does so, which is why window and context are stored in the object at once.
// currentStage is set only after the renderer has started, so a failed attempt does not block the
// next one.
std::unique_ptr<Stage> Stage::create(const StageOptions& options) {
    if (currentStage) {
        trace("Stage: a stage is already open");
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        trace("Stage: invalid window size " + std::to_string(options.width) + "x" +
              std::to_string(options.height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        trace(std::string("Stage: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // The attributes count only for windows and contexts made after them, so they have to precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 windowFlags = SDL_WINDOW_OPENGL;
    if (options.flags & StageOptions::BORDERLESS) windowFlags |= SDL_WINDOW_BORDERLESS;
    if (options.flags & StageOptions::RESIZABLE) windowFlags |= SDL_WINDOW_RESIZABLE;
    if (options.flags & StageOptions::FULLSCREEN) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, windowFlags);
    if (!window) {
        trace(std::string("Stage: cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        trace(std::string("Stage: cannot create an OpenGL 2.1 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    keepGLDriverLoaded();
    std::unique_ptr<Stage> stage(new Stage());
    stage->window = window;
    stage->context = context;
    // Keeps the three colour bytes and drops the top one: 0xFF336699 becomes 0x336699.
    stage->backgroundColor = options.backgroundColor & 0xFFFFFF;
    stage->setFrameRate(options.frameRate);
    // Vsync is a wish: drivers without it (the offscreen one) just run unpaced by the display.
    stage->vsync = (options.flags & StageOptions::VSYNC) && SDL_GL_SetSwapInterval(1) == 0;
    stage->gl = std::make_unique<Renderer>();
    if (!stage->gl->init()) {
        trace("Stage: the renderer cannot start");
        return nullptr;  // the destructor closes the window
    }
    Renderer::setCurrent(stage->gl.get());
    currentStage = stage.get();
    const char* driver = SDL_GetCurrentVideoDriver();
    // Must be known before measure(), because followWindow() acts only on the offscreen driver.
    stage->offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    stage->measure();
    // The opening size counts as already shown, so watchSize() sends no RESIZE until the size
    // differs from it.
    stage->windowSize(stage->shownWidth, stage->shownHeight);
    return stage;
}

// The order matters: the children go while the renderer and context still exist, the renderer goes
// before the context its GL calls need, and the window goes last. A stage whose renderer failed to
// start also ends here, hence the checks that it really is the current one before the globals are
// cleared.
Stage::~Stage() {
    removeChildren();
    if (currentStage == this) currentStage = nullptr;
    if (Renderer::current() == gl.get()) Renderer::setCurrent(nullptr);
    gl.reset();
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    for (auto& [instance, c] : controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    if (controllersOn) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int Stage::stageWidth() const {
    int w = 0, h = 0;
    windowSize(w, h);
    return w;
}

int Stage::stageHeight() const {
    int w = 0, h = 0;
    windowSize(w, h);
    return h;
}

// SDL takes a size it asks the window system for as granted at once. While SDL still has the
// size it had when the surface was measured, the surface tells what was granted; a size SDL was
// told of since counts until it is measured (the window is never high-DPI: it is made without
// SDL_WINDOW_ALLOW_HIGHDPI, so a window pixel is a surface pixel).
void Stage::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &width, &height);
    // Say SDL reported 800x600 when the surface was measured at 800x570: as long as SDL still says
    // 800x600 the answer is 800x570. Once SDL says 1024x768 the measurement is out of date, and
    // 1024x768 is returned until measure() runs again.
    if (width == askedWidth && height == askedHeight && surfaceWidth > 0 && surfaceHeight > 0) {
        width = surfaceWidth;
        height = surfaceHeight;
    }
}

// Unlike windowSize(), which falls back on SDL's figure, this measures again when the stored
// surface size is out of date or not yet known.
void Stage::drawableSize(int& width, int& height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &w, &h);
    if (w != askedWidth || h != askedHeight || surfaceWidth <= 0 || surfaceHeight <= 0) measure();
    width = surfaceWidth;
    height = surfaceHeight;
}

void Stage::measure() {
    // Comes first because it may replace the window; a pointer read before it could refer to a
    // destroyed one.
    followWindow();
    auto* w = static_cast<SDL_Window*>(window);
    SDL_GetWindowSize(w, &askedWidth, &askedHeight);
    // currentSurfaceSize() answers for whatever surface is current, so it is asked only when that
    // is this stage's window and context. Otherwise, or when it fails, SDL's own drawable size is
    // used.
    const bool ours = SDL_GL_GetCurrentWindow() == w && SDL_GL_GetCurrentContext() == context;
    if (!ours || !currentSurfaceSize(surfaceWidth, surfaceHeight))
        SDL_GL_GetDrawableSize(w, &surfaceWidth, &surfaceHeight);
}

// The offscreen driver draws into a pixel buffer of the size the window was made with and never
// resizes it: a window of another size gets a new buffer by being made anew, on the same context
// (which keeps every texture and program).
void Stage::followWindow() {
    auto* old = static_cast<SDL_Window*>(window);
    int w = 0, h = 0, sw = 0, sh = 0;
    SDL_GetWindowSize(old, &w, &h);
    // The tests depend on their order: sw and sh are filled by currentSurfaceSize() just before
    // they are compared with the window's size.
    if (!offscreen || SDL_GL_GetCurrentWindow() != old || !currentSurfaceSize(sw, sh) || (sw == w && sh == h))
        return;
    const Uint32 kept = SDL_GetWindowFlags(old) &
                        (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
    int x = 0, y = 0;
    SDL_GetWindowPosition(old, &x, &y);
    const std::string title = SDL_GetWindowTitle(old);
    SDL_Window* made = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_OPENGL | kept);
    // The context moves to the new window before the old one is destroyed. If either step fails,
    // the new window is dropped, the context goes back to the old one and the stage carries on
    // with its former surface.
    if (!made || SDL_GL_MakeCurrent(made, static_cast<SDL_GLContext>(context)) != 0) {
        trace(std::string("Stage: cannot give the window a surface of its new size: ") + SDL_GetError());
        if (made) SDL_DestroyWindow(made);
        SDL_GL_MakeCurrent(old, static_cast<SDL_GLContext>(context));
        return;
    }
    // The new window has another SDL id. handleSDLEvent() asks for the id at each window event, so
    // it follows the change and ignores window events still queued for the old one.
    window = made;
    SDL_DestroyWindow(old);
}

// Run at each SDL size event and once a frame: a window manager that grants full screen late sends
// no event when SDL already took that size as granted, so a surface that differs from SDL's size is
// measured again each frame until they agree.
void Stage::watchSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &w, &h);
    if (w != askedWidth || h != askedHeight || surfaceWidth != w || surfaceHeight != h) measure();
    windowSize(w, h);
    if (w == shownWidth && h == shownHeight) return;
    // Stored before the dispatch, so a listener that leads back here does not cause a second
    // RESIZE for the same size.
    shownWidth = w;
    shownHeight = h;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

std::string Stage::title() const {
    return SDL_GetWindowTitle(static_cast<SDL_Window*>(window));
}

void Stage::setFrameRate(double fps) {
    // Zero, negative, NaN and anything above 1000 become 60. run() divides by the rate, so it must
    // stay positive.
    rate = (fps > 0 && fps <= 1000) ? fps : 60;
}

StageDisplayState Stage::displayState() const {
    Uint32 f = SDL_GetWindowFlags(static_cast<SDL_Window*>(window));
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // covers both kinds of full screen.
    return (f & SDL_WINDOW_FULLSCREEN) ? StageDisplayState::FULL_SCREEN_INTERACTIVE
                                       : StageDisplayState::NORMAL;
}

void Stage::setDisplayState(StageDisplayState state) {
    auto* w = static_cast<SDL_Window*>(window);
    bool full = state == StageDisplayState::FULL_SCREEN_INTERACTIVE;
    if (full == (displayState() == StageDisplayState::FULL_SCREEN_INTERACTIVE)) return;
    // Has to be read before the switch, since afterwards SDL may report the desktop's size. It is
    // what leaving full screen restores.
    if (full) SDL_GetWindowSize(w, &windowedWidth, &windowedHeight);
    if (SDL_SetWindowFullscreen(w, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        trace(std::string("Stage: cannot change the display state: ") + SDL_GetError());
        return;
    }
    // Some drivers keep the desktop size after leaving full screen.
    if (!full && windowedWidth > 0 && windowedHeight > 0) SDL_SetWindowSize(w, windowedWidth, windowedHeight);
    measure();
}

void Stage::resize(int width, int height) {
    if (width < 1 || height < 1) {
        trace("Stage: cannot resize the window to " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // In full screen the size is only remembered, replacing the one saved on entry;
    // setDisplayState() applies it on the way back to a window.
    if (displayState() == StageDisplayState::FULL_SCREEN_INTERACTIVE) {
        windowedWidth = width;
        windowedHeight = height;
        return;
    }
    SDL_SetWindowSize(static_cast<SDL_Window*>(window), width, height);
    measure();
}

double Stage::screenResolutionX() {
    SDL_DisplayMode m;
    return SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.w : 0;
}

double Stage::screenResolutionY() {
    SDL_DisplayMode m;
    return SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.h : 0;
}

double Stage::screenDPI() {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 72;
}

std::string Stage::glRenderer() const {
    // glGetString gives null when no context is current, and a std::string must not be built from
    // null.
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string Stage::glVersion() const {
    const GLubyte* s = glGetString(GL_VERSION);
    return s ? reinterpret_cast<const char*>(s) : "";
}

ListenerId Stage::addPoller(std::function<void()> poller) {
    // The id stays with its poller, which lets runFrame() tell from its copy of the list whether a
    // poller has been removed meanwhile.
    pollers.emplace_back(nextPoller, std::move(poller));
    return nextPoller++;
}

bool Stage::removePoller(ListenerId id) {
    auto it = std::find_if(pollers.begin(), pollers.end(), [&](const auto& p) { return p.first == id; });
    if (it == pollers.end()) return false;
    pollers.erase(it);
    return true;
}

// Only queues the key. runFrame() sends it after the live SDL events of that frame, with shift,
// ctrl and alt all false.
void Stage::injectKey(bool down, int keyCode, int charCode) {
    injected.push_back({true, down, keyCode, charCode, {}, 0, 0, 0});
}

void Stage::injectMouse(const std::string& type, double x, double y, int delta) {
    injected.push_back({false, false, 0, 0, type, x, y, delta});
}

// Uses the same entry form as a mouse event, with key false. runFrame() therefore has to test for
// the two focus types before it treats an entry as mouse input.
void Stage::injectFocus(bool lost) {
    injected.push_back({false, false, 0, 0, lost ? Event::DEACTIVATE : Event::ACTIVATE, 0, 0, 0});
}

void Stage::dispatchFocus(bool lost) {
    Event e(lost ? Event::DEACTIVATE : Event::ACTIVATE);
    dispatchEvent(e);
}

void Stage::dispatchKey(bool down, int keyCode, int charCode, bool shift, bool ctrl, bool alt) {
    KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
    e.shiftKey = shift;
    e.ctrlKey = ctrl;
    e.altKey = alt;
    dispatchEvent(e);
}

namespace {

// The topmost object under the stage point whose own content is hit (children before their
// parent, later children first); null when nothing is.
DisplayObject* deepestHit(DisplayObject& o, const Matrix& parentMatrix, Point p, bool isRoot) {
    Matrix m = parentMatrix;
    if (!isRoot) {
        if (!o.visible) return nullptr;
        m = o.localMatrix().concatenated(parentMatrix);
    }
    // The rectangle's size clips in local coordinates and its corner shifts the content. With x =
    // 30 and width = 100, a point at local x 10 passes the clip and is then tested against the
    // content at x 40. The negated comparison also turns away NaN coordinates.
    if (o.scrollRect) {
        Point l = m.inverted().transformPoint(p);
        if (!(l.x >= 0 && l.y >= 0 && l.x < o.scrollRect->width && l.y < o.scrollRect->height))
            return nullptr;
        m = Matrix{1, 0, 0, 1, -o.scrollRect->x, -o.scrollRect->y}.concatenated(m);
    }
    if (DisplayObjectContainer* c = o.asContainer()) {
        for (int i = c->numChildren() - 1; i >= 0; --i) {
            std::shared_ptr<DisplayObject> child = c->getChildPtrAt(i);
            if (!child) continue;
            if (DisplayObject* hit = deepestHit(*child, m, p, false)) return hit;
        }
    }
    // The stage's own content is not tested; mouseTarget() falls back to the stage when nothing
    // else is hit.
    if (isRoot) return nullptr;
    Point l = m.inverted().transformPoint(p);
    return o.hitTestContent(l.x, l.y) ? &o : nullptr;
}

}  // namespace

// The target is found in three steps: the hit object or, if that is no container, its parent; then
// the outermost ancestor with mouseChildren off, if there is one; then upwards past containers
// with mouseEnabled off. For a label inside a panel inside a box, where box and panel both have
// mouseChildren off, the box is chosen. The result is not null: the stage stands in when nothing
// is hit or the climb runs out.
DisplayObject* Stage::mouseTarget(double x, double y) {
    DisplayObject* hit = deepestHit(*this, Matrix{}, {x, y}, true);
    if (!hit) return this;
    // Shapes and bitmaps do not take mouse events themselves.
    DisplayObject* t = hit->asContainer() ? hit : hit->parent();
    // The outermost container that keeps its children from the mouse takes their events.
    for (DisplayObjectContainer* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (!p->mouseChildren) t = p;
    while (t && t != this && !t->mouseEnabled) t = t->parent();
    return t ? t : this;
}

void Stage::bubble(MouseEvent& e, DisplayObject* target) {
    // Collected first (listeners may change the list); objects freed meanwhile are skipped.
    std::vector<std::weak_ptr<DisplayObject>> path;
    // The stage is left out of the path because it is served separately at the end, even if the
    // rest of the path has been freed.
    for (DisplayObject* o = target; o && o != this; o = o->parent()) path.push_back(o->weak_from_this());
    e.target = target;
    for (auto& weak : path) {
        std::shared_ptr<DisplayObject> o = weak.lock();
        if (!o) continue;
        // Worked out anew for each receiver, so localX and localY change on the way up while
        // stageX and stageY stay the same. An object moved by an earlier listener gets coordinates
        // for its new place.
        Point l = o->globalToLocal({e.stageX, e.stageY});
        e.localX = l.x;
        e.localY = l.y;
        o->dispatchEvent(e);
    }
    e.localX = e.stageX;
    e.localY = e.stageY;
    dispatchEvent(e);
}

void Stage::updateHover(DisplayObject* target, double x, double y) {
    // An empty hover stands for the stage. An object freed while hovered looks the same, so no
    // MOUSE_OUT is sent for it.
    std::shared_ptr<DisplayObject> old = hover.lock();
    DisplayObject* oldTarget = old ? old.get() : this;
    if (oldTarget == target) return;
    // Stored before the events go out, so a listener that sets off another mouse event is compared
    // with the new target and not the old one.
    hover = target == this ? std::weak_ptr<DisplayObject>() : target->weak_from_this();
    // The stage itself is always under the pointer: it is never the target of over or out.
    if (oldTarget != this) {
        MouseEvent out(MouseEvent::MOUSE_OUT, x, y);
        out.buttonDown = buttonDown;
        bubble(out, oldTarget);
    }
    if (target != this) {
        MouseEvent over(MouseEvent::MOUSE_OVER, x, y);
        over.buttonDown = buttonDown;
        bubble(over, target);
    }
}

void Stage::dispatchMouse(const std::string& type, double x, double y, int delta) {
    // Kept because wheel events and the pointer leaving the window are dispatched at the last
    // known position.
    pointerX = x;
    pointerY = y;
    // Updated before the hover events, so that MOUSE_OUT and MOUSE_OVER already carry the new
    // button state.
    if (type == MouseEvent::MOUSE_DOWN) buttonDown = true;
    if (type == MouseEvent::MOUSE_UP) buttonDown = false;
    DisplayObject* target = mouseTarget(x, y);
    updateHover(target, x, y);
    target = mouseTarget(x, y);  // over/out listeners may have changed the list
    MouseEvent e(type, x, y);
    e.buttonDown = buttonDown;
    e.delta = delta;
    bubble(e, target);
}

// For focus, keyboard, mouse and wheel input, onLiveInput is called before the listeners are, so
// it sees the input ahead of anything they do in response. Injected input does not come through
// here and is not reported to it; touch and controller events are not reported either.
void Stage::handleSDLEvent(const void* event) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(event);
    switch (ev.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.windowID != SDL_GetWindowID(static_cast<SDL_Window*>(window))) break;
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (onLiveInput) onLiveInput({0, "focusgained", 0, 0});
                dispatchFocus(false);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (onLiveInput) onLiveInput({0, "focuslost", 0, 0});
                dispatchFocus(true);
            } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                // Makes the stage the hover target, so the object the pointer was over gets its
                // MOUSE_OUT.
                updateHover(this, pointerX, pointerY);
            } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                watchSize();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode sym = ev.key.keysym.sym;
            Uint16 mod = ev.key.keysym.mod;
            int code = keyCodeFromSDL(sym);
            // Only printable ASCII keys have a character code, and Shift changes letters alone: a
            // (97) becomes A (65), while Shift with the 1 key still gives 49. Other keys give 0.
            int charCode = (sym >= 32 && sym < 127) ? static_cast<int>(sym) : 0;
            if (charCode >= 'a' && charCode <= 'z' && (mod & KMOD_SHIFT)) charCode -= 32;
            if (onLiveInput) onLiveInput({0, ev.type == SDL_KEYDOWN ? "keydown" : "keyup", double(code), 0});
            dispatchKey(ev.type == SDL_KEYDOWN, code, charCode, mod & KMOD_SHIFT, mod & KMOD_CTRL,
                        mod & KMOD_ALT);
            break;
        }
        case SDL_MOUSEMOTION:
            if (onLiveInput) onLiveInput({0, "mousemove", double(ev.motion.x), double(ev.motion.y)});
            dispatchMouse(MouseEvent::MOUSE_MOVE, ev.motion.x, ev.motion.y, 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            const char* type = nullptr;
            if (ev.button.button == SDL_BUTTON_LEFT)
                type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP;
            if (ev.button.button == SDL_BUTTON_RIGHT)
                type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
            if (ev.button.button == SDL_BUTTON_MIDDLE)
                type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
            // Buttons other than left, right and middle leave type null and are dropped here.
            if (!type) break;
            if (onLiveInput)
                onLiveInput({0, InputScript::nameOf(type), double(ev.button.x), double(ev.button.y)});
            dispatchMouse(type, ev.button.x, ev.button.y, 0);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With the flipped direction SDL reports y with the opposite sign, so it is negated to
            // give delta one meaning.
            int delta = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            if (onLiveInput) onLiveInput({0, "wheel", double(delta), 0});
            dispatchMouse(MouseEvent::MOUSE_WHEEL, pointerX, pointerY, delta);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window; each finger id is one touch point.
            const char* type = ev.type == SDL_FINGERDOWN ? TouchEvent::TOUCH_BEGIN
                               : ev.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                         : TouchEvent::TOUCH_MOVE;
            TouchEvent e(type, static_cast<int>(ev.tfinger.fingerId), ev.tfinger.x * stageWidth(),
                         ev.tfinger.y * stageHeight());
            dispatchEvent(e);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (controllersOn) openController(ev.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = controllers.find(ev.caxis.which);
            // The axis bound matches the size openController() gives the axis list, so the index
            // below stays inside it.
            if (it == controllers.end() || ev.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            // The raw range is lopsided: 32767 gives exactly 1, but -32768 / 32767 falls just
            // below -1 and is raised to -1.
            it->second.axis[static_cast<size_t>(ev.caxis.axis)] = std::max(-1.0, ev.caxis.value / 32767.0);
            JoystickEvent e(JoystickEvent::AXIS_MOVE, it->second.device, 0, it->second.axis);
            dispatchEvent(e);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = controllers.find(ev.cbutton.which);
            if (it == controllers.end()) break;
            JoystickEvent e(
                ev.type == SDL_CONTROLLERBUTTONDOWN ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP,
                it->second.device, ev.cbutton.button, it->second.axis);
            dispatchEvent(e);
            break;
        }
        default:
            break;
    }
}

// Added events are ignored until controllersOn is set, so pads already connected are opened by the
// loop. A pad met both here and in an added event is opened once, because openController() turns
// away an instance it already has.
void Stage::enableGameControllers() {
    if (controllersOn) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        trace(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    controllersOn = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

void Stage::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    // The index is only a place in SDL's current device list and can shift as devices come and go.
    // Axis and button events carry the instance id, so that is the key of the map.
    const int instance = SDL_JoystickGetDeviceInstanceID(index);
    if (controllers.count(instance)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) return;
    // Devices are numbered in the order they are first seen.
    Controller c;
    c.handle = pad;
    // Read before the entry is inserted, so the first pad is device 0 and the second is device 1.
    c.device = static_cast<int>(controllers.size());
    c.axis.assign(SDL_CONTROLLER_AXIS_MAX, 0.0);
    controllers[instance] = std::move(c);
}

namespace {
// Belongs to the process and not to a stage, so the setting outlasts the stage that was open when
// it was made.
bool touchAssumed = false;
}  // namespace

bool Stage::supportsTouchEvents() {
    return touchAssumed || SDL_GetNumTouchDevices() > 0;
}

void Stage::assumeTouchSupport(bool on) {
    touchAssumed = on;
}

void Stage::broadcastEnterFrame() {
    Event e(Event::ENTER_FRAME);
    dispatchEvent(e);
    // A listener may destroy or unregister objects: only those still registered get the event.
    std::vector<DisplayObject*> targets = EnterFrameRegistry::objects();
    // The copied pointers may dangle, so each one is only compared with the live registry until it
    // is found there. The stage is passed over because it has had its event above, and objects
    // registered during the broadcast wait for the next frame.
    for (DisplayObject* o : targets) {
        if (o == this) continue;
        const auto& now = EnterFrameRegistry::objects();
        if (std::find(now.begin(), now.end(), o) == now.end()) continue;
        Event each(Event::ENTER_FRAME);
        o->dispatchEvent(each);
    }
}

Matrix Stage::drawableBase(int& dw, int& dh) {
    int ww = 0, wh = 0;
    // drawableSize() goes first because it may measure, after which windowSize() answers from the
    // same measurement and the scale is 1. The other way round, an outdated 1000 wide window could
    // be paired with a fresh 980 wide surface and give 0.98.
    drawableSize(dw, dh);
    windowSize(ww, wh);
    Matrix base;
    if (ww > 0 && wh > 0) base.scale(static_cast<double>(dw) / ww, static_cast<double>(dh) / wh);
    return base;
}

void Stage::render() {
    int dw = 0, dh = 0;
    const Matrix base = drawableBase(dw, dh);
    gl->render(*this, dw, dh, backgroundColor & 0xFFFFFF, base, false, true);
    // A post-processing pass may leave its own framebuffer bound; the window shows the default
    // one, and a frame that nothing captures is drawn there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Stage::walk() {
    int dw = 0, dh = 0;
    const Matrix base = drawableBase(dw, dh);
    gl->walk(*this, dw, dh, base, false, true);
    // The engine's capture may have bound a pass's framebuffer for this frame's drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Also true for the dummy driver, unlike the offscreen member, which followWindow() relies on.
// Before SDL video has started there is no driver name and the answer is false.
bool Stage::headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool Stage::runFrame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handleSDLEvent(&ev);
    watchSize();
    // Runs until the queue is empty, so input injected by a listener is handled in the same frame.
    // Each entry is moved out and popped before it is dispatched, which keeps it intact when the
    // queue grows meanwhile.
    while (!injected.empty()) {
        Injected in = std::move(injected.front());
        injected.pop_front();
        if (in.key) {
            dispatchKey(in.down, in.code, in.charCode, false, false, false);
        } else if (in.type == Event::DEACTIVATE) {
            dispatchFocus(true);
        } else if (in.type == Event::ACTIVATE) {
            dispatchFocus(false);
        } else {
            dispatchMouse(in.type, in.x, in.y, in.delta);
        }
    }
    // A copy: a poller may add or remove pollers (removed ones do not run again).
    auto running = pollers;
    for (auto& [id, poll] : running) {
        ListenerId wanted = id;
        if (std::any_of(pollers.begin(), pollers.end(), [&](const auto& p) { return p.first == wanted; }))
            poll();
    }
    broadcastEnterFrame();
    // Decided after the enter-frame broadcast, so a request made by a listener takes effect in
    // this frame. The flag is cleared before drawing, so one made during render() is kept for the
    // next frame.
    lastDrawn = rasterizeEveryFrame || drawNext;
    drawNext = false;
    if (lastDrawn) {
        render();
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
        gl->frameDone();
    } else {
        walk();
    }
    // A quit request does not cut the frame short: it is finished first and then reported as
    // false.
    return !quit;
}

void Stage::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    while (runFrame()) {
        const double period = frequency / rate;
        // The deadline moves on from the previous deadline and not from the current time, so small
        // errors, such as the delay being cut to whole milliseconds, do not add up. At 60 frames
        // per second a period is about 16.7 ms: a frame that ends 4 ms late shortens the next
        // wait, while one more than about 83 ms late starts the schedule afresh.
        next += period;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000.0 / frequency));
        } else if (now - next > 5 * period) {
            next = now;  // far behind (a stall): do not race to catch up
        }
    }
}

std::shared_ptr<BitmapData> Stage::readPixels() {
    // Draws the frame again because the back buffer's content is undefined after a swap. No swap
    // follows, so the pixels are read from what has just been drawn.
    render();
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    return gl->readPixels(dw, dh, true, true);
}

int Stage::drawCalls() const {
    return gl->drawCalls();
}

}  // namespace platform
