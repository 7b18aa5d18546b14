#include "scripts/effects/ActorEvents_76.h"

#include <algorithm>

#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

namespace {

// The mouse's place held to the screen's pixels: outside the game's picture (the bars beside a
// scaled full screen, a drag past the window's edge) the arrow's point waits at the nearest edge.
double onScreen(double at, int side) {
    return std::clamp(at, 0.0, static_cast<double>(side - 1));
}

}  // namespace

void ActorEvents_76::init() {
    hideCursor();
    actor->bringToFront();
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void ActorEvents_76::step() {
    actor->setX(onScreen(getMouseX(), getScreenWidth()));
    actor->setY(onScreen(getMouseY(), getScreenHeight()));
    if (isMouseReleased()) {
        // Actors made by the click may have covered it; once more when they have settled.
        actor->bringToFront();
        zentrel::Actor* self = actor;
        runLater(
            100, [self](zentrel::TimedTask&) { self->bringToFront(); }, self);
        showOnEveryCursor("arrow point");
    }
    // After the release: a press and a release in one step leave the placing arrow.
    if (isMousePressed()) showOnEveryCursor("arrow place");
}

void ActorEvents_76::showOnEveryCursor(const std::string& animation) {
    for (zentrel::Actor* cursor : LiveActors::ofType(types::CURSOR))
        if (cursor->getAnimation() != "arrow teleport") cursor->setAnimation(animation);
}

}  // namespace scripts
