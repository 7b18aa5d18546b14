/*
 * Steers an undrawn leader and shares its centre through "x rock" and "y rock". Setup writes that
 * point and marks the place as Ground before the step listener is added. Each step steers only
 * while "player set" is 2, but checks for leaving and for a won level regardless.
 */
#include "scripts/vorrim/Design_2_2_movement.h"

#include <cmath>

#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Steering.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

void Design_2_2_movement::init() {
    if (!actor) return;
    Steering::checkNumbers(*this);
    setGameAttribute("x rock", actor->getXCenter());
    setGameAttribute("y rock", actor->getYCenter());
    Steering::measureScreen(*this);
    VorrimPlace::set(VorrimPlace::Where::Ground);
    // Armed from the start, so the first fast departure roars.
    Steering::write(*this, "_speedup", _speedup, true);
    actor->disableActorDrawing();
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_2_2_movement::step() {
    // The velocities before this step's steering.
    const double vx = actor->getXVelocity(), vy = actor->getYVelocity();
    if (numberOf(getGameAttribute("player set")) == 2.0) steerTowardPointer(vx, vy);
    if (VorrimPlace::passing()) recycleActor(actor);
    // A missing count compares unequal to 0, so it does not end the level.
    if (numberOf(getGameAttribute("deaths")) == 0.0) {
        // The level is won: each visible body falls apart in two pieces, and the monster ends.
        for (zentrel::Actor* body : LiveActors::ofType(types::SKIN)) {
            // Read before the body is recycled; both pieces start at this same corner.
            const double x = body->getX(true), y = body->getY(true);
            createRecycledActor(getActorType(types::GONE_SKIN), x, y, FRONT);
            createRecycledActor(getActorType(types::GONE_SKIN), x, y, FRONT);
            recycleActor(body);
        }
        recycleActor(actor);
    }
}

void Design_2_2_movement::steerTowardPointer(double vx, double vy) {
    zentrel::Actor* a = actor;
    if (vx == 0 && vy == 0) {
        // At rest: re-arm the roar if it still rests 400 ms later.
        runLater(
            400,
            [this, a](zentrel::TimedTask&) {
                if (a->getXVelocity() == 0 && a->getYVelocity() == 0)
                    Steering::write(*this, "_speedup", _speedup, true);
            },
            a);
    }
    // One axis alone must pass 20: (21, 0) roars, (15, 15) does not, though its length is about
    // 21.2. Clearing the flag prevents a repeat until a rest re-arms it.
    if ((std::abs(vx) > 20 || std::abs(vy) > 20) && _speedup) {
        Steering::write(*this, "_speedup", _speedup, false);
        setVolumeForChannel(0.4, 10);
        if (zentrel::Sound* roar = getSound(sounds::PASSAGE)) playSoundOnChannel(roar, 10);
    }
    const double cx = a->getXCenter(), cy = a->getYCenter();
    setGameAttribute("x rock", cx);
    setGameAttribute("y rock", cy);
    Steering::write(*this, "_mousex", _mousex, getMouseX() - cx);
    Steering::write(*this, "_mousey", _mousey, getMouseY() - cy);
    Steering::write(*this, "_angle", _angle, std::atan2(_mousey, _mousex) * Steering::DEGREES);
    Steering::aim(*this, getScreenX() + getMouseX() - cx, getScreenY() + getMouseY() - cy);
    // The point is already published here, so the bodies keep a current target during a hold. A
    // hold also counts as rest and can re-arm the roar.
    if (isMouseDown())
        a->setVelocity(0, 0);
    else
        Steering::steer(*this);
}

void Design_2_2_movement::_customEvent_released() {
    if (actor) actor->setAnimation("rage");
}

// Extends the base shape's table with the event's string name; built once, on the first call.
const platform::MemberTable& Design_2_2_movement::members() {
    static const platform::MemberTable table(
        shape::Design_2_2_movement::members(),
        {platform::operation<&Design_2_2_movement::_customEvent_released>("_customEvent_released")});
    return table;
}

}  // namespace scripts
