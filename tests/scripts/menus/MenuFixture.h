#pragma once
// The game fixture for the pause menus: the menu of a level (scene 24) or of the hub (scene 53)
// opened with its key, its buttons found by type, the pointer moved over them and pressed as the
// stage delivers it, and what the scene drew in a frame.

#include <string>
#include <vector>

#include "../levels/LevelFlowFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "scripts/ActorTypes.h"

namespace menus {

using gamerules::LEVEL1;
using scripts::scenes::HUB;
constexpr int RESUME = 149, SAVE_QUIT = 151, TO_HUB = 153, BACKDROP = 155, FULL_SCREEN = 157, MUSIC = 159,
              SOUND = 161, ELEMENT = 163;

struct Placed {
    int type;
    double x, y;
};
// The menus' actors in the order they are made.
const std::vector<Placed> LEVEL_MENU = {{155, 0, 0},     {149, 100, 100}, {153, 100, 140}, {157, 100, 220},
                                        {163, 580, 320}, {151, 100, 180}, {159, 100, 280}, {161, 100, 320}};
const std::vector<Placed> HUB_MENU = {{155, 0, 0},     {149, 100, 100}, {157, 100, 180}, {163, 580, 320},
                                      {151, 100, 140}, {159, 100, 230}, {161, 100, 270}};

class MenuFixture : public gamerules::LevelFlowFixture {
protected:
    // The engine's pause outlives the engine: a menu left open must not pause the next test's.
    void TearDown() override {
        LevelFlowFixture::TearDown();
        zentrel::Engine::paused = false;
    }
    // Enters the scene from the plain one with a first start's "level status".
    void enterWithStatus(int sceneID) {
        enter(gamerules::kPlainScene);
        status();
        go(sceneID);
    }
    // The behaviour that owns the menu in the scene: the referee of a level, or the hub's.
    static const char* menuOwner(int sceneID) { return sceneID == HUB ? "main menu area" : "reset and new"; }
    bool menuOpen(int sceneID) {
        return zentrel::Script::getValueForScene(menuOwner(sceneID), "_pausemenu").asBool();
    }
    void toggleMenu() { tap(KEY_ESC); }

    size_t menuActors() {
        size_t n = 0;
        for (int t : {RESUME, SAVE_QUIT, TO_HUB, BACKDROP, FULL_SCREEN, MUSIC, SOUND, ELEMENT})
            n += live(t).size();
        return n;
    }
    std::string animationOf(int type) {
        zentrel::Actor* a = only(type);
        return a ? a->getAnimation() : "<none>";
    }
    // Pointer events as the stage delivers them, and the steps after which the actors have seen
    // them: a button's mouse state follows a press or a release in the next step, a move of the
    // pointer in the step after.
    void moveTo(double x, double y) {
        pointer(x, y);
        frames(2);
    }
    void pressAt(double x, double y) {
        press(x, y);
        frame();
    }
    void releaseAt(double x, double y) {
        release(x, y);
        frame();
    }
    void clickAt(double x, double y) {
        moveTo(x, y);
        pressAt(x, y);
        releaseAt(x, y);
    }
    // A point well inside the button's picture.
    static std::pair<double, double> over(const Placed& p) { return {p.x + 40, p.y + 16}; }
    static const Placed& placeOf(const std::vector<Placed>& menu, int type) {
        for (const Placed& p : menu)
            if (p.type == type) return p;
        return menu.front();
    }

    // The glyph quads the scene's drawing listeners drew in the last frame, vertex by vertex.
    std::vector<float> sceneDrawing() const {
        std::vector<float> out;
        if (!engine->transitionLayer) return out;
        for (const auto& batch : engine->transitionLayer->graphics.batches())
            for (const platform::Vertex& v : batch.vertices) out.insert(out.end(), {v.x, v.y, v.u, v.v});
        return out;
    }
};

}  // namespace menus
