#include "scripts/capture/HomingShot.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/utils/Utils.h"
#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Collision;
using D = IntruderDeaths;

template <class Shape>
void HomingShot<Shape>::init() {
    zentrel::Actor* self = this->actor;
    if (!self) return;
    D::sound(SOUND);
    if (kind.roundsY) self->setY(std::floor(self->getY(false) + 0.5));
    setMove(true);
    // A missing skin position counts as the scene's origin.
    const double skinX = D::number("skin x"), skinY = D::number("skin y");
    aimAt(skinX, skinY);
    this->removeAfter(LIFETIME);
    // It leaves from where it was fired, never from the skin: a shot is seen in flight before it
    // catches.
    if (kind.launchSpeed > 0) head(kind.launchSpeed);
    lastOpen = {self->getXCenter(), self->getYCenter()};
    this->addWhenUpdatedListener(nullptr, this->guarded([this](double, auto&) { step(); }));
    this->addCollisionListener(self, this->guarded([this](Collision& c, auto&) { touched(c); }));
}

template <class Shape>
void HomingShot<Shape>::setMove(bool value) {
    this->_move = value;
    this->propertyChanged("_move", this->_move);
}

template <class Shape>
void HomingShot<Shape>::aimAt(double x, double y) {
    this->_DistanceX = this->asNumber(x - this->actor->getXCenter());
    this->propertyChanged("_DistanceX", this->_DistanceX);
    this->_DistanceY = this->asNumber(y - this->actor->getYCenter());
    this->propertyChanged("_DistanceY", this->_DistanceY);
}

template <class Shape>
void HomingShot<Shape>::head(double speed) {
    // Through degrees and back with the engine's own factors.
    const double degrees = std::atan2(this->_DistanceY, this->_DistanceX) * zentrel::Utils::DEG;
    this->actor->setAngle(degrees * zentrel::Utils::RAD);
    this->actor->setVelocity(degrees, speed);
}

template <class Shape>
void HomingShot<Shape>::step() {
    if (!this->_move) return;
    if (stopAtRock()) return;
    lastOpen = {this->actor->getXCenter(), this->actor->getYCenter()};
    // Once the Vorrim is caught the shot flies straight on.
    if (!D::flag("captured")) aimAt(D::number("skin x"), D::number("skin y") - kind.aimAbove);
    head(kind.steerSpeed);
}

// Every touch of the skin or the ground bursts the shot again; only the skin's captures, unless
// the Vorrim is caught already. The physics may have let it into the rock: it stops at the face.
template <class Shape>
void HomingShot<Shape>::touched(Collision& c) {
    if (stopAtRock()) return;
    // A touch found where it was before it was put back at the face is none.
    zentrel::Actor* self = this->actor;
    if (Capture::bySkin(c) &&
        Capture::shotOnSkin(c.otherActor, self, self->getXCenter(), self->getYCenter())) {
        catchSkin(c.otherActor);
        burst();
    }
    if (Capture::byGround(c)) burst();
}

template <class Shape>
bool HomingShot<Shape>::stopAtRock() {
    zentrel::Actor* self = this->actor;
    const auto met = D::rockOnTheWay(lastOpen.x, lastOpen.y, self->getXCenter(), self->getYCenter());
    if (!met) return false;
    self->setX(met->x - (self->getXCenter() - self->getX(false)));
    self->setY(met->y - (self->getYCenter() - self->getY(false)));
    lastOpen = *met;
    for (zentrel::Actor* skin : LiveActors::ofType(types::SKIN))
        if (Capture::shotOnSkin(skin, self, met->x, met->y)) {
            catchSkin(skin);
            break;
        }
    burst();
    return true;
}

template <class Shape>
void HomingShot<Shape>::catchSkin(zentrel::Actor* skin) {
    if (Capture::captureSkin(skin)) this->setGameAttribute("captured", true);
}

template <class Shape>
void HomingShot<Shape>::burst() {
    setMove(false);
    this->actor->setAnimation("boom");
    this->actor->setVelocity(0, 0);
    this->removeAfter(BURST_TIME);
}

template class HomingShot<shape::ActorEvents_167>;
template class HomingShot<shape::ActorEvents_139>;

}  // namespace scripts
