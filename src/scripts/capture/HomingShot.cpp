#include "scripts/capture/HomingShot.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/utils/Utils.h"
#include "scripts/ScriptShapes.h"
#include "scripts/capture/Capture.h"
#include "scripts/intruders/IntruderDeaths.h"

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
    // Once the Vorrim is caught the shot flies straight on.
    if (!D::flag("captured")) aimAt(D::number("skin x"), D::number("skin y") - kind.aimAbove);
    head(kind.steerSpeed);
}

// Every touch of the skin or the ground bursts the shot again; only the skin's captures, unless
// the Vorrim is caught already.
template <class Shape>
void HomingShot<Shape>::touched(Collision& c) {
    if (Capture::bySkin(c)) {
        if (Capture::captureSkin(c.otherActor)) this->setGameAttribute("captured", true);
        burst();
    }
    if (Capture::byGround(c)) burst();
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
