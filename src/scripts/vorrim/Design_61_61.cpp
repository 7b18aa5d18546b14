#include "scripts/vorrim/Design_61_61.h"

#include "behavior/TimedTask.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Steering.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

using platform::Value;

void Design_61_61::init() {
    if (!actor) return;
    Steering::start(*this, [this] { step(); });
    // A body that comes out while the rage is released (out of a boulder, through a teleporter)
    // wears it as the body the statue found does.
    if (isSet(getGameAttribute("released"))) _customEvent_rage();
}

void Design_61_61::step() {
    const auto [xRock, yRock] = Steering::rockPoint<Design_61_61>();
    if (VorrimPlace::inBoulder()) {
        // Inside a boulder: pinned to it, no steering.
        Steering::pin(*actor, xRock, yRock, 16, true);
        return;
    }
    setGameAttribute("vorrim x", actor->getXCenter());
    setGameAttribute("vorrim y", actor->getYCenter());
    Steering::chase(*this, xRock, yRock);
}

void Design_61_61::_customEvent_maw() {
    zentrel::Actor* a = actor;
    if (!a) return;
    a->setAnimation("maw");
    runLater(
        7000, [a](zentrel::TimedTask&) { a->setAnimation("dread skull 2"); }, a);
}

void Design_61_61::_customEvent_captured() {
    if (!actor) return;
    setGameAttribute("released", false);
    createRecycledActor(getActorType(types::CAPTURE), actor->getX(true), actor->getY(true), FRONT);
    // Every body goes, this one last: also a second main body, as a teleporter brings out.
    for (int type : {types::VORRIM, types::MARKER, types::SIGHT, types::HIDDEN_SKIN, types::SKIN})
        for (zentrel::Actor* a : LiveActors::ofType(type))
            if (a != actor) recycleActor(a);
    recycleActor(actor);
}

void Design_61_61::_customEvent_rage() {
    if (!actor) return;
    actor->setFilter({createTintFilter(0xCC0000, 0.75)});
}

const platform::MemberTable& Design_61_61::members() {
    static const platform::MemberTable table(
        shape::Design_61_61::members(),
        {platform::operation<&Design_61_61::_customEvent_maw>("_customEvent_maw"),
         platform::operation<&Design_61_61::_customEvent_captured>("_customEvent_captured"),
         platform::operation<&Design_61_61::_customEvent_rage>("_customEvent_rage")});
    return table;
}

}  // namespace scripts
