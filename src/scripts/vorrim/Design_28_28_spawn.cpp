#include "scripts/vorrim/Design_28_28_spawn.h"

#include <cmath>
#include <utility>

#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/effects/Darkness.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"

namespace scripts {

void Design_28_28_spawn::init() {
    // The run's game attributes, "player set" 0 among them, start with the level (LevelFlow).
    createRecycledActor(getActorType(types::OVERLAY), 0, 0, FRONT);
    for (zentrel::Actor* overlay : LiveActors::ofType(types::OVERLAY)) overlay->alpha = 0.7;
    addMouseReleasedListener(guarded([this](auto&) { released(); }));
}

void Design_28_28_spawn::released() {
    // Once per level: "player set" leaves 0 with the first spawn (a missing value never is 0).
    if (numberOf(getGameAttribute("player set")) != 0.0) return;
    const double mx = getMouseX(), my = getMouseY();
    const int tw = getTileWidth(), th = getTileHeight();
    if (tw <= 0 || th <= 0) return;  // a scene without tiles has no ground to spawn in
    // The pointer's screen position serves as the scene position: levels do not scroll.
    if (!tileExistsAt(std::trunc(my / th), std::trunc(mx / tw), 1, "tile") || !takeMouseRelease()) return;

    setGameAttribute("spawned", true);
    runLater(
        900, [](zentrel::TimedTask&) { setGameAttribute("player set", 2); }, nullptr);
    if (isSet(getGameAttribute("sound on")))
        if (zentrel::Sound* roar = getSound(sounds::ROAR)) playSound(roar);
    startShakingScreen(0.007, 0.7);
    setGameAttribute("player set", 1);
    spawnActors(mx, my);
    flashDarkness(mx, my);
    for (zentrel::Actor* overlay : LiveActors::ofType(types::OVERLAY)) overlay->alpha = 0.5;
    for (zentrel::Actor* cursor : LiveActors::ofType(types::CURSOR)) cursor->setAnimation("arrow point");
    for (zentrel::Actor* soldier : LiveActors::ofType(types::SOLDIER))
        soldier->say("Back and Forth Horizontally soldier", "_customEvent_vorrim", {});
}

void Design_28_28_spawn::spawnActors(double mx, double my) {
    // The leader sits on the clicked tile's top-left corner (32-pixel grid, halves rounded up).
    const double col = std::floor((mx - 16) / getTileWidth() + 0.5);
    const double row = std::floor((my - 16) / getTileHeight() + 0.5);
    createRecycledActor(getActorType(types::VORRIM), col * 32, row * 32, FRONT);
    // The visible bodies start at the pointer and close in on the leader at their own speeds.
    static constexpr std::pair<int, double> bodies[] = {
        {types::SKIN, 330}, {types::HIDDEN_SKIN, 300}, {types::HIDDEN_SKIN, 260}};
    for (const auto& [type, speed] : bodies) {
        zentrel::Actor* body = createRecycledActor(getActorType(type), mx, my, FRONT);
        if (body) body->setValue(Design_61_61::NAME, "_Speed", speed);
    }
    createRecycledActor(getActorType(types::SPAWN), mx - 32, my - 32, FRONT);
}

void Design_28_28_spawn::flashDarkness(double mx, double my) {
    // The Vorrim rises in the light round the pointer.
    Darkness::showAround(*this, mx, my);
    runLater(
        300, [shown = _BaseInstance](zentrel::TimedTask&) { removeImage(shown); }, nullptr);
}

}  // namespace scripts
