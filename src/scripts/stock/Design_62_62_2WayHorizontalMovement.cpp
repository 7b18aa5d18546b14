/*
 * Turns the held controls or a pending move event into a sideways velocity in each step, then
 * picks the animation from the velocity the actor ends up with.
 */
#include "scripts/stock/Design_62_62_2WayHorizontalMovement.h"

namespace scripts {

using M = MovementData;

void Design_62_62_2WayHorizontalMovement::init() {
    if (!actor) return;
    start("2 Way Horizontal Movement",
          {{"Left Animation", _LeftAnimation},
           {"Left Animation (Idle)", _LeftAnimationIdle},
           {"Right Animation", _RightAnimation},
           {"Right Animation (Idle)", _RightAnimationIdle}},
          [this] { step(); });
}

void Design_62_62_2WayHorizontalMovement::step() {
    zentrel::Actor* a = actor;
    if (_UseControls) setNumber(_MoveX, "_MoveX", keys());
    // Set in every step: with no move, nothing else keeps the actor going sideways.
    a->setXVelocity(_Speed * _MoveX);
    holdLine();
    stopTurning();
    // Cleared only after stopTurning(), which tests it; this is what limits a move event to one
    // step.
    setNumber(_MoveX, "_MoveX", 0);
    if (!_UseAnimations) return;
    const double vx = a->getXVelocity();
    if (vx == 0) {
        // At rest, the walk animation still showing tells which side to idle on.
        if (M::shows(a, _LeftAnimation))
            M::show(a, _LeftAnimationIdle);
        else if (M::shows(a, _RightAnimation))
            M::show(a, _RightAnimationIdle);
    } else {
        M::show(a, vx < 0 ? _LeftAnimation : _RightAnimation);
    }
}

}  // namespace scripts
