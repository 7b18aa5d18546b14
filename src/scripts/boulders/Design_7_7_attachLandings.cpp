// Boulder landings and blood: a falling boulder that lands shakes the screen and sounds, and on
// the ground raises dust and frightens the archaeologists near it; a boulder that meets an
// archaeologist is bloodied and, for a short while, stamps a blood trail as it rolls.

#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/EasyMath.h"
#include "behavior/TimedTask.h"
#include "graphics/BitmapWrapper.h"
#include "platform/Bitmap.h"
#include "scripts/ActorTypes.h"
#include "scripts/boulders/BoulderPossession.h"
#include "scripts/boulders/Design_7_7_attach.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::TimedTask;

namespace {

constexpr int kLandingSound = 104;
constexpr int kLandingChannel = 6;
// Archaeologists nearer than this to a landing flee.
constexpr double kScareDistance = 60;
const std::string kPatrol = "Back and Forth Horizontally";
using B = BoulderPossession;

}  // namespace

void Design_7_7_attach::land() {
    startShakingScreen(0.005, 0.5);
    setFlag(_falling, "_falling", false);
    setVolumeForChannel(0.6, kLandingChannel);
    playSoundOnChannel(getSound(kLandingSound), kLandingChannel);
}

void Design_7_7_attach::groundLanding(Collision& c) {
    if (!B::otherInGroup(c, groups::GROUND) || !c.thisFromBottom || !_falling) return;
    land();
    createRecycledActor(getActorType(types::LANDING), actor->getX(true) - 16 + _xplus,
                        actor->getY(true) + 2 * _yplus, FRONT);
    const double cx = actor->getXCenter();
    for (Actor* a : LiveActors::ofType(types::ARCHAEOLOGIST)) {
        if (!(zentrel::EasyMath::distance_to_target(actor, a) < kScareDistance)) continue;
        a->say(kPatrol, a->getXCenter() <= cx ? "_customEvent_scaredl" : "_customEvent_scaredr", {});
    }
}

void Design_7_7_attach::boulderLanding(Collision& c) {
    if (!B::otherInGroup(c, groups::BOULDERS) || !c.thisFromBottom || !_falling) return;
    land();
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
