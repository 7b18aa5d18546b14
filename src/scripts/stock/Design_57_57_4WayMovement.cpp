/*
 * Moves an actor along one axis at a time and shows the animation of its direction. The controls
 * or the move events fill _MoveX and _MoveY, and each step turns them into velocities, clears them
 * and then animates from the velocity. When both axes are asked for, _DiagonalStop halts the actor
 * or _PreferX picks the axis.
 */
#include "scripts/stock/Design_57_57_4WayMovement.h"

#include "scripts/stock/MovementData.h"

namespace scripts {

using M = MovementData;

void Design_57_57_4WayMovement::init() {
    if (!actor) return;
    const std::string who = M::who("4 Way Movement", actor);
    // The checks run once, at start, and only for features switched on by then.
    if (_UseControls)
        M::checkControls(who, {{"Up Control", _UpControl},
                               {"Down Control", _DownControl},
                               {"Left Control", _LeftControl},
                               {"Right Control", _RightControl}});
    if (_UseAnimations)
        M::checkAnimations(actor, who,
                           {{"Up Animation", _UpAnimation},
                            {"Up Animation (Idle)", _UpAnimationIdle},
                            {"Down Animation", _DownAnimation},
                            {"Down Animation (Idle)", _DownAnimationIdle},
                            {"Left Animation", _LeftAnimation},
                            {"Left Animation (Idle)", _LeftAnimationIdle},
                            {"Right Animation", _RightAnimation},
                            {"Right Animation (Idle)", _RightAnimationIdle}});
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_57_57_4WayMovement::step() {
    zentrel::Actor* a = actor;
    if (_UseControls) {
        // Equal readings of opposite controls cancel to 0. With the controls on, this overwrites
        // whatever a move event stored since the last step.
        setNumber(_MoveX, "_MoveX", M::key(_RightControl) - M::key(_LeftControl));
        setNumber(_MoveY, "_MoveY", M::key(_DownControl) - M::key(_UpControl));
    }
    if (_DiagonalStop && _MoveX != 0 && _MoveY != 0) {
        a->setXVelocity(0);
        a->setYVelocity(0);
    } else {
        // At most one of the two velocities is nonzero. With right held alone _PreferX is false,
        // so adding up gives (1, -1): x gets 0 and y gets -_Speed, and the actor turns upward.
        a->setXVelocity(_MoveX != 0 && (_MoveY == 0 || _PreferX) ? _Speed * _MoveX : 0);
        a->setYVelocity(_MoveY != 0 && (_MoveX == 0 || !_PreferX) ? _Speed * _MoveY : 0);
    }
    if (_StopTurning && (_MoveX != 0 || _MoveY != 0)) a->setAngularVelocity(0);
    // The axis held alone is remembered, so that a second axis added to it takes over.
    if (_MoveX != 0 && _MoveY == 0)
        setFlag(_PreferX, "_PreferX", false);
    else if (_MoveY != 0 && _MoveX == 0)
        setFlag(_PreferX, "_PreferX", true);
    // Without this a single move event would keep the actor moving; now it lasts one step.
    setNumber(_MoveX, "_MoveX", 0);
    setNumber(_MoveY, "_MoveY", 0);
    if (_UseAnimations) animate();
}

void Design_57_57_4WayMovement::animate() {
    zentrel::Actor* a = actor;
    const double vx = a->getXVelocity(), vy = a->getYVelocity();
    // At rest a walking picture gives way to the idle one of the same side, so the actor keeps its
    // facing. Any other animation is left as it is.
    if (vx == 0 && vy == 0) {
        if (M::shows(a, _UpAnimation))
            M::show(a, _UpAnimationIdle);
        else if (M::shows(a, _DownAnimation))
            M::show(a, _DownAnimationIdle);
        else if (M::shows(a, _LeftAnimation))
            M::show(a, _LeftAnimationIdle);
        else if (M::shows(a, _RightAnimation))
            M::show(a, _RightAnimationIdle);
    } else if (vy < 0) {
        M::show(a, _UpAnimation);
    } else if (vy > 0) {
        M::show(a, _DownAnimation);
    } else if (vx < 0) {
        M::show(a, _LeftAnimation);
    } else {
        M::show(a, _RightAnimation);
    }
}

// Only the direction is stored; the velocity changes at the next step. Up is negative because y
// grows downward.
void Design_57_57_4WayMovement::_customEvent_MoveUp() {
    setNumber(_MoveY, "_MoveY", -1);
}

void Design_57_57_4WayMovement::_customEvent_MoveDown() {
    setNumber(_MoveY, "_MoveY", 1);
}

void Design_57_57_4WayMovement::_customEvent_MoveLeft() {
    setNumber(_MoveX, "_MoveX", -1);
}

void Design_57_57_4WayMovement::_customEvent_MoveRight() {
    setNumber(_MoveX, "_MoveX", 1);
}

const platform::MemberTable& Design_57_57_4WayMovement::members() {
    using Self = Design_57_57_4WayMovement;
    // Built on the first call and kept; it extends the shape's own members with the four move
    // events.
    static const platform::MemberTable table(
        shape::Design_57_57_4WayMovement::members(),
        {platform::operation<&Self::_customEvent_MoveUp>("_customEvent_MoveUp"),
         platform::operation<&Self::_customEvent_MoveDown>("_customEvent_MoveDown"),
         platform::operation<&Self::_customEvent_MoveLeft>("_customEvent_MoveLeft"),
         platform::operation<&Self::_customEvent_MoveRight>("_customEvent_MoveRight")});
    return table;
}

}  // namespace scripts
