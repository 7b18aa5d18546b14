// The view: where the camera puts the scene and the screen shake that jolts it.

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Engine.h"
#include "platform/Sprite.h"

namespace zentrel {

namespace {

// Uniform in [0, 1); the shake needs nothing better and must not cost a system call per step.
double random01() {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

}  // namespace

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

void Engine::shakeScreen(double intensity, double duration) {
    const double ms = MS_PER_SEC * duration;
    // Toward zero; a NaN or an absurd duration shakes not at all rather than overflowing.
    shakeTimer = std::isfinite(ms) && std::abs(ms) < 2147483647.0 ? static_cast<int>(ms) : 0;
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

void Engine::updateView() {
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
    const double r1 = random01();
    const double r2 = random01();
    const double i = shakeIntensity;
    if (master) {
        master->x = (-i * screenWidth + r1 * i * 2 * screenWidth) * SCALE;
        master->y = (-i * screenHeight + r2 * i * 2 * screenHeight) * SCALE;
    }
}

}  // namespace zentrel
