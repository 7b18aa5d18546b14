#include "scripts/capture/Capture.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/Design_61_61.h"

namespace scripts {

using zentrel::Script;

namespace {
// The physics counts bodies as touching a little before they meet: a pixel spare.
constexpr double SPARE = 1;
}  // namespace

bool Capture::bySkin(const zentrel::Collision& c) {
    const void* skin = Script::getActorType(types::SKIN);
    const zentrel::Actor* other = c.otherActor;
    return skin && other &&
           (skin == static_cast<const void*>(other->getType()) ||
            skin == static_cast<const void*>(other->getGroup()));
}

bool Capture::byGround(const zentrel::Collision& c) {
    return IntruderDeaths::byGroup(c, groups::GROUND);
}

bool Capture::captureSkin(zentrel::Actor* skin) {
    if (IntruderDeaths::flag("captured")) return false;
    platform::trace("The Vorrim is captured");
    if (skin) skin->say(Design_61_61::NAME, "_customEvent_captured", {});
    return true;
}

bool Capture::trapOnSkin(double x, double y) {
    // The trap's sensing box and the skin's round body, as the sprites shape them.
    const Body& box = bodies::TRAP;
    const double left = x + box.left, top = y + box.top, right = x + box.right(), bottom = y + box.bottom();
    const double reach = bodies::SKIN.radius() + SPARE;
    for (const zentrel::Actor* skin : LiveActors::ofType(types::SKIN)) {
        // From the body's centre to the nearest point of the box.
        const double cx = skin->getXCenter(), cy = skin->getYCenter();
        const double dx = cx - std::clamp(cx, left, right), dy = cy - std::clamp(cy, top, bottom);
        if (dx * dx + dy * dy < reach * reach) return true;
    }
    return false;
}

namespace {
// How near a shot's centre comes to the skin's when the two touch.
double shotReach(int shotType) {
    return bodies::SKIN.radius() + bodyOf(shotType).radius() + SPARE;
}
}  // namespace

bool Capture::shotOnSkin(const zentrel::Actor* skin, const zentrel::Actor* shot, double x, double y) {
    if (!skin || !shot) return false;
    return std::hypot(skin->getXCenter() - x, skin->getYCenter() - y) < shotReach(shot->typeID);
}

bool Capture::shotCanMeet(int shotType, double fromX, double fromY, double x, double y) {
    const auto stop = IntruderDeaths::rockOnTheWay(fromX, fromY, x, y);
    return !stop || std::hypot(x - stop->x, y - stop->y) < shotReach(shotType);
}

bool Capture::trapOutOfTheOpen(double x, double y) {
    const Body& box = bodies::TRAP;
    const double cx = x + box.left + box.width / 2, cy = y + box.top + box.height / 2;
    // Beyond an edge no player sees it, and a Vorrim along that edge would be caught from nowhere.
    if (cx < 0 || cy < 0 || cx >= zentrel::Script::getSceneWidth() || cy >= zentrel::Script::getSceneHeight())
        return true;
    return IntruderDeaths::groundAt(cx, cy);
}

}  // namespace scripts
