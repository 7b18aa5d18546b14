#include "core/ApplicationMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/DefaultAssetLibrary.h"
#include "core/Engine.h"
#include "core/Universal.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Stage.h"
#include "platform/Timer.h"

namespace zentrel {

namespace {

std::unique_ptr<platform::Stage>& theStage() {
    static std::unique_ptr<platform::Stage> s;
    return s;
}

AppOptions& theOptions() {
    static AppOptions o;
    return o;
}

// The folder whose manifest and assets/ the game reads. Failures leave the directory as it is.
void enterGameFolder(const AppOptions& options) {
    try {
        std::filesystem::path dir;
        if (options.gameDir) {
            dir = *options.gameDir;
        } else {
            std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
            dir = exe.parent_path();
        }
        std::filesystem::current_path(dir);
    } catch (const std::exception&) {
    }
}

// Without X11 or Wayland, SDL falls back to its offscreen driver: the game runs, but nothing
// shows. A driver chosen through SDL_VIDEODRIVER was asked for and needs no word.
void noticeNoDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((asked && *asked) || !platform::Stage::headless()) return;
    std::fputs(
        "vorrim: no display found (no X11 or Wayland): the game runs unseen on the offscreen "
        "video driver; to play it without a display, use vorrim-playtest\n",
        stderr);
    std::fflush(stderr);
}

}  // namespace

void ApplicationMain::main(const AppOptions& options) {
    theOptions() = options;
    // The root object builds the engine, unless a caller has put something else in its place.
    if (!Universal::createEngine) Engine::install();
    platform::StageOptions window;
    window.width = 864;
    window.height = 480;
    window.frameRate = 65;
    window.backgroundColor = 0x000000;
    window.title = AppIdentity::title;
    window.flags = platform::StageOptions::HARDWARE | platform::StageOptions::VSYNC |
                   platform::StageOptions::ALLOW_SHADERS;
    theStage() = platform::Stage::create(window);
    if (!theStage()) throw std::runtime_error("Could not open the window");
    if (options.noticeNoDisplay) noticeNoDisplay();
    onLoaded();
}

void ApplicationMain::onLoaded() {
    platform::Stage* s = stage();
    s->align = platform::StageAlign::TOP_LEFT;
    s->scaleMode = platform::StageScaleMode::NO_SCALE;
    enterGameFolder(theOptions());
    if (!platform::Assets::getLibrary("default"))
        platform::Assets::registerLibrary("default",
                                          std::make_unique<DefaultAssetLibrary>(theOptions().args));
    // Main-thread work of each frame: timers (the manifest's live reload among them), asset
    // deliveries, finished sounds.
    s->addPoller([] { platform::Timer::pollAll(); });
    s->addPoller([] { platform::Assets::poll(); });
    s->addPoller([] { platform::Audio::pollCompletions(); });
    Universal::main();
}

int ApplicationMain::run() {
    if (platform::Stage* s = stage()) s->run();
    return 0;
}

void ApplicationMain::shutdown() {
    Engine::destroy();
    if (theStage()) theStage()->removeChildren();
    theStage().reset();
    platform::Assets::reset();
    platform::Audio::shutdown();
}

platform::Stage* ApplicationMain::stage() {
    return theStage().get();
}

const AppOptions& ApplicationMain::options() {
    return theOptions();
}

int runProcess(int argc, char** argv) {
    try {
        AppOptions options;
        options.executablePath = argc > 0 ? argv[0] : "";
        options.noticeNoDisplay = true;
        for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
        ApplicationMain::main(options);
        int code = ApplicationMain::run();
        ApplicationMain::shutdown();
        return code;
    } catch (const std::exception& e) {
        platform::showErrorBox(e.what());
        ApplicationMain::shutdown();
        return -1;
    } catch (...) {
        platform::showErrorBox("Unknown error");
        ApplicationMain::shutdown();
        return -1;
    }
}

}  // namespace zentrel
