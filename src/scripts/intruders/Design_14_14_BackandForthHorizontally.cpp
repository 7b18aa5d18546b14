#include "scripts/intruders/Design_14_14_BackandForthHorizontally.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/EasyMath.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/Floor.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using D = IntruderDeaths;

namespace {

std::string nameOf(const platform::Value& v) {
    return v.isString() ? v.asString() : std::string();
}

// A game attribute that must hold a number for a comparison; a missing value fails it.
std::optional<double> attributeNumber(const char* key) {
    return zentrel::GameScript<zentrel::ActorScript>::numberOf(zentrel::Script::getGameAttribute(key));
}

}  // namespace

const platform::MemberTable& Design_14_14_BackandForthHorizontally::members() {
    using Self = Design_14_14_BackandForthHorizontally;
    static const platform::MemberTable table(
        shape::Design_14_14_BackandForthHorizontally::members(),
        {platform::operation<&Self::_customEvent_scared>("_customEvent_scared"),
         platform::operation<&Self::_customEvent_scaredl>("_customEvent_scaredl"),
         platform::operation<&Self::_customEvent_scaredr>("_customEvent_scaredr")});
    return table;
}

void Design_14_14_BackandForthHorizontally::init() {
    // "ran" faces a random side, and so does a "facing" the level data leaves out or gets wrong.
    checkPatrolData("Archaeologist", "ran", "faces a random side");
    if (_facing == "ran") setText(_facing, "_facing", randomInt(1, 2) == 1 ? "right" : "left");
    setFlag(_shake, "_shake", false);
    setOff();
    if (_walking) {
        setOffOnHisBeat();
    } else {
        setText(_number, "_number", std::to_string(_facing == "left" ? randomInt(1, 4) : randomInt(5, 6)));
        actor->setAnimation(_number);
    }
    listen();
}

std::string Design_14_14_BackandForthHorizontally::walkAnimation(int side) const {
    return nameOf(side > 0 ? _rightani : _leftani);
}

void Design_14_14_BackandForthHorizontally::runFromTheRock() {
    const auto rockX = attributeNumber("x rock");
    const double xC = actor->getXCenter();
    if (rockX && *rockX < xC)
        run(1);
    else if (rockX && *rockX > xC)
        run(-1);
}

bool Design_14_14_BackandForthHorizontally::shaken() const {
    const std::string& now = actor->getAnimation();
    return now == "shaken left" || now == "shaken right";
}

void Design_14_14_BackandForthHorizontally::screamIfNeeded() {
    if (!_scream) return;
    D::countUp("scared");
    D::sound(sounds::SCREAM);
    setFlag(_scream, "_scream", false);
}

void Design_14_14_BackandForthHorizontally::step() {
    noteAFall();
    if (!_devoured && isSet(actor->getValue("devoured", "_devoured"))) setFlag(_devoured, "_devoured", true);
    if (_devoured || _falling) {
        stopMoving();
        return;
    }
    if (aloft()) return;
    keepHisOwnPace();
    const double xC = actor->getXCenter(), yC = actor->getYCenter();
    if (_scared) {
        screamIfNeeded();
        if (_shake) return;
        // He turns from the Vorrim in a boulder only as it comes along his own floor.
        if (!D::flag("released") && possessedBoulderOnMyFloor()) runFromTheRock();
        soldierSweep();
        cowerIfHeld();
        return;
    }
    if (_scared2) {
        screamIfNeeded();
        if (_shake) return;
        const auto spotX = attributeNumber("death spot x");
        if (spotX && *spotX < xC) {
            run(1);
            setText(_facing, "_facing", "right");
        } else if (spotX && *spotX > xC) {
            run(-1);
            setText(_facing, "_facing", "left");
        }
        soldierSweep();
        cowerIfHeld();
        return;
    }
    const double roundedY = actor->getY(true);
    if (possessedBoulderOnMyFloor()) {
        setFlag(_scared, "_scared", true);
        setFlag(_walking, "_walking", false);
        return;
    }
    if (freshDeathNearMe()) {
        setFlag(_scared2, "_scared2", true);
        setFlag(_walking, "_walking", false);
        return;
    }
    // The skin close in front of him, while one is out: its point stays where it was when it went
    // into a boulder or was caught.
    const double skinX = D::number("skin x"), skinY = D::number("skin y");
    const bool inFront = (skinX <= xC && _facing == "left") || (skinX > xC && _facing == "right");
    if (SKIN_REACH.within(zentrel::EasyMath::distance_between_points(xC, yC, skinX, skinY)) && inFront &&
        skinY < SKIN_BELOW.below(roundedY) && !LiveActors::ofType(types::SKIN).empty()) {
        zentrel::SteamWrap::setAchievement("ACH_2");
        setFlag(_scared, "_scared", true);
        setFlag(_walking, "_walking", false);
        runFromTheRock();
        return;
    }
    if (!_walking) return;
    turnAtTheEnds();
    showHisWalk();
}

// His speed across is his own in every step: his run, his walk, or none while he stands or
// cowers. A boulder's shove moves him while it pushes, and leaves him nothing to slide on with.
void Design_14_14_BackandForthHorizontally::keepHisOwnPace() {
    const std::string& now = actor->getAnimation();
    if (_shake || shaken())
        pace(0);
    else if (now.starts_with("scared "))
        pace((now.ends_with("right") ? 1 : -1) * _runspeed);
    else if (_scared || _scared2)
        return;  // frightened, and not running: he goes on as he went
    else if (_walking)
        pace((_facing == "right" ? 1 : -1) * _Speed);
    else
        pace(0);
}

// A run that gets him nowhere (a wall or an arch before him, no speed to run with) ends for good:
// he cowers there, facing the way he ran.
void Design_14_14_BackandForthHorizontally::cowerIfHeld() {
    if (_shake || !held()) return;
    const int side = actor->getAnimation().ends_with("right") ? 1 : -1;
    actor->setAnimation("shaken " + toward(side));
    setText(_facing, "_facing", toward(side));
    setFlag(_shake, "_shake", true);
}

void Design_14_14_BackandForthHorizontally::soldierSweep() {
    const double xC = actor->getXCenter(), yC = actor->getYCenter();
    for (Actor* soldier : getActorsOfType(getActorType(types::SOLDIER))) {
        if (!LiveActors::isLive(soldier) ||
            isSet(soldier->getValue("Back and Forth Horizontally soldier", "_devoured")))
            continue;
        if (reach::SOLDIER_ALERT.within(xC - soldier->getXCenter(), yC - soldier->getYCenter()))
            soldier->say("Back and Forth Horizontally soldier", "_customEvent_alert", {});
        if (std::abs(soldier->getXCenter() - xC) < SOLDIER_COWER_X &&
            Floor::holds(actor, Floor::bodyOf(soldier))) {
            actor->setXVelocity(0);
            setFlag(_shake, "_shake", true);
            actor->setAnimation(actor->getAnimation() == "scared right" ? "shaken right" : "shaken left");
        }
    }
}

void Design_14_14_BackandForthHorizontally::wallHit(bool fromLeft, bool fromRight) {
    if (_walking && !_devoured) turnFromTheWall(fromLeft, fromRight);
}

void Design_14_14_BackandForthHorizontally::landing(Collision& c) {
    if (!fallEnds(c)) return;
    D::fastDeath(actor);
    crushed("crushed right");
    zentrel::SteamWrap::setAchievement("ACH_6");
    _blood = D::bloodDecal(actor);
    propertyChanged("_blood", platform::detail::objectValue(_blood));
}

// Warns every live soldier near him, the dead ones included.
void Design_14_14_BackandForthHorizontally::warnSoldiers() {
    D::alertSoldiers(actor->getXCenter(), actor->getYCenter());
}

void Design_14_14_BackandForthHorizontally::_customEvent_scared() {
    const double yC = actor->getYCenter();
    const auto skinY = attributeNumber("skin y");
    // Nothing frightens a man in the air into a turn or a run: his sight tries again.
    if (_devoured || aloft() || !skinY || !(*skinY < yC + 16)) return;
    const auto skinX = attributeNumber("skin x");
    if (skinX && *skinX > actor->getXCenter() && _facing == "right") {
        setFlag(_scared, "_scared", true);
        if (!shaken()) {
            const auto rockX = attributeNumber("x rock");
            if (rockX && *rockX > actor->getXCenter()) {
                setText(_facing, "_facing", "left");
                run(-1);
            }
            warnSoldiers();
        }
    }
    if (skinX && *skinX < actor->getXCenter() && _facing == "left") {
        setFlag(_scared, "_scared", true);
        const auto rockX = attributeNumber("x rock");
        if (!shaken() && rockX && *rockX < actor->getXCenter()) {
            setText(_facing, "_facing", "right");
            run(1);
        }
        warnSoldiers();
    }
}

void Design_14_14_BackandForthHorizontally::sentRunning(int side) {
    if (_devoured || shaken() || aloft()) return;
    D::sound(sounds::SCREAM);
    setFlag(_walking, "_walking", false);
    run(side);
}

void Design_14_14_BackandForthHorizontally::_customEvent_scaredl() {
    sentRunning(-1);
}

void Design_14_14_BackandForthHorizontally::_customEvent_scaredr() {
    sentRunning(1);
}

}  // namespace scripts
