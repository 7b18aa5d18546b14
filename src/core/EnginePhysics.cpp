// The engine's side of the physics world: made at scene load, its screen rectangle moved with
// the camera, and stepped in its place in the fixed step.

#include <cmath>

#include "actors/physics/B2DebugDraw.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "models/Scene.h"
#include "platform/Sprite.h"

namespace zentrel {

// Safe to call again for a new scene: the old world is dropped and a fresh one built, with zero
// gravity if there is no scene.
void Engine::initPhysics() {
    const Vec2 gravity = scene ? Vec2{scene->gravityX, scene->gravityY} : Vec2{};
    // This raw pointer does not own the drawer, which was moved into the old world, so it is
    // cleared before that world goes.
    debugDrawer = nullptr;
    world.reset();
    world = std::make_unique<PhysicsWorld>(gravity, false);
    PhysicsWorld::continuousPhysics = false;
    world->setWarmStarting(true);
    world->setScreenBounds({{0, 0}, {screenWidth / physicsScale, screenHeight / physicsScale}});
    auto drawer = std::make_unique<B2DebugDraw>();
    drawer->setSprite(debugLayer.get());
    drawer->setLineThickness(3.0);
    drawer->setDrawScale(10 * SCALE);
    drawer->setFillAlpha(0);
    drawer->setFlags(B2DebugDraw::e_shapeBit | B2DebugDraw::e_jointBit);
    // Taken before the move below, which leaves the local pointer empty.
    debugDrawer = drawer.get();
    world->setDebugDraw(std::move(drawer));
}

void Engine::updatePhysicsBounds() {
    if (!world) return;
    // The integer sums first, then taken as Float.
    AABB& box = world->getScreenBounds();
    // With cameraX -640, SCALE 2, paddingLeft 20 and physicsScale 10, the left edge is (320 - 20)
    // / 10 = 30.
    box.lower.x = (std::abs(cameraX / SCALE) - paddingLeft) / physicsScale;
    box.lower.y = (std::abs(cameraY / SCALE) - paddingTop) / physicsScale;
    // Adds paddingLeft back because the left edge was moved out by it.
    box.upper.x = box.lower.x + static_cast<double>(screenWidth + paddingRight + paddingLeft) / physicsScale;
    box.upper.y = box.lower.y + static_cast<double>(screenHeight + paddingBottom + paddingTop) / physicsScale;
}

void Engine::stepPhysics() {
    if (!world) return;
    world->step(0.01, 3, 3);
    // Forces last one step, so a lasting push must be applied again before each.
    world->clearForces();
    if (DEBUG_DRAW) world->drawDebugData();
}

// Without a world the request is dropped, not remembered for the next initPhysics.
void Engine::enableGlobalSleeping() {
    if (world) world->setAllowSleeping(true);
}

void Engine::disableGlobalSleeping() {
    if (world) world->setAllowSleeping(false);
}

void Engine::clearDebugDrawing() {
    if (debugDrawer && debugDrawer->getSprite()) debugDrawer->getSprite()->graphics.clear();
}

}  // namespace zentrel
