// Possessing boulders: entering a boulder within reach, driving it toward the pointer, leaving it
// for a ground cell beside it, and the push-back from terrain hit on a side. Landings and blood: a
// falling boulder that lands shakes the screen and sounds, and on the ground raises dust and
// frightens the archaeologists near it on the floor it lands on; a boulder that meets an
// archaeologist is bloodied and, for a short while, stamps a blood trail as it rolls.

#include "scripts/boulders/Design_7_7_attach.h"

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/EasyMath.h"
#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "graphics/BitmapWrapper.h"
#include "models/Sprite.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/boulders/BoulderPossession.h"
#include "scripts/intruders/Floor.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::TimedTask;

namespace {

constexpr int kPassageSound = sounds::PASSAGE, kLandingSound = sounds::CLICK, kLandingChannel = 6;
const std::string kPatrol = "Back and Forth Horizontally";
using B = BoulderPossession;

}  // namespace

void Design_7_7_attach::init() {
    checkData();
    setFlag(_nope, "_nope", false);
    setNumber(_attached, "_attached", 1);
    setNumber(_startfollow, "_startfollow", 0);
    const double w = getScreenWidth(), h = getScreenHeight();
    setNumber(_ScreenDiagonal, "_ScreenDiagonal", std::sqrt(w * w + h * h));
    createRecycledActor(getActorType(types::BLOOD), 0, 0, BACK);
    _blood = getLastCreatedActor();
    propertyChanged("_blood", platform::detail::objectValue(_blood));

    addMouseOverActorListener(actor, guarded([this](int state, auto&) { enteringClick(state); }));
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) {
                               driveStep();
                               footing.tip(actor);
                           }));
    runPeriodically(200, guarded([this](TimedTask&) { trailTask(); }), actor);
    addMouseReleasedListener(guarded([this](auto&) { exitListener(); }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) {
                             footing.note(c);
                             B::pushBack(actor, c, [this](bool nope) { setFlag(_nope, "_nope", nope); });
                         }));
    addCollisionListener(actor, guarded([this](Collision& c, auto&) { landing(c); }));
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { bloodProbe(); }));
}

void Design_7_7_attach::checkData() {
    const zentrel::ActorType* type = actor->getType();
    const std::string who = "Boulder " + std::to_string(actor->ID) + " of type " +
                            std::to_string(actor->typeID) +
                            (type ? " \"" + type->name + "\"" : std::string());
    // The extents widen reaches and shift exits, dust and stamps: without a number, none.
    for (auto [field, name] : {std::pair{&_xplus, "x plus"}, std::pair{&_yplus, "y plus"}}) {
        if (std::isfinite(*field)) continue;
        platform::trace(who + ": \"" + name + "\" is not a number; 0 is used.");
        *field = 0;
    }
    for (auto [field, name] :
         {std::pair{&_defaultanimation, "default animation"},
          std::pair{&_controlledanimation, "controlled animation"},
          std::pair{&_defaultblood, "default blood"}, std::pair{&_controlblood, "control blood"}})
        if (field->empty())
            platform::trace(who + ": no \"" + name + "\"; the boulder keeps its picture instead.");
}

void Design_7_7_attach::becomeFree() {
    B::markInside(actor, false);
    actor->setAnimation(freeAnimation());
    setNumber(_attached, "_attached", 1);
    setNumber(_startfollow, "_startfollow", 0);
}

void Design_7_7_attach::endDrive() {
    // On the frictionless ground nothing would ever take the drive's last speed away from a
    // boulder the monster is no longer in, nor the speed a slide off an edge gives back.
    actor->setXVelocity(0);
    footing.stop();
}

void Design_7_7_attach::enteringClick(int mouseState) {
    if (mouseState != 5 || _attached != 1) return;
    // The distances of the last drive step, beyond the extents of the boulder that holds the
    // monster and this one's own.
    const Extents plus{IntruderDeaths::number("rock x plus") + _xplus,
                       IntruderDeaths::number("rock y plus") + _yplus};
    if (!reach::ENTER_BOULDER.within(_DistanceX, _DistanceY, plus) || !B::claimReleaseToEnter()) return;
    setGameAttribute("release", true);
    B::markPassingIn(actor, true);
    playSound(getSound(kPassageSound));
    VorrimPlace::set(VorrimPlace::Where::Passing);
    runLater(
        100, [this](TimedTask&) { takeMonster(); }, actor);
}

void Design_7_7_attach::takeMonster() {
    setGameAttribute("rock x plus", _xplus);
    setGameAttribute("rock y plus", _yplus);
    VorrimPlace::set(VorrimPlace::Where::Boulder);
    B::markPassingIn(actor, false);
    B::markInside(actor, true);
    actor->setAnimation(possessedAnimation());
    setNumber(_attached, "_attached", 0);
    setGameAttribute("release", false);
    setNumber(_startfollow, "_startfollow", 1);
}

void Design_7_7_attach::driveStep() {
    // Motion marks: rolling 100 ms after it starts, still 200 ms after it stops; falling after
    // 100 ms of downward speed (a landing clears it).
    if (actor->getXVelocity() == 0)
        runLater(
            200, [this](TimedTask&) { setFlag(_moving, "_moving", false); }, actor);
    else
        runLater(
            100, [this](TimedTask&) { setFlag(_moving, "_moving", true); }, actor);
    IntruderDeaths::checkFallLater(actor, [this] { setFlag(_falling, "_falling", true); });

    const double cx = actor->getXCenter(), cy = actor->getYCenter();
    const double mx = getMouseX(), my = getMouseY();
    setNumber(_distancex, "_distancex", mx - cx);
    setNumber(_distancey, "_distancey", my - cy);
    setNumber(_DistanceX, "_DistanceX", IntruderDeaths::number("x rock") - cx);
    setNumber(_DistanceY, "_DistanceY", IntruderDeaths::number("y rock") - cy);

    B::noteButton();
    if (isSet(getGameAttribute("release"))) {
        // Passed on into another boulder: the drive ends as when the monster leaves.
        if (_startfollow == 1) endDrive();
        becomeFree();
    }
    if (_startfollow != 1) return;

    setGameAttribute("x rock", cx);
    setGameAttribute("y rock", cy);
    setNumber(_mousex, "_mousex", mx - cx);
    if (_nope || !isSet(getGameAttribute("can move"))) return;
    // Still within 15 pixels of the pointer; beyond, 1 faster per 15 pixels, at most 10.
    if (std::abs(_mousex) < 15) {
        actor->setXVelocity(0);
        return;
    }
    actor->setXVelocity(_mousex > 0 ? _mousex / 15 - 1 : _mousex / 15 + 1);
    if (actor->getXVelocity() > 10) actor->setXVelocity(10);
    if (actor->getXVelocity() < -10) actor->setXVelocity(-10);
}

void Design_7_7_attach::chooseExit(double reachX, double reachY, double cx, double cy, double mx, double my) {
    setNumber(_spawndirection, "_spawndirection", mx > cx ? cx + reachX : cx - reachX);
    setNumber(_spawndirectiony, "_spawndirectiony", my > cy ? cy + reachY : cy - reachY);
    const bool nearY = std::abs(_distancey) < 16, nearX = std::abs(_distancex) < 16;
    if (nearY) setNumber(_spawndirectiony, "_spawndirectiony", cy);
    if (nearX) setNumber(_spawndirection, "_spawndirection", cx);
    if (!nearX || !nearY) return;
    // The pointer on the boulder: out on the pointer's side, sideways first.
    if (mx < cx)
        setNumber(_spawndirection, "_spawndirection", cx - _xplus - 18);
    else if (mx > cx)
        setNumber(_spawndirection, "_spawndirection", cx + _xplus + 18);
    else if (my < cy)
        setNumber(_spawndirectiony, "_spawndirectiony", cy - _yplus - 18);
    else
        setNumber(_spawndirectiony, "_spawndirectiony", cy + _yplus + 18);
}

void Design_7_7_attach::exitListener() {
    if (!VorrimPlace::inBoulder() || _startfollow != 1) return;
    const double mx = getMouseX(), my = getMouseY();
    if (!B::groundAt(mx, my)) return;
    const double cx = actor->getXCenter(), cy = actor->getYCenter();
    chooseExit(_xplus + 22, _yplus + 22, cx, cy, mx, my);
    if (B::groundAt(_spawndirection, _spawndirectiony)) chooseExit(22, 22, cx, cy, mx, my);
    if (!B::groundAt(_spawndirection, _spawndirectiony) ||
        !B::outPastASide(actor, _spawndirection, _spawndirectiony)) {
        // The rule's exit in the open, a diagonal one past a ledge's edge or beside a wall, or
        // one with the boulder held off the ground, or in rock off a corner alone: a release in
        // the ground still lets the monster out, straight to the pointer's side or at the pointer
        // next to the boulder.
        const auto out = B::wayOut(actor, mx, my, _xplus, _yplus);
        if (!out) return;
        setNumber(_spawndirection, "_spawndirection", out->first);
        setNumber(_spawndirectiony, "_spawndirectiony", out->second);
    }
    if (B::claimReleaseToLeave(actor, footing)) leave();
}

void Design_7_7_attach::leave() {
    // The followers come out where the boulder last published the monster, whatever the new
    // leading actor publishes when it starts.
    const double fromX = IntruderDeaths::number("x rock"), fromY = IntruderDeaths::number("y rock");
    playSound(getSound(kPassageSound));
    setGameAttribute("rock x plus", 0);
    setGameAttribute("rock y plus", 0);
    becomeFree();
    endDrive();
    VorrimPlace::set(VorrimPlace::Where::Ground);
    // The leading actor on the top-left corner of the exit cell.
    createRecycledActor(getActorType(types::VORRIM), getTilePosition(0, _spawndirection) * getTileWidth(),
                        getTilePosition(1, _spawndirectiony) * getTileHeight(), FRONT);
    const std::pair<int, double> followers[] = {
        {types::SKIN, 330}, {types::HIDDEN_SKIN, 300}, {types::HIDDEN_SKIN, 260}};
    for (const auto& [type, speed] : followers) {
        createRecycledActor(getActorType(type), fromX, fromY, FRONT);
        if (Actor* follower = getLastCreatedActor()) follower->setValue(Design_61_61::NAME, "_Speed", speed);
    }
}

void Design_7_7_attach::landing(Collision& c) {
    const bool onTheGround = B::otherInGroup(c, groups::GROUND);
    if (!(onTheGround || B::otherInGroup(c, groups::BOULDERS)) || !c.thisFromBottom || !_falling) return;
    startShakingScreen(0.005, 0.5);
    setFlag(_falling, "_falling", false);
    setVolumeForChannel(0.6, kLandingChannel);
    playSoundOnChannel(getSound(kLandingSound), kLandingChannel);
    if (!onTheGround) return;
    createRecycledActor(getActorType(types::LANDING), actor->getX(true) - 16 + _xplus,
                        actor->getY(true) + 2 * _yplus, FRONT);
    const double cx = actor->getXCenter();
    const Floor::Box place = Floor::bodyOf(actor);
    for (Actor* a : LiveActors::ofType(types::ARCHAEOLOGIST)) {
        // Only a man on the floor it lands on sees it land, with nothing between them.
        if (!reach::LANDING_FRIGHT.within(zentrel::EasyMath::distance_to_target(actor, a)) ||
            !Floor::holds(a, place))
            continue;
        a->say(kPatrol, a->getXCenter() <= cx ? "_customEvent_scaredl" : "_customEvent_scaredr", {});
    }
}

void Design_7_7_attach::bloodProbe() {
    const double cx = actor->getXCenter(), cy = actor->getYCenter();
    for (Actor* a : LiveActors::ofType(types::ARCHAEOLOGIST)) {
        if (std::abs(cx - a->getXCenter()) < _xplus + 20 && std::abs(cy - a->getYCenter()) < _yplus + 20)
            runLater(
                150, [this](TimedTask&) { bloodTask(); }, actor);
    }
}

void Design_7_7_attach::bloodTask() {
    setFlag(_blood2, "_blood2", true);
    if (actor->getAnimation() == _controlledanimation) actor->setAnimation(_controlblood);
    if (actor->getAnimation() == _defaultanimation) actor->setAnimation(_defaultblood);
    setFlag(_bloodtrail, "_bloodtrail", true);
    runLater(
        300, [this](TimedTask&) { setFlag(_bloodtrail, "_bloodtrail", false); }, actor);
}

void Design_7_7_attach::trailTask() {
    if (!_bloodtrail || !(std::abs(actor->getXVelocity()) > 3)) return;
    // Without a blood image (its actor type missing from the data) there is nothing to stamp.
    Image stamp = resizeImage(getImageForActor(_blood), 1.0, 1.0, true);
    if (!stamp) return;
    auto wrapper = std::make_shared<zentrel::BitmapWrapper>(std::make_shared<platform::Bitmap>(stamp, true));
    attachImageToLayer(wrapper, 1, "tile", static_cast<int>(std::trunc(actor->getX(true)) + _xplus),
                       static_cast<int>(std::trunc(actor->getYCenter()) + _yplus), 1);
}

}  // namespace scripts
