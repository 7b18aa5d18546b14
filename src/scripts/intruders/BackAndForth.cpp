// The patrol, the runs and the fall both the archaeologist's and the soldier's minds go through.

#include "scripts/intruders/BackAndForth.h"

#include <cmath>
#include <optional>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/intruders/Floor.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using zentrel::Collision;
using D = IntruderDeaths;

// With the fallback "ran" his facing is still no side on return: the archaeologist's init draws
// one before he sets off.
template <class Shape>
void BackAndForth<Shape>::checkPatrolData(const char* kind, const char* fallback, const char* fallbackWords) {
    const std::string who = D::who(kind, this->actor);
    D::patrolNumbersOrDefaults(*this, who);
    const std::string& facing = this->_facing;
    if (!D::given(this->wrapper, "facing")) {
        platform::trace(who + ": no \"facing\" given; he " + fallbackWords);
        this->setText(this->_facing, "_facing", fallback);
    } else if (facing != "left" && facing != "right" && facing != fallback) {
        // `facing` refers to the field itself, so the wrong word is logged before setText replaces
        // it.
        platform::trace(who + ": \"facing\" is \"" + facing + "\", neither left nor right; he " +
                        fallbackWords);
        this->setText(this->_facing, "_facing", fallback);
    }
}

template <class Shape>
void BackAndForth<Shape>::setOff() {
    this->setFlag(this->_scream, "_scream", true);
    this->actor->makeAlwaysSimulate(true);
    // The bounds are fixed scene points: from centre 300 with distances 50 and 80 they are 250 and
    // 380, however far he strays later.
    this->setNumber(this->_Start, "_Start", this->actor->getXCenter() - this->_DistanceLeft);
    this->setNumber(this->_End, "_End", this->actor->getXCenter() + this->_DistanceRight);
}

template <class Shape>
void BackAndForth<Shape>::listen() {
    this->setFlag(this->_scared, "_scared", false);
    this->setFlag(this->_scared2, "_scared2", false);
    this->setFlag(this->_falling, "_falling", false);
    footing.take();
    standing = true;
    stillness.reset();
    // The footing comes first, so that the mind's step reads aloft() and held() as of now; the
    // rock check comes last, after the step has set his speed.
    this->addWhenUpdatedListener(nullptr, this->guarded([this](double, auto&) {
        noteHisFooting();
        step();
        // An arch he cannot walk in under stops him as a wall does, though nothing touches him.
        if (const int side = D::stopRunAtRock(this->actor)) wallHit(side < 0, side > 0);
    }));
    this->addCollisionListener(this->actor, this->guarded([this](Collision& c, auto&) {
        footing.note(c);
        // `standing` is the answer of the last update. A side hit in the air feeds the footing but
        // turns nobody.
        if (standing) wallHit(c.thisFromLeft, c.thisFromRight);
    }));
    this->addCollisionListener(this->actor, this->guarded([this](Collision& c, auto&) { landing(c); }));
}

template <class Shape>
void BackAndForth<Shape>::noteHisFooting() {
    zentrel::Actor* a = this->actor;
    const bool stood = standing;
    standing = footing.stands(a);
    stillness.note(a->getXCenter(), standing);
    // Off his footing he falls straight down from where he left it, whatever his walk or run; his
    // mind gives him his speed again once he lands.
    if (!standing) pace(0);
    // Only the change from air to ground counts. One marked falling is left out, as his landing is
    // for landing() to settle.
    if (standing && !stood && !this->_falling && !this->_devoured) landedAlive();
}

template <class Shape>
void BackAndForth<Shape>::setOffOnHisBeat() {
    const double d = this->_InitialDirection;
    walk(d == 1 ? 1 : d == -1 ? -1 : this->_facing == "right" ? 1 : -1);
}

template <class Shape>
void BackAndForth<Shape>::walk(int side) {
    this->actor->setXVelocity(side * this->_Speed);
    this->actor->setAnimation(gait(side));
    this->setText(this->_facing, "_facing", toward(side));
    startAfresh();
}

template <class Shape>
void BackAndForth<Shape>::showHisWalk() {
    const int side = this->_facing == "right" ? 1 : -1;
    const std::string& now = this->actor->getAnimation();
    if (now != walkAnimation(side) && now != standAnimation(side)) return;
    this->actor->setAnimation(held() ? standAnimation(side) : gait(side));
}

template <class Shape>
bool BackAndForth<Shape>::turnAtTheEnds() {
    const double xC = this->actor->getXCenter();
    // Exactly on a bound he walks on: with bounds 250 and 380 he is sent left at 381 and right at
    // 249.
    if (xC > this->_End)
        walk(-1);
    else if (xC < this->_Start)
        walk(1);
    else
        return false;
    return true;
}

template <class Shape>
void BackAndForth<Shape>::turnFromTheWall(bool fromLeft, bool fromRight) {
    if (!this->_ChangeDirectiononCollision) return;
    // Hit on both sides at once, he ends up walking left, since the second walk() overrides the
    // first.
    if (fromLeft) walk(1);
    if (fromRight) walk(-1);
}

// Unlike walk(), this leaves `_facing` alone; a caller that wants it to follow sets it.
template <class Shape>
void BackAndForth<Shape>::run(int side) {
    const std::string animation = "scared " + toward(side);
    // Only a new picture restarts the measure. A frightened man may be sent running again in every
    // step, and a reset each time would keep held() from coming true.
    if (this->actor->getAnimation() != animation) startAfresh();
    this->actor->setXVelocity(side * this->_runspeed);
    this->actor->setAnimation(animation);
}

template <class Shape>
bool BackAndForth<Shape>::possessedBoulderOnMyFloor() const {
    return D::boulderOnHisFloor(this->actor, reach::PATROL_BOULDER);
}

template <class Shape>
bool BackAndForth<Shape>::freshDeathNearMe() const {
    const std::optional<Floor::Box> body = D::deadBody();
    // Without a body there is no fright, whatever "death spot x" holds. The reach is measured to
    // that spot, the floor judged by the body.
    return body && reach::DEATH_SPOT.within(D::number("death spot x") - this->actor->getXCenter()) &&
           Floor::holds(this->actor, *body);
}

template <class Shape>
void BackAndForth<Shape>::noteAFall() {
    // The flag is raised from the callback, so `_falling` right after this call is not yet its
    // answer.
    D::checkFallLater(this->actor, [this] { this->setFlag(this->_falling, "_falling", true); });
}

template <class Shape>
void BackAndForth<Shape>::stopMoving() {
    // The speeds themselves go to 0, so a later walk() or run() cannot set him moving again. His
    // vertical speed is untouched, so a fall goes on.
    this->setNumber(this->_runspeed, "_runspeed", 0);
    this->setNumber(this->_Speed, "_Speed", 0);
    this->actor->setXVelocity(0);
}

template <class Shape>
bool BackAndForth<Shape>::fallEnds(const Collision& c) const {
    return D::landedOn(c) && this->_falling && !this->_devoured;
}

template <class Shape>
void BackAndForth<Shape>::crushed(const std::string& animation) {
    D::fallLanding();
    // Keeps the death from being counted twice: fallEnds() is false from here on, and the fall-out
    // counter skips its own count when it reads this flag.
    this->setFlag(this->_devoured, "_devoured", true);
    D::stopDead(this->actor);
    this->actor->setAnimation(animation);
    D::oneDeathLess(this->actor);
    D::markDeathSpot(this->actor);
}

// The template's bodies are in this .cpp, so each shape needs its line here; another behaviour
// built on BackAndForth would not link without one.
template class BackAndForth<shape::Design_14_14_BackandForthHorizontally>;
template class BackAndForth<shape::Design_157_157_BackandForthHorizontallysoldier>;

}  // namespace scripts
