// The view: where the camera puts the scene, the screen shake that jolts it, and the engine's
// share of drawing a frame.

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "graphics/Numbers.h"
#include "models/Tileset.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace zentrel {

void Engine::moveCamera(double x, double y) {
    if (camera) camera->setLocation(x, y);
    double cx = screenWidthHalf - std::abs(x);
    double cy = screenHeightHalf - std::abs(y);
    // A NaN keeps the unclamped value, as the comparison fails.
    if (cx < screenWidth - sceneWidth) cx = screenWidth - sceneWidth;
    if (cy < screenHeight - sceneHeight) cy = screenHeight - sceneHeight;
    cx *= SCALE;
    cy *= SCALE;
    cameraX = cx <= 0 ? cx : 0;
    cameraY = cy <= 0 ? cy : 0;
}

void Engine::cameraFollow(const ActorBase* actor, bool, bool) {
    if (actor) moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

void Engine::shakeScreen(double intensity, double duration) {
    shakeTimer = truncToInt(MS_PER_SEC * duration);
    shakeIntensity = intensity;
    isShaking = true;
}

void Engine::stopShakingScreen() {
    shakeTimer = 0;
    isShaking = false;
    if (master) {
        master->x = 0;
        master->y = 0;
    }
}

void Engine::toggleShadersForHUD() {
    if (shaderLayer && hudLayer && root) root->swapChildren(shaderLayer.get(), hudLayer.get());
}

void Engine::updateAnimatedTiles(double elapsed) {
    // The length when the phase starts: a tile added by a listener waits for the next step.
    const size_t n = animatedTiles.size();
    for (size_t i = 0; i < n && i < animatedTiles.size(); ++i) {
        Tile* tile = animatedTiles[i];
        if (!tile) continue;
        tile->update(elapsed);
        tileUpdated = tileUpdated || tile->updateSource;
    }
}

void Engine::updateView(double elapsed) {
    auto it = layers.iterator();
    while (it->hasNext())
        if (const std::shared_ptr<RegularLayer>& layer = it->next())
            layer->updatePosition(cameraX, cameraY, elapsed);
    if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
        debugLayer->x = cameraX;
        debugLayer->y = cameraY;
    }
    if (!isShaking) return;
    shakeTimer -= STEP_SIZE;
    if (shakeTimer <= 0) {
        stopShakingScreen();
        return;
    }
    const double r1 = platform::Random::next();
    const double r2 = platform::Random::next();
    const double i = shakeIntensity;
    if (master) {
        master->x = (-i * screenWidth + r1 * i * 2 * screenWidth) * SCALE;
        master->y = (-i * screenHeight + r2 * i * 2 * screenHeight) * SCALE;
    }
}

void Engine::draw() {
    // What drawing listeners drew last frame is gone.
    for (const std::shared_ptr<Layer>& layer : interactiveLayers) {
        layer->overlay->graphics.clear();
        layer->bitmapOverlay->graphics.clear();
    }
    drawActors();
    // Tile layers keep last frame's drawing unless their camera cell or a tile changed.
    for (const std::shared_ptr<Layer>& layer : interactiveLayers) {
        if (!layer->cameraMoved && !tileUpdated) continue;
        if (layer->tiles)
            layer->tiles->draw(truncToInt(layer->scrollFactorX * cameraX),
                               truncToInt(layer->scrollFactorY * cameraY));
        layer->cameraMoved = false;
    }
    tileUpdated = false;

    if (g && transitionLayer && transitionBitmapLayer) {
        g->graphics = &transitionLayer->graphics;
        g->canvas = transitionBitmapLayer.get();
        g->drawActor = false;
        g->actor = nullptr;
        g->x = g->y = 0;
        g->graphics->clear();
        g->canvas->graphics.clear();
        g->resetGraphicsSettings();
        invokeListeners(whenDrawingListeners, *g, 0, 0);
    }

    // At most one transition draws, the leaving one first.
    if (leave && leave->isActive())
        leave->draw(nullptr);
    else if (enter && enter->isActive())
        enter->draw(nullptr);
    captureFrame();
}

}  // namespace zentrel
