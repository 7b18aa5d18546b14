// What the boulder behaviours share: the ground test, the button's edges and
// the push-back from terrain.

#include "scripts/boulders/BoulderPossession.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"
#include "models/Group.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::Script;

bool BoulderPossession::groundAt(double x, double y) {
    return Script::tileExistsAt(Script::getTilePosition(1, y), Script::getTilePosition(0, x), 1, "tile");
}

void BoulderPossession::noteButton() {
    if (Script::isMouseReleased()) Script::setGameAttribute("can move", true);
    if (Script::isMousePressed()) Script::setGameAttribute("can move", false);
}

bool BoulderPossession::otherInGroup(const Collision& c, int groupID) {
    const zentrel::Group* group = Script::getActorGroup(groupID);
    const Actor* other = c.otherActor;
    if (!group || !other) return false;
    return group == other->getGroup() || static_cast<const void*>(group) == other->getType();
}

void BoulderPossession::pushBack(Actor* boulder, const Collision& c, const std::function<void(bool)>& nope) {
    if (!otherInGroup(c, 1) || c.thisFromBottom) return;
    double away;
    if (c.thisFromLeft)
        away = 2;
    else if (c.thisFromRight)
        away = -2;
    else
        return;
    nope(true);
    boulder->setXVelocity(0);
    boulder->setX(boulder->getX(true) + away, true, true);
    Script::runLater(
        500, [nope](zentrel::TimedTask&) { nope(false); }, boulder);
}

}  // namespace scripts
