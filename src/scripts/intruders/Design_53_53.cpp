#include "scripts/intruders/Design_53_53.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "graphics/G.h"
#include "scripts/intruders/AnimationNames.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using zentrel::Collision;
using D = IntruderDeaths;

namespace {

// The whole part of a value the debugger gives; 0 for none or for no number.
int wholeOf(const platform::Value& v) {
    const double n = zentrel::Script::asNumber(v);
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, -2147483648.0, 2147483647.0)) : 0;
}

}  // namespace

void Design_53_53::checkData() {
    const std::string who = D::who("Patrolling", actor);
    D::numbersOrDefaults(*this, who,
                         {{&_Speed, "_Speed", "Speed", 10},
                          {&_DistanceLeft, "_DistanceLeft", "Distance Left", 100},
                          {&_DistanceRight, "_DistanceRight", "Distance Right", 100},
                          {&_InitialDirection, "_InitialDirection", "Initial Direction", 0}});
    AnimationNames::check(actor, who,
                          {{"right ani", _rightani}, {"left ani", _leftani}, {"initial", _initial}});
}

void Design_53_53::init() {
    if (!actor) return;
    checkData();
    // The stretch is walked also out of sight.
    actor->makeAlwaysSimulate(true);
    setNumber(_Start, "_Start", actor->getXCenter() - _DistanceLeft);
    setNumber(_End, "_End", actor->getXCenter() + _DistanceRight);
    footing.take();
    stillness.reset();
    actor->setXVelocity(_InitialDirection * _Speed);
    actor->setAnimation(_initial);
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) {
        footing.note(c);
        sideHit(c);
    }));
    addWhenDrawingListener(nullptr,
                           guarded([this](zentrel::G& g, double, double, auto&) { drawStretch(g); }));
}

void Design_53_53::step() {
    // Only beyond an end: inside the stretch a standing patrol stays standing.
    const double xC = actor->getXCenter();
    if (xC > _End)
        actor->setXVelocity(-_Speed);
    else if (xC < _Start)
        actor->setXVelocity(_Speed);
    showHisWalk();
}

// The walk the way his speed takes him, turned with it at an end of his stretch as at a wall: a
// beat that ends in the open is not walked backwards. Held where he is, he stands facing the way
// he was going.
void Design_53_53::showHisWalk() {
    stillness.note(actor->getXCenter(), footing.stands(actor));
    const double v = actor->getXVelocity();
    if (stillness.held()) {
        const bool right = v > 0 || (v == 0 && (actor->getAnimation() == _rightani ||
                                                actor->getAnimation() == std::string(STANDING) + "right"));
        actor->setAnimation(std::string(STANDING) + (right ? "right" : "left"));
    } else if (v > 0)
        actor->setAnimation(_rightani);
    else if (v < 0)
        actor->setAnimation(_leftani);
}

void Design_53_53::sideHit(Collision& c) {
    if (!_ChangeDirectiononCollision) return;
    if (c.thisFromLeft) {
        actor->setXVelocity(_Speed);
        actor->setAnimation(_rightani);
    }
    // Hit on both sides at once, it walks left.
    if (c.thisFromRight) {
        actor->setXVelocity(-_Speed);
        actor->setAnimation(_leftani);
    }
}

void Design_53_53::drawStretch(zentrel::G& g) {
    if (!sceneHasBehavior(DEBUGGER)) return;
    const platform::Value on = getValueForScene(DEBUGGER, "_Enabled");
    if (!(on.isBool() && on.asBool()) && on.toString() != "true") return;
    g.strokeColor = wholeOf(getValueForScene(DEBUGGER, "_CustomColor"));
    g.strokeSize = wholeOf(getValueForScene(DEBUGGER, "_StrokeThickness"));
    g.translateToScreen();
    const double y = actor->getYCenter() - getScreenY();
    g.drawLine(_Start - getScreenX(), y, _End - getScreenX(), y);
}

}  // namespace scripts
