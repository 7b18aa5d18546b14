/*
 * Listeners set up once in init drive the window's size, the full screen and the grey effect. The
 * size keys share one flag, _big: "action1" applies the size opposite to it and then flips it,
 * while "action2" reads it and leaves it alone.
 */
#include "scripts/display/SceneEvents_51.h"

#include "core/Engine.h"
#include "platform/Stage.h"
#include "shaders/GrayscaleShader.h"

namespace scripts {

using zentrel::Engine;

void SceneEvents_51::setBig(bool value) {
    _big = value;
    propertyChanged("_big", _big);
}

void SceneEvents_51::init() {
    // Whatever the window's size, the first "action1" selects the small one.
    setBig(true);
    addMouseReleasedListener(guarded([](auto&) {
        // Enabling replaces the effect on the screen: clicks never stack greys.
        zentrel::GrayscaleShader().enable();
    }));
    addKeyStateListener("action1", guarded([this](bool, bool released, auto&) {
                            if (!released) return;
                            if (_big)
                                showAt(SMALL_WIDTH, SMALL_HEIGHT, SMALL_SCALE);
                            else
                                showAt(LARGE_WIDTH, LARGE_HEIGHT, LARGE_SCALE);
                            setBig(!_big);
                        }));
    addKeyStateListener("action2", guarded([this](bool pressed, bool, auto&) {
                            if (!pressed) return;
                            // With _big false the small size is applied again before the toggle;
                            // with _big true the size stays as it is.
                            if (!_big) showAt(SMALL_WIDTH, SMALL_HEIGHT, SMALL_SCALE);
                            toggleFullScreen();
                        }));
}

void SceneEvents_51::showAt(int width, int height, double scale) {
    if (Engine::stage) Engine::stage->resize(width, height);
    if (engine && engine->root) {
        engine->root->scaleX = scale;
        engine->root->scaleY = scale;
    }
    // Set even when the stage or the root is null. 864 x 480 times 1.5 is 1296 x 720, so both
    // sizes show the same area.
    Engine::screenScaleX = scale;
    Engine::screenScaleY = scale;
}

}  // namespace scripts
