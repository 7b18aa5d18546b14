#include "scripts/capture/Capture.h"

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "scripts/intruders/IntruderDeaths.h"

namespace scripts {

using zentrel::Script;

bool Capture::bySkin(const zentrel::Collision& c) {
    const void* skin = Script::getActorType(SKIN);
    const zentrel::Actor* other = c.otherActor;
    return skin && other &&
           (skin == static_cast<const void*>(other->getType()) ||
            skin == static_cast<const void*>(other->getGroup()));
}

bool Capture::byGround(const zentrel::Collision& c) {
    return IntruderDeaths::byGroup(c, GROUND_GROUP);
}

void Capture::captureSkin(zentrel::Actor* skin) {
    if (skin) skin->say("Follow the Mouse Copy", "_customEvent_captured", {});
}

}  // namespace scripts
