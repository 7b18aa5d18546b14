#include "scripts/intruders/Design_157_157_BackandForthHorizontallysoldier.h"

#include <cmath>
#include <optional>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/EasyMath.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using D = IntruderDeaths;
using Self = Design_157_157_BackandForthHorizontallysoldier;

namespace {

// The x of the monster's skin, when a number; a missing one fails every comparison.
std::optional<double> skinX() {
    return Self::numberOf(zentrel::Script::getGameAttribute("skin x"));
}

}  // namespace

const platform::MemberTable& Self::members() {
    static const platform::MemberTable table(
        shape::Design_157_157_BackandForthHorizontallysoldier::members(),
        {platform::operation<&Self::_customEvent_alert>("_customEvent_alert"),
         platform::operation<&Self::_customEvent_vorrim>("_customEvent_vorrim"),
         platform::operation<&Self::_customEvent_scared>("_customEvent_scared"),
         platform::operation<&Self::_customEvent_shootdown>("_customEvent_shootdown")});
    return table;
}

void Self::init() {
    checkPatrolData("Soldier", "left", "faces left");
    fleeSide = 0;
    firing = false;
    turnWhenLanded = false;
    actor->setAnimation(_facing);
    setFlag(_canshoot, "_canshoot", true);
    setOff();
    if (_walking) {
        setOffOnHisBeat();
    } else {
        // Standing, he takes one of the three poses drawn facing his way: "1" to "3" face left,
        // "4" to "6" right, so the picture tells the way he watches and fires.
        const int first = _facing == "right" ? 4 : 1;
        setText(_number, "_number", std::to_string(randomInt(first, first + 2)));
        actor->setAnimation(_number);
    }
    listen();
}

bool Self::dead() {
    if (!_devoured && isSet(actor->getValue("devoured Copy", "_dev"))) setFlag(_devoured, "_devoured", true);
    return _devoured;
}

void Self::step() {
    if (_devoured) return;
    noteAFall();
    dead();  // the rest of this step runs all the same
    if (_falling) {
        stopMoving();
    } else if (aloft()) {
        return;
    } else if (_scared) {
        flee();
    } else if (_scared2) {
        goToDeathSpot();
    } else {
        keepWatch();
    }
}

// Screams once, then runs away from what frightened him. He turns only from the Vorrim in a
// boulder that comes along his own floor: in the rock it is out of his sight, beyond a wall or a
// gap it comes at him from nowhere. One whose run gets him nowhere (held at a wall or an arch, or
// too scared to run at all) cowers there, shaken, facing the way he would run.
void Self::flee() {
    if (_scream) {
        D::sound(sounds::SCREAM);
        setFlag(_scream, "_scream", false);
    }
    const double x = actor->getXCenter();
    if (!fleeSide || possessedBoulderOnMyFloor()) {
        const auto rockX = numberOf(getGameAttribute("x rock"));
        const int side = rockX && *rockX < x ? 1 : -1;
        if (side != fleeSide) startAfresh();  // a new run: judged from its own first step
        fleeSide = side;
    }
    const bool nowhere = held() || _runspeed == 0;
    actor->setXVelocity(fleeSide * _runspeed);
    // Where he cowers he is seen to fire, till his stance after the shot; running, he runs.
    if (nowhere && actor->getAnimation().starts_with("shoot")) return;
    actor->setAnimation((nowhere ? "shaken " : "scared ") + toward(fleeSide));
}

// He walks over to the spot and stands there; one held on his way, by rock or a boulder or for
// want of a speed, stands where he is, facing it.
void Self::goToDeathSpot() {
    setFlag(_walking, "_walking", false);
    const double xC = actor->getXCenter();
    const double away = std::abs(_deathspotx - xC);
    if (away < ARRIVED || held()) {
        setFlag(_scared2, "_scared2", false);
        actor->setXVelocity(0);
        actor->setYVelocity(0);
        const std::string now = actor->getAnimation();
        if (now == "walk right" || now == "walk left") actor->setAnimation(now.substr(5));
        return;
    }
    setFlag(_investigating, "_investigating", true);
    const int side = xC > _deathspotx ? -1 : 1;
    actor->setXVelocity(side * _Speed);
    actor->setAnimation(gait(side));
}

// Calm: a possessed boulder on his floor frightens him, a fresh death near him draws him, else he
// goes on with his patrol.
void Self::keepWatch() {
    if (possessedBoulderOnMyFloor()) {
        setFlag(_scared, "_scared", true);
        setFlag(_walking, "_walking", false);
        return;
    }
    if (freshDeathNearMe()) {
        const double spotX = D::number("death spot x");
        if (_deathspotx == spotX) return;  // he has seen that one
        setFlag(_scared2, "_scared2", true);
        setFlag(_walking, "_walking", false);
        setNumber(_deathspotx, "_deathspotx", spotX);
        startAfresh();
        return;
    }
    if (_walking)
        patrol();
    else
        pace(0);  // at his post: a shove leaves him nothing to slide on with
}

// Between the ends of his bounds he walks on the way he faces; he stands while he fires.
void Self::patrol() {
    if (firing) {
        actor->setXVelocity(0);
        return;
    }
    if (!turnAtTheEnds()) actor->setXVelocity(_facing == "left" ? -_Speed : _Speed);
    showHisWalk();
}

bool Self::walksHisBeat() const {
    return _walking && _Speed != 0;
}

void Self::stopToFire() {
    if (!walksHisBeat()) return;
    firing = true;
    actor->setXVelocity(0);
}

bool Self::walkOnAfterFiring() {
    const bool stopped = firing;
    firing = false;
    // Sent running or drawn to a death meanwhile, his step has his picture.
    if (!stopped || !walksHisBeat()) return false;
    actor->setAnimation(onWatch(_facing == "left" ? -1 : 1));
    return true;
}

std::string Self::onWatch(int side) const {
    return walksHisBeat() ? walkAnimation(side) : standAnimation(side);
}

void Self::wallHit(bool fromLeft, bool fromRight) {
    if (_walking && !_devoured) turnFromTheWall(fromLeft, fromRight);
}

void Self::landing(Collision& c) {
    if (fallEnds(c)) crushed("crushed");
}

void Self::landedAlive() {
    if (!turnWhenLanded) return;
    turnWhenLanded = false;
    turnTowardSkin();
}

int Self::sideOfAnimation() const {
    const std::string& now = actor->getAnimation();
    // The idle poses "1" to "3" are drawn facing left, "4" to "6" right; every other picture that
    // faces a side names it last ("left", "walk right", "scared left", "shaken right", "shoot up
    // left").
    if (now.size() == 1 && now[0] >= '1' && now[0] <= '6') return now[0] <= '3' ? -1 : 1;
    if (now.ends_with("left")) return -1;
    if (now.ends_with("right")) return 1;
    return 0;
}

void Self::faceAsDrawn() {
    if (const int side = sideOfAnimation()) setText(_facing, "_facing", toward(side));
}

// Walking his beat, he walks on turned that way, his step turning his speed with his facing (one
// who is firing turns once he has fired); else he stands facing it. Nobody turns in the air: one
// falling turns when he lands, if he lives.
void Self::turnTowardSkin() {
    if (aloft()) {
        turnWhenLanded = true;
        return;
    }
    const auto x = skinX();
    const int side = x && *x < actor->getXCenter() ? -1 : 1;
    setText(_facing, "_facing", toward(side));
    if (!firing) actor->setAnimation(onWatch(side));
}

void Self::_customEvent_alert() {
    if (dead()) return;
    // A soldier killed while he turns stays down.
    runLater(
        ALERT_TURN_MS,
        [this](zentrel::TimedTask&) {
            if (!dead()) turnTowardSkin();
        },
        actor);
}

void Self::_customEvent_vorrim() {
    Actor* last = nullptr;
    for (Actor* skin : getActorsOfType(getActorType(types::SKIN)))
        if (LiveActors::isLive(skin)) last = skin;
    if (!last) return;
    _vorrimskin = last;
    propertyChanged("_vorrimskin", platform::detail::objectValue(_vorrimskin));
}

void Self::_customEvent_scared() {
    faceAsDrawn();
    // Nobody fires in the air.
    if (aloft()) return;
    const double xC = actor->getXCenter(), yC = actor->getYCenter();
    const auto skinY = numberOf(getGameAttribute("skin y"));
    if (!skinY || !(*skinY < SKIN_BELOW.below(yC))) return;
    // Without a skin recorded, or with one gone, there is nothing to aim at.
    if (!LiveActors::isLive(_vorrimskin)) return;
    if (!SKIN_NEAREST.beyond(zentrel::EasyMath::distance_to_target(actor, _vorrimskin))) return;
    if (dead() || !_canshoot) return;
    const auto x = skinX();
    if (x && _facing == "right" && *x > SKIN_BESIDE.from(xC, 1))
        volley(1, *skinY);
    else if (x && _facing == "left" && *x < SKIN_BESIDE.from(xC, -1))
        volley(-1, *skinY);
}

// Two shots 200 ms apart toward the side, up, level or down as the skin is; he stands again at
// 400 ms and may fire again at 500 ms.
void Self::volley(int side, double skinY) {
    setFlag(_canshoot, "_canshoot", false);
    runLater(
        RELOAD_MS, [this](zentrel::TimedTask&) { setFlag(_canshoot, "_canshoot", true); }, actor);
    const double yC = actor->getYCenter();
    double dx = side * SHOT_OFFSET, dy = 0;
    std::string animation = "shoot " + toward(side);
    if (skinY - yC < AIM_UP) {
        dy = -SHOT_OFFSET;
        animation = "shoot up " + toward(side);
    } else if (skinY > yC + AIM_DOWN) {
        dx = 0;
        animation = "shoot down";
    }
    stopToFire();
    actor->setAnimation(animation);
    shoot(types::SHOT, dx, dy);
    runLater(
        SECOND_SHOT_MS, [this, dx, dy](zentrel::TimedTask&) { shoot(types::SHOT, dx, dy); }, actor);
    runLater(
        STANCE_MS, [this, side](zentrel::TimedTask&) { standAfterVolley(side); }, actor);
}

// Walking his beat, he walks on the way he goes; else he stands facing the skin. Fallen off his
// footing meanwhile, he keeps the picture he had.
void Self::standAfterVolley(int side) {
    if (aloft()) {
        firing = false;
        return;
    }
    if (walkOnAfterFiring()) return;
    actor->setAnimation(toward(side));
    const auto x = skinX();
    const double xC = actor->getXCenter();
    if (x && (side > 0 ? *x < xC : *x > xC)) actor->setAnimation(toward(-side));
}

void Self::shoot(int type, double dx, double dy) {
    createRecycledActor(getActorType(type), actor->getX(true) + dx, actor->getY(true) + dy, FRONT);
}

void Self::_customEvent_shootdown() {
    // The shot's own pose faces neither way: after his last pair he keeps the way he fired.
    faceAsDrawn();
    if (!_canshoot || _devoured || aloft()) return;
    const auto x = skinX();
    const double xC = actor->getXCenter();
    if (!x) return;
    if (_facing == "right" ? !(*x > SHOT_DOWN_BEHIND.from(xC, -1)) : !(*x < SHOT_DOWN_BEHIND.from(xC, 1)))
        return;
    // Walking his beat he fires down as he walks, the second shot a step on, where a Vorrim just
    // under the floor ahead of him meets it; standing, he fires straight down.
    actor->setAnimation(walksHisBeat() ? "walk shooting down " + _facing : "shoot down");
    // Nothing readies him again: this pair is his last.
    setFlag(_canshoot, "_canshoot", false);
    shoot(types::FIRST_SHOT_DOWN, 0, SHOT_DOWN_DROP);
    runLater(
        SECOND_SHOT_MS, [this](zentrel::TimedTask&) { shoot(types::SHOT, 0, SHOT_DOWN_DROP); }, actor);
    runLater(
        STANCE_MS,
        [this](zentrel::TimedTask&) {
            if (!aloft()) actor->setAnimation(onWatch(_facing == "right" ? 1 : -1));
        },
        actor);
}

}  // namespace scripts
