#include "scripts/intruders/IntruderDeaths.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"
#include "graphics/BitmapWrapper.h"
#include "models/Behavior.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/boulders/BoulderPossession.h"
#include "scripts/intruders/Floor.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Script;

namespace {
// The most points a way is looked at: a pixel apart across the largest scene and more.
constexpr double MAX_LOOKS = 4096;
// The actor's own mark that "deaths" counted him: it goes with him, and a pooled actor made
// again starts without it.
const std::string COUNTED = "counted off deaths";
// The dead body's box: left, top, right, bottom.
const char* const DEAD_BODY[] = {"dead body left", "dead body top", "dead body right", "dead body bottom"};
}  // namespace

double IntruderDeaths::number(const std::string& key) {
    const platform::Value v = Script::getGameAttribute(key);
    return v.isNumber() && !std::isnan(v.asFloat()) ? v.asFloat() : 0;
}

bool IntruderDeaths::holds(const std::string& key, double value) {
    const platform::Value v = Script::getGameAttribute(key);
    return v.isNumber() && v.asFloat() == value;
}

namespace {
// A flag is set when present with a non-zero integer value, a Bool true counting as 1.
bool isSet(const platform::Value& v) {
    return v.isBool() ? v.asBool() : v.isNumber() && v.asInt() != 0;
}
}  // namespace

bool IntruderDeaths::flag(const std::string& key) {
    return isSet(Script::getGameAttribute(key));
}

void IntruderDeaths::countUp(const std::string& key) {
    const platform::Value v = Script::getGameAttribute(key);
    if (v.isFloat())
        Script::setGameAttribute(key, v.asFloat() + 1);
    else
        Script::setGameAttribute(key, (v.isInt() ? v.asInt() : 0) + 1);
}

void IntruderDeaths::oneDeathLess(Actor* actor) {
    // One intruder, one count, whatever ends him and however many ends come: a touch, then the
    // screen's edge; a devour, then a fall.
    if (actor) {
        if (isSet(actor->getActorValue(COUNTED))) return;
        actor->setActorValue(COUNTED, true);
    }
    const platform::Value v = Script::getGameAttribute("deaths");
    if (!v.isNumber() && actor)
        platform::trace("Actor " + std::to_string(actor->ID) + " of type " + std::to_string(actor->typeID) +
                        ": \"deaths\" holds no number; counting down from 0");
    Script::setGameAttribute("deaths", (v.isNumber() ? v.asFloat() : 0.0) - 1);
}

void IntruderDeaths::fastDeath(Actor* actor) {
    countUp("fast deaths");
    Script::runLater(
        1000, [](zentrel::TimedTask&) { Script::setGameAttribute("fast deaths", 0); }, actor);
}

void IntruderDeaths::markDeathSpot(Actor* actor) {
    Script::setGameAttribute("death spot x", actor->getXCenter());
    const Floor::Box body = Floor::bodyOf(actor);
    Script::setGameAttribute(DEAD_BODY[0], body.left);
    Script::setGameAttribute(DEAD_BODY[1], body.top);
    Script::setGameAttribute(DEAD_BODY[2], body.right);
    Script::setGameAttribute(DEAD_BODY[3], body.bottom);
}

std::optional<Floor::Box> IntruderDeaths::deadBody() {
    double edge[4];
    for (int i = 0; i < 4; ++i) {
        const platform::Value v = Script::getGameAttribute(DEAD_BODY[i]);
        if (!v.isNumber()) return std::nullopt;
        edge[i] = v.asFloat();
    }
    const Floor::Box body{edge[0], edge[1], edge[2], edge[3]};
    // A run starts with no body.
    if (!(body.right > body.left && body.bottom > body.top)) return std::nullopt;
    return body;
}

void IntruderDeaths::checkFallLater(Actor* actor, std::function<void()> fell) {
    if (actor->getYVelocity() <= 1) return;
    Script::runLater(
        100,
        [actor, fell = std::move(fell)](zentrel::TimedTask&) {
            if (actor->getYVelocity() > 1) fell();
        },
        actor);
}

bool IntruderDeaths::groundAt(double x, double y) {
    return Script::tileExistsAt(Script::getTilePosition(1, y), Script::getTilePosition(0, x), 1, "tile");
}

std::optional<platform::Point> IntruderDeaths::rockOnTheWay(double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!std::isfinite(length)) return std::nullopt;
    const int steps = static_cast<int>(std::min(std::ceil(length), MAX_LOOKS));
    platform::Point open{x0, y0};
    for (int i = 0; i <= steps; ++i) {
        const double t = steps > 0 ? static_cast<double>(i) / steps : 0;
        const platform::Point at{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t};
        if (groundAt(at.x, at.y)) return open;
        open = at;
    }
    return std::nullopt;
}

int IntruderDeaths::stopRunAtRock(Actor* actor) {
    const double perUnit = zentrel::Engine::toPixelUnits(zentrel::Engine::STEP_SIZE / 1000.0);
    const double travel = actor->getXVelocity() * perUnit;  // pixels in this step
    if (travel == 0) return 0;
    // A walk is slower: the physics keeps a walker out of the rock.
    const bool run = std::abs(travel) >= RUN_STEP;
    // His body, as his sprite shapes it.
    const Floor::Box him = Floor::bodyOf(actor);
    const double top = him.top + 4, feet = him.bottom;
    const double front = travel > 0 ? him.right : him.left, way = travel > 0 ? 1 : -1;
    // What stops him in this step: at a run, rock at his body's height; at any speed, an arch whose
    // underside is level with his head, unless he already goes under a roof as low as he is. The
    // physics holds a walker on an arch's corner but lets a runner slip under it.
    const bool inTheOpen = !Floor::underRoof(him);
    if (!run && !inTheOpen) return 0;
    for (double d = 0; d < std::abs(travel) + 1; ++d) {
        const double x = front + way * d;
        const bool wall = run && (groundAt(x, top) || groundAt(x, (top + feet) / 2) || groundAt(x, feet - 4));
        if (!wall && !(inTheOpen && Floor::roofed(him, x))) continue;
        const int column = Script::getTilePosition(0, x);
        const double face = (travel > 0 ? column : column + 1) * Script::getTileWidth();
        // He goes half a pixel into the face, where the physics stops him as at a walk; no further
        // into an arch, whose corner would not.
        const double toFace = (face - front) * way;
        const double reach = wall ? std::max(0.0, toFace) + 0.5 : std::max(0.0, toFace + 0.5);
        if (!(reach < std::abs(travel))) return 0;
        actor->setXVelocity(way * reach / perUnit);
        return wall ? 0 : static_cast<int>(way);
    }
    return 0;
}

bool IntruderDeaths::boulderOnHisFloor(const Actor* man, const Across& reach) {
    const Actor* boulder = BoulderPossession::possessed();
    return boulder && reach.within(boulder->getXCenter() - man->getXCenter(), number("rock x plus")) &&
           Floor::holds(man, Floor::bodyOf(boulder));
}

bool IntruderDeaths::landedOn(const zentrel::Collision& c) {
    return (byGroup(c, groups::GROUND) || byGroup(c, groups::BOULDERS)) && c.thisFromBottom && c.otherFromTop;
}

void IntruderDeaths::fallLanding() {
    Script::startShakingScreen(0.009, 0.6);
    if (!flag("sound on")) return;
    Script::setVolumeForChannel(0.55, 5);
    Script::playSoundOnChannel(Script::getSound(sounds::CRUSH), 5);
}

void IntruderDeaths::sound(int soundID) {
    if (flag("sound on")) Script::playSound(Script::getSound(soundID));
}

void IntruderDeaths::crushSound() {
    if (!flag("sound on")) return;
    Script::setVolumeForChannel(0.7, 3);
    Script::playSoundOnChannel(Script::getSound(sounds::CRUNCH), 3);
}

bool IntruderDeaths::byGroup(const zentrel::Collision& c, int groupID) {
    const void* group = Script::getActorGroup(groupID);
    const Actor* other = c.otherActor;
    return group == (other ? static_cast<const void*>(other->getType()) : nullptr) ||
           group == (other ? static_cast<const void*>(other->getGroup()) : nullptr);
}

bool IntruderDeaths::withinReach(double distanceX, double distanceY, const Reach& reach) {
    return reach.within(distanceX, distanceY, {number("rock x plus"), number("rock y plus")});
}

void IntruderDeaths::devourBurst(Actor* victim) {
    const double xC = victim->getXCenter(), yC = victim->getYCenter();
    Actor* burst = Script::createRecycledActor(Script::getActorType(types::DEVOUR), xC, yC, Script::FRONT);
    if (!burst) return;
    burst->setX(xC - burst->getWidth() / 2);
    burst->setY(yC - burst->getHeight() / 2);
}

void IntruderDeaths::openMaw() {
    for (Actor* body : Script::getActorsOfType(Script::getActorType(types::SKIN)))
        if (LiveActors::isLive(body)) body->say(Design_61_61::NAME, "_customEvent_maw", {});
}

void IntruderDeaths::alertSoldiers(double xC, double yC) {
    for (Actor* soldier : Script::getActorsOfType(Script::getActorType(types::SOLDIER)))
        if (LiveActors::isLive(soldier) &&
            reach::SOLDIER_ALERT.within(soldier->getXCenter() - xC, soldier->getYCenter() - yC))
            soldier->say("Back and Forth Horizontally soldier", "_customEvent_alert", {});
}

void IntruderDeaths::stopDead(Actor* actor) {
    actor->setIgnoreGravity(true);
    actor->setXVelocity(0);
    actor->setYVelocity(0);
}

void IntruderDeaths::gone(Actor* actor) {
    stopDead(actor);
    actor->setAnimation("gone");
    markDeathSpot(actor);
    oneDeathLess(actor);
}

std::string IntruderDeaths::who(const std::string& kind, const Actor* actor) {
    return kind + " actor " + std::to_string(actor->ID) + " (type " + std::to_string(actor->typeID) + ")";
}

void IntruderDeaths::numbersOrDefaults(Script& script, const std::string& who,
                                       std::initializer_list<Number> numbers) {
    for (const Number& n : numbers)
        if (!std::isfinite(*n.field)) {
            platform::trace(who + ": \"" + n.name + "\" is not a number; using " +
                            std::to_string(n.fallback));
            *n.field = n.fallback;
            script.propertyChanged(n.fieldName, *n.field);
        }
}

bool IntruderDeaths::given(const zentrel::Behavior* behavior, const std::string& fullName) {
    if (behavior)
        for (const auto& [id, a] : behavior->attributes)
            if (a.fullName == fullName) return true;
    return false;
}

Actor* IntruderDeaths::bloodDecal(Actor* actor) {
    // The actor made here, not the last one made: when none can be made no other actor is
    // recycled in its place.
    Actor* blood = Script::createRecycledActor(Script::getActorType(types::BLOOD), 0, 0, Script::FRONT);
    if (!blood) return nullptr;
    Script::recycleActor(blood);
    auto picture = std::make_shared<platform::Bitmap>(
        Script::resizeImage(Script::getImageForActor(blood), 1.0, 1.0, true), true);
    Script::attachImageToLayer(std::make_shared<zentrel::BitmapWrapper>(picture), 1, "tile",
                               static_cast<int>(actor->getX(true)), static_cast<int>(actor->getY(true) + 15),
                               1);
    return blood;
}

bool IntruderDeaths::alive(Actor* intruder) {
    if (!LiveActors::isLive(intruder)) return false;
    // Each death is marked by the behaviour that dealt it: the devour scripts, or the patrol that
    // saw him fall to his death.
    static const std::pair<const char*, const char*> marks[] = {
        {"devoured", "_devoured"},
        {"devoured Copy", "_dev"},
        {"Back and Forth Horizontally", "_devoured"},
        {"Back and Forth Horizontally soldier", "_devoured"},
    };
    for (const auto& [behavior, field] : marks)
        if (intruder->hasBehavior(behavior) && isSet(intruder->getValue(behavior, field))) return false;
    return true;
}

int IntruderDeaths::othersAlive(const Actor* self) {
    int count = 0;
    for (int type : members::INTRUDERS)
        for (Actor* a : LiveActors::ofType(type))
            if (a != self && alive(a)) ++count;
    return count;
}

}  // namespace scripts
