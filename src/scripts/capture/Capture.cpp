#include "scripts/capture/Capture.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

using zentrel::Script;

namespace {
// The physics counts bodies as touching a little before they meet: a pixel spare.
constexpr double SPARE = 1;
}  // namespace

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

bool Capture::captureSkin(zentrel::Actor* skin) {
    if (IntruderDeaths::flag("captured")) return false;
    if (skin) skin->say("Follow the Mouse Copy", "_customEvent_captured", {});
    return true;
}

bool Capture::trapOnSkin(double x, double y) {
    const double left = x + TRAP_BOX_LEFT, top = y + TRAP_BOX_TOP;
    const double right = left + TRAP_BOX_WIDTH, bottom = top + TRAP_BOX_HEIGHT;
    const double reach = SKIN_RADIUS + SPARE;
    for (const zentrel::Actor* skin : LiveActors::ofType(SKIN)) {
        // From the body's centre to the nearest point of the box.
        const double cx = skin->getXCenter(), cy = skin->getYCenter();
        const double dx = cx - std::clamp(cx, left, right), dy = cy - std::clamp(cy, top, bottom);
        if (dx * dx + dy * dy < reach * reach) return true;
    }
    return false;
}

bool Capture::shotOnSkin(const zentrel::Actor* skin, double x, double y) {
    if (!skin) return false;
    const double reach = SKIN_RADIUS + SHOT_RADIUS + SPARE;
    return std::hypot(skin->getXCenter() - x, skin->getYCenter() - y) < reach;
}

bool Capture::trapOutOfTheOpen(double x, double y) {
    const double cx = x + TRAP_BOX_LEFT + TRAP_BOX_WIDTH / 2, cy = y + TRAP_BOX_TOP + TRAP_BOX_HEIGHT / 2;
    // Beyond an edge no player sees it, and a Vorrim along that edge would be caught from nowhere.
    if (cx < 0 || cy < 0 || cx >= zentrel::Script::getSceneWidth() || cy >= zentrel::Script::getSceneHeight())
        return true;
    return IntruderDeaths::groundAt(cx, cy);
}

}  // namespace scripts
