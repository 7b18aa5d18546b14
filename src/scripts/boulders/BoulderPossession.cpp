// What the boulder behaviours share: the ground test and the straight way out, the button's
// edges, the push-back from terrain and the tip off an edge.

#include "scripts/boulders/BoulderPossession.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"
#include "models/Group.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

using zentrel::Actor;
using zentrel::Collision;
using zentrel::Script;

bool BoulderPossession::groundAt(double x, double y) {
    return IntruderDeaths::groundAt(x, y);
}

std::optional<std::pair<double, double>> BoulderPossession::straightExit(double cx, double cy, double mx,
                                                                         double my, double extentX,
                                                                         double extentY) {
    const double dx = mx - cx, dy = my - cy;
    const std::pair<double, double> beside{dx > 0 ? cx + extentX + 22 : cx - extentX - 22, cy};
    const std::pair<double, double> belowOrAbove{cx, dy > 0 ? cy + extentY + 22 : cy - extentY - 22};
    const bool aside = std::abs(dx) >= 16, upOrDown = std::abs(dy) >= 16;
    const bool besideFirst = std::abs(dx) > std::abs(dy);
    for (const auto& [point, offSide] :
         {besideFirst ? std::pair{beside, aside} : std::pair{belowOrAbove, upOrDown},
          besideFirst ? std::pair{belowOrAbove, upOrDown} : std::pair{beside, aside}})
        if (offSide && groundAt(point.first, point.second)) return point;
    return std::nullopt;
}

namespace {
// How far the point lies outside the boulder's frame on each axis; 0 on an axis it is within.
std::pair<double, double> outside(const Actor* boulder, double x, double y) {
    const double left = boulder->getX(false), top = boulder->getY(false);
    return {std::max({left - x, x - left - boulder->getWidth(), 0.0}),
            std::max({top - y, y - top - boulder->getHeight(), 0.0})};
}
}  // namespace

bool BoulderPossession::outPastASide(const Actor* boulder, double x, double y) {
    // Straight beside, above or below the boulder's body; or in a cell that meets the body along
    // a side, at least the Vorrim's own width of it; else only at a corner.
    const double tw = Script::getTileWidth(), th = Script::getTileHeight();
    if (!(tw > 0 && th > 0)) return true;
    const Body body = bodyOf(boulder->typeID);
    const double left = boulder->getX(false) + body.left, top = boulder->getY(false) + body.top;
    const double right = body.width > 0 ? left + body.width : boulder->getX(false) + boulder->getWidth();
    const double bottom = body.height > 0 ? top + body.height : boulder->getY(false) + boulder->getHeight();
    if ((x >= left && x <= right) || (y >= top && y <= bottom)) return true;
    const double cellX = std::floor(x / tw) * tw, cellY = std::floor(y / th) * th;
    const double alongX = std::min(right, cellX + tw) - std::max(left, cellX);
    const double alongY = std::min(bottom, cellY + th) - std::max(top, cellY);
    const double passage = bodies::VORRIM.width;
    if (alongX >= passage || alongY >= passage) return true;
    // Off a corner: only where the rock goes on round to a side of the boulder.
    return groundAt(x, boulder->getYCenter()) || groundAt(boulder->getXCenter(), y);
}

std::optional<std::pair<double, double>> BoulderPossession::wayOut(const Actor* boulder, double mx, double my,
                                                                   double extentX, double extentY) {
    if (auto straight = straightExit(boulder->getXCenter(), boulder->getYCenter(), mx, my, extentX, extentY))
        return straight;
    // The pointer beside the boulder, less than a cell out; a pointer on the boulder is left to
    // the rule.
    const auto [outX, outY] = outside(boulder, mx, my);
    const bool beside = (outX > 0 || outY > 0) && outX < Script::getTileWidth() &&
                        outY < Script::getTileHeight() && outPastASide(boulder, mx, my);
    if (beside) return std::pair{mx, my};
    return std::nullopt;
}

bool BoulderPossession::claimReleaseToEnter() {
    return VorrimPlace::present() && Script::takeMouseRelease();
}

bool BoulderPossession::claimReleaseToLeave(const Actor* boulder, const BoulderFooting& footing) {
    return footing.borne() && std::abs(boulder->getYVelocity()) < AT_REST_SPEED && Script::takeMouseRelease();
}

namespace {
const std::string PASSING_IN = "the Vorrim passing in", INSIDE = "the Vorrim inside";
}  // namespace

void BoulderPossession::markPassingIn(Actor* boulder, bool passing) {
    boulder->setActorValue(PASSING_IN, passing);
}

void BoulderPossession::markInside(Actor* boulder, bool inside) {
    boulder->setActorValue(INSIDE, inside);
}

namespace {
bool marked(const Actor* boulder, const std::string& mark) {
    const platform::Value v = boulder->getActorValue(mark);
    return v.isBool() && v.asBool();
}
}  // namespace

bool BoulderPossession::holdsVorrim(const Actor* boulder) {
    return marked(boulder, PASSING_IN) || marked(boulder, INSIDE);
}

Actor* BoulderPossession::possessed() {
    if (!VorrimPlace::inBoulder()) return nullptr;
    for (int type : members::BOULDERS)
        for (Actor* boulder : LiveActors::ofType(type))
            if (marked(boulder, INSIDE)) return boulder;
    return nullptr;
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
    if (!otherInGroup(c, groups::GROUND) || c.thisFromBottom) return;
    double away;
    if (c.thisFromLeft)
        away = 2;
    else if (c.thisFromRight)
        away = -2;
    else
        return;
    nope(true);
    // Only the sideways speed stops: a boulder pushed off a wall while it falls goes on falling.
    boulder->setXVelocity(0);
    boulder->setX(boulder->getX(true) + away, false, true);
    Script::runLater(
        500, [nope](zentrel::TimedTask&) { nope(false); }, boulder);
}

void BoulderFooting::tip(Actor* boulder) {
    const auto [wasBorne, left, right, touched] = take();
    borneLast = wasBorne;
    const double cx = boulder->getXCenter(), v = boulder->getXVelocity();
    // Half a pixel of play: a boulder standing on a point under its centre stays, and so does one
    // that rolls onto what bears it, over a crack's far rim or back onto a ledge.
    const int side = !wasBorne ? 0 : right < cx - 0.5 ? 1 : left > cx + 0.5 ? -1 : 0;
    if (side == 0 || side * v < 0) {
        // Off the edge, or onto what bears it: the slide is over. One pushed back keeps the push.
        if (tipping && side == 0) boulder->setXVelocity(speedBefore);
        tipping = false;
        return;
    }
    if (!tipping) speedBefore = v;
    tipping = true;
    boulder->setXVelocity(side > 0 ? std::max(v, TIP_SPEED) : std::min(v, -TIP_SPEED));
}

}  // namespace scripts
