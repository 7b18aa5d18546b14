/*
 * Drives an actor sideways and picks its walking, idle or turning animation from its velocity.
 * Each step sets the velocity first and animates last, because animate() reads the velocity that
 * the step left. Beside the steps, a periodic task draws a random number and may send the actor a
 * move event.
 */
#include "scripts/stock/Design_17_17_2WayHorizontalMovementWithTurn.h"

#include "behavior/TimedTask.h"

namespace scripts {

using M = MovementData;

void Design_17_17_2WayHorizontalMovementWithTurn::init() {
    if (!actor) return;
    start(NAME,
          {{"Left Animation", _LeftAnimation},
           {"Left Animation (Idle)", _LeftAnimationIdle},
           {"Left Animation (Turn)", _LeftAnimationTurn},
           {"Right Animation", _RightAnimation},
           {"Right Animation (Idle)", _RightAnimationIdle},
           {"Right Animation (Turn)", _RightAnimationTurn}},
          [this] { step(); });
    runPeriodically(RANDOMIZER_MS, guarded([this](zentrel::TimedTask&) { randomize(); }), actor);
}

void Design_17_17_2WayHorizontalMovementWithTurn::step() {
    if (_UseControls) {
        setNumber(_MoveX, "_MoveX", keys());
        actor->setXVelocity(_Speed * _MoveX);
        // Cleared once used, so a direction lasts for one step and has to be given again.
        setNumber(_MoveX, "_MoveX", 0);
    }
    holdLine();
    stopTurning();
    if (_UseAnimations) animate();
}

// The turn animations are named after the side the actor faces as the turn begins; once one has
// played, the actor faces the other side.
void Design_17_17_2WayHorizontalMovementWithTurn::animate() {
    zentrel::Actor* a = actor;
    const double vx = a->getXVelocity();
    const bool turning = M::shows(a, _LeftAnimationTurn) || M::shows(a, _RightAnimationTurn);
    // A turn that is still playing is never interrupted, even if the direction changes meanwhile.
    if (turning && a->isAnimationPlaying()) {
        if (_PreventMovementWhileTurning) a->setXVelocity(0);
    } else if (vx < 0) {
        // These three pictures mean the actor faces right. With vx = -5 and the right animation
        // showing, the right turn starts; when it has played out, no test here matches and the
        // left animation follows.
        if (M::shows(a, _RightAnimation) || M::shows(a, _RightAnimationIdle) ||
            M::shows(a, _LeftAnimationTurn)) {
            M::show(a, _RightAnimationTurn);
            if (_PreventMovementWhileTurning) a->setXVelocity(0);
        } else {
            M::show(a, _LeftAnimation);
        }
    } else if (vx > 0) {
        if (M::shows(a, _LeftAnimation) || M::shows(a, _LeftAnimationIdle) ||
            M::shows(a, _RightAnimationTurn)) {
            M::show(a, _LeftAnimationTurn);
            if (_PreventMovementWhileTurning) a->setXVelocity(0);
        } else {
            M::show(a, _RightAnimation);
        }
    } else if (!M::shows(a, _LeftAnimationIdle) && !M::shows(a, _RightAnimationIdle)) {
        // At rest, a finished right turn ends in the left idle picture, since the actor now faces
        // left.
        if (M::shows(a, _LeftAnimation) || M::shows(a, _RightAnimationTurn))
            M::show(a, _LeftAnimationIdle);
        else if (M::shows(a, _RightAnimation) || M::shows(a, _LeftAnimationTurn))
            M::show(a, _RightAnimationIdle);
    }
}

void Design_17_17_2WayHorizontalMovementWithTurn::randomize() {
    // A 1 asks for a move right and a 5 for a move left; other draws send nothing.
    setNumber(_randomizer, "_randomizer", randomInt(1, 5));
    if (_randomizer == 1)
        actor->say(NAME, "_customEvent_MoveRight", {});
    else if (_randomizer == 5)
        actor->say(NAME, "_customEvent_MoveLeft", {});
}

}  // namespace scripts
