#include "core/Universal.h"

#include "io/MyAssets.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace zentrel {

namespace {

FitSettings settingsFromManifest() {
    FitSettings s;
    s.stageWidth = MyAssets::stageWidth;
    s.stageHeight = MyAssets::stageHeight;
    s.landscape = MyAssets::landscape;
    s.stretchToFit = MyAssets::stretchToFit;
    s.scaleToFit1 = MyAssets::scaleToFit1;
    s.scaleToFit2 = MyAssets::scaleToFit2;
    s.scaleToFit3 = MyAssets::scaleToFit3;
    s.maxScale = MyAssets::maxScale;
    s.gameScale = MyAssets::gameScale;
    s.gameImageBase = MyAssets::gameImageBase;
    return s;
}

// The fitting writes the manifest's statics back, as the rest of the engine reads them there.
void storeInManifest(const FitSettings& s) {
    MyAssets::stageWidth = s.stageWidth;
    MyAssets::stageHeight = s.stageHeight;
    MyAssets::scaleToFit1 = s.scaleToFit1;
    MyAssets::scaleToFit2 = s.scaleToFit2;
}

}  // namespace

Universal::Universal() : declaredFit1(MyAssets::scaleToFit1), declaredFit2(MyAssets::scaleToFit2) {
    addedListener = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAdded(); });
}

Universal::~Universal() = default;

Universal* Universal::main() {
    platform::Stage* stage = platform::Stage::current();
    if (!stage) throw std::runtime_error("The window's stage does not exist");
    stage->align = platform::StageAlign::TOP_LEFT;
    stage->scaleMode = platform::StageScaleMode::NO_SCALE;
    auto root = std::make_shared<Universal>();
    Universal* raw = root.get();
    stage->addChild(std::move(root));
    return raw;
}

void Universal::onAdded() { init(); }

void Universal::init() {
    initServices();
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener);
    if (MyAssets::startInFullScreen) {
        if (platform::Stage* s = stage()) s->setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
        initScreen(true);
        if (platform::Stage* s = stage())
            s->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event&) { onKeyDown(); }, 2);
    } else {
        initScreen();
    }
    if (createEngine) createEngine(*this);
}

void Universal::initScreen(bool fullScreen) {
    platform::Stage* s = stage();
    if (!s) return;
    if (platform::DisplayObject* top = s) {
        top->x = top->y = 0;
        top->scaleX = top->scaleY = 1;
    }
    ScreenInfo info{s->stageWidth(), s->stageHeight(), platform::Stage::screenResolutionX(),
                    platform::Stage::screenResolutionY(), platform::Stage::screenDPI()};
    // In full screen the stage is the screen the game is shown on. A window system may grant less
    // than the monitor, or nothing (no window manager), and fitting to the monitor would then
    // scale the game past the window's edges; the engine fits again when the granted size arrives.
    if (fullScreen) {
        info.resolutionX = info.stageWidth;
        info.resolutionY = info.stageHeight;
    }
    FitSettings settings = settingsFromManifest();
    settings.scaleToFit1 = declaredFit1;
    settings.scaleToFit2 = declaredFit2;
    fit = fitScreen(settings, info, fullScreen, flags);
    storeInManifest(settings);
    for (const auto& line : fit.log) platform::trace(line);

    x = fit.x;
    y = fit.y;
    scaleX = fit.scaleX;
    scaleY = fit.scaleY;
    scrollRect = platform::Rectangle{0, 0, fit.scrollWidth, fit.scrollHeight};
}

}  // namespace zentrel
