#include "scripts/boulders/Design_83_83_CannotExitScene.h"

#include "behavior/TimedTask.h"
#include "scripts/boulders/BoulderPossession.h"
#include "scripts/levels/LevelFlow.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

void Design_83_83_CannotExitScene::init() {
    if (!actor) return;
    // An actor out of sight must still be held at the edges and noticed falling out.
    actor->makeAlwaysSimulate(true);
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_83_83_CannotExitScene::step() {
    zentrel::Actor* a = actor;
    const double sceneWidth = getSceneWidth(), sceneHeight = getSceneHeight();
    if (a->getX(true) < 0) {
        a->setX(0, true, true);
        a->setXVelocity(0);
    }
    if (a->getY(true) < 0) {
        a->setY(0, true, true);
        a->setYVelocity(0);
    }
    if (a->getX(true) + a->getWidth() > sceneWidth) {
        a->setX(sceneWidth - a->getWidth(), true, true);
        a->setXVelocity(0);
    }
    const bool below = a->getY(true) + a->getHeight() > sceneHeight;
    // The grant and the removal come once a fall: asked again in every step below the edge, the
    // grant filled the log with one line a step.
    if (below && !fallingOut) {
        zentrel::SteamWrap::setAchievement("ACH_3");
        runLater(
            1000,
            [a](zentrel::TimedTask&) {
                // The boulder holding the monster, or taking it in, fell out: the level starts
                // again. Any other falls out alone, whatever boulder holds the monster.
                if (BoulderPossession::holdsVorrim(a))
                    LevelFlow::startAgain("a boulder holding the Vorrim fell out of the cave",
                                          createCircleOut(1.0, 0), createCircleIn(1.0, 0));
                recycleActor(a);
            },
            a);
    }
    fallingOut = below;
}

}  // namespace scripts
