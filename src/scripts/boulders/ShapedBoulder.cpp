// The tall and the long boulder's possession: the entering click, the drive at three speeds and
// the way out through the ends.

#include "scripts/boulders/ShapedBoulder.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/TimedTask.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/boulders/BoulderPossession.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/vorrim/Design_61_61.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::TimedTask;

namespace {

using B = BoulderPossession;

}  // namespace

template <class Shape>
void ShapedBoulder<Shape>::init() {
    checkAnimations();
    this->setFlag(this->_nope, "_nope", false);
    this->setNumber(this->_attached, "_attached", 1);
    this->setNumber(this->_startfollow, "_startfollow", 0);
    const double w = this->getScreenWidth(), h = this->getScreenHeight();
    this->setNumber(this->_ScreenDiagonal, "_ScreenDiagonal", std::sqrt(w * w + h * h));

    this->addMouseOverActorListener(this->actor,
                                    this->guarded([this](int state, auto&) { enteringClick(state); }));
    this->addWhenUpdatedListener(nullptr, this->guarded([this](double, auto&) {
        driveStep();
        footing.tip(this->actor);
    }));
    this->addCollisionListener(this->actor, this->guarded([this](Collision& c, auto&) {
        footing.note(c);
        B::pushBack(this->actor, c, [this](bool nope) { this->setFlag(this->_nope, "_nope", nope); });
    }));
}

template <class Shape>
void ShapedBoulder<Shape>::checkAnimations() {
    for (const std::string* name : {&form().freeAnimation, &form().possessedAnimation})
        if (!this->actor->animationMap.find(*name))
            platform::trace(IntruderDeaths::who(form().kind, this->actor) +
                            ": its sprite has no animation \"" + *name +
                            "\"; the boulder keeps its picture instead.");
}

template <class Shape>
void ShapedBoulder<Shape>::becomeFree() {
    B::markInside(this->actor, false);
    this->actor->setAnimation(form().freeAnimation);
    this->setNumber(this->_attached, "_attached", 1);
    this->setNumber(this->_startfollow, "_startfollow", 0);
}

template <class Shape>
void ShapedBoulder<Shape>::endDrive() {
    // On the frictionless ground nothing would ever take the drive's last speed away from a
    // boulder the monster is no longer in, nor the speed a slide off an edge gives back.
    this->actor->setXVelocity(0);
    footing.stop();
}

template <class Shape>
void ShapedBoulder<Shape>::enteringClick(int mouseState) {
    if (mouseState != 5 || this->_attached != 1) return;
    // The distances of the last drive step, widened by the extents of the boulder that holds the
    // monster (none in the ground).
    const Extents plus{IntruderDeaths::number("rock x plus"), IntruderDeaths::number("rock y plus")};
    if (!form().reach.within(this->_DistanceX, this->_DistanceY, plus) || !B::claimReleaseToEnter()) return;
    this->setGameAttribute("release", true);
    B::markPassingIn(this->actor, true);
    VorrimPlace::set(VorrimPlace::Where::Passing);
    this->runLater(
        100, [this](TimedTask&) { takeMonster(); }, this->actor);
}

template <class Shape>
void ShapedBoulder<Shape>::takeMonster() {
    this->setGameAttribute("rock x plus", form().extents.x);
    this->setGameAttribute("rock y plus", form().extents.y);
    VorrimPlace::set(VorrimPlace::Where::Boulder);
    B::markPassingIn(this->actor, false);
    B::markInside(this->actor, true);
    this->actor->setAnimation(form().possessedAnimation);
    this->setNumber(this->_attached, "_attached", 0);
    this->setGameAttribute("release", false);
    this->setNumber(this->_startfollow, "_startfollow", 1);
}

template <class Shape>
double ShapedBoulder<Shape>::driveSpeed(double offset) {
    // Still within 6 pixels of the pointer, slow up to 60, fast beyond.
    if (offset > 6) return offset > 60 ? 10 : 5;
    if (offset < -6) return offset < -60 ? -10 : -5;
    return 0;
}

template <class Shape>
void ShapedBoulder<Shape>::driveStep() {
    B::noteButton();
    Actor* a = this->actor;
    const double cx = a->getXCenter(), cy = a->getYCenter();
    const double mx = this->getMouseX(), my = this->getMouseY();
    this->setNumber(this->_distancex, "_distancex", mx - cx);
    this->setNumber(this->_distancey, "_distancey", my - cy);
    this->setNumber(this->_DistanceX, "_DistanceX", IntruderDeaths::number("x rock") - cx);
    this->setNumber(this->_DistanceY, "_DistanceY", IntruderDeaths::number("y rock") - cy);
    if (this->isSet(this->getGameAttribute("release"))) {
        // Passed on into another boulder: the drive ends as when the monster leaves.
        if (this->_startfollow == 1) endDrive();
        becomeFree();
    }
    if (this->_startfollow != 1) return;

    this->setGameAttribute("x rock", cx);
    this->setGameAttribute("y rock", cy);
    this->setNumber(this->_mousex, "_mousex", mx - cx);
    if (!this->_nope && this->isSet(this->getGameAttribute("can move")))
        a->setXVelocity(driveSpeed(this->_mousex));
    leaveOnRelease(mx, my);
}

template <class Shape>
void ShapedBoulder<Shape>::leaveOnRelease(double mx, double my) {
    if (!VorrimPlace::inBoulder() || !this->isMouseReleased() || !B::groundAt(mx, my)) return;
    std::optional<std::pair<double, double>> out;
    if (throughAnEnd() && B::outPastASide(this->actor, mx, my))
        out = {mx, my};
    else
        out = B::wayOut(this->actor, mx, my, form().extents.x, form().extents.y);
    if (out && B::claimReleaseToLeave(this->actor, footing)) leave(out->first, out->second);
}

template <class Shape>
bool ShapedBoulder<Shape>::throughAnEnd() const {
    return form().reach.within(this->_distancex, this->_distancey);
}

template <class Shape>
void ShapedBoulder<Shape>::leave(double mx, double my) {
    becomeFree();
    endDrive();
    this->setGameAttribute("rock x plus", 0);
    this->setGameAttribute("rock y plus", 0);
    VorrimPlace::set(VorrimPlace::Where::Ground);
    // The leading actor on the corner of the tile nearest the pointer less half a cell, which on
    // the ground's grid is the corner of the tile under the pointer; the bodies on that point
    // itself. A tile was found under the pointer, so the tile sizes are not 0.
    const double tw = this->getTileWidth(), th = this->getTileHeight();
    const double cellX = (mx - 16) / tw, cellY = (my - 16) / th;
    this->createRecycledActor(this->getActorType(types::VORRIM), std::floor(cellX + 0.5) * tw,
                              std::floor(cellY + 0.5) * th, Shape::FRONT);
    for (double speed : BODY_SPEEDS) {
        this->createRecycledActor(this->getActorType(types::SKIN), cellX * tw, cellY * th, Shape::FRONT);
        if (Actor* body = this->getLastCreatedActor()) body->setValue(Design_61_61::NAME, "_Speed", speed);
    }
}

template class ShapedBoulder<shape::Design_93_93_attachtall>;
template class ShapedBoulder<shape::Design_77_77_attachlong>;

}  // namespace scripts
