// The simple-collision side of an actor (physics modes 1 and 2): its masks per animation, the
// overlap queries against groups of actors, the collision records of mask pairs with their
// delivery, and the one-pixel sweep of a move.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/Hitbox.h"
#include "actors/Masklist.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Puts the actor back where it was when a test placed it elsewhere, also when a mask throws.
class TestPlacement {
public:
    // The position to return to is kept in the actor's own _x and _y, so two placements of one
    // actor must not nest: the inner one would overwrite what the outer one has to restore.
    TestPlacement(Actor& actor, double x, double y) : actor(actor) {
        actor._x = actor.realX;
        actor._y = actor.realY;
        actor.resetReal(x, y);
    }
    ~TestPlacement() { actor.resetReal(actor._x, actor._y); }
    TestPlacement(const TestPlacement&) = delete;
    TestPlacement& operator=(const TestPlacement&) = delete;

private:
    Actor& actor;
};

// Touching edges count: this is the coarse test before the masks.
bool boxesTouch(const Actor& a, const Actor& o) {
    // An actor at colX 0 with a width of 32 passes against one at colX 32, as 32 >= 32, and fails
    // against one at colX 33.
    return a.colX + a.cacheWidth >= o.colX && a.colY + a.cacheHeight >= o.colY &&
           a.colX <= o.colX + o.cacheWidth && a.colY <= o.colY + o.cacheHeight;
}

bool isTileActor(const Actor* a) {
    return a && a->ID == Utils::INTEGER_MAX;
}

// The group whose response applies, or null.
const std::string* responseBetween(int a, int b) {
    // The lookup has a direction: a picks the row and b the cell, so a response entered for (a, b)
    // alone is not found when asking for (b, a).
    auto row = Collision::collisionResponses.find(a);
    if (row == Collision::collisionResponses.end()) return nullptr;
    auto cell = row->second.find(b);
    return cell == row->second.end() ? nullptr : &cell->second;
}

}  // namespace

// Builds the mask list of one animation and stores it under the animation's name. Boxes are made
// in mode 1 only; in another mode the stored list is empty.
void Actor::addMasks(const std::string& animName, const OrderedTable<int, HitboxDef>& shapes, int frameWidth,
                     int frameHeight) {
    std::vector<std::shared_ptr<Mask>> collected;
    if (physicsMode == 1) {
        for (const auto& [shapeID, def] : shapes) {
            HitboxDef box = def;
            // A box reaching outside its frame is cut to the frame, so that it never claims more
            // than the picture shows.
            if (frameWidth > 0 && frameHeight > 0 &&
                (box.x < 0 || box.y < 0 || box.x + box.width > frameWidth ||
                 box.y + box.height > frameHeight)) {
                // The near edges are clamped first and are the lower bound for the far ones, so no
                // size can turn negative. In a frame 32 wide, a box at x -4 with width 20 becomes
                // x 0 with width 16, and one at x 40 with width 10 becomes x 32 with width 0.
                const int left = std::clamp(box.x, 0, frameWidth), top = std::clamp(box.y, 0, frameHeight);
                const int right = std::clamp(box.x + box.width, left, frameWidth);
                const int bottom = std::clamp(box.y + box.height, top, frameHeight);
                platform::trace(describe("animation \"" + animName + "\": collision box " +
                                         std::to_string(shapeID) + " (" + std::to_string(box.x) + ", " +
                                         std::to_string(box.y) + ", " + std::to_string(box.width) + " x " +
                                         std::to_string(box.height) + ") reaches outside its " +
                                         std::to_string(frameWidth) + " x " + std::to_string(frameHeight) +
                                         " frame; cut to the frame"));
                box = {right - left, bottom - top, left, top, box.solid, box.groupID};
            }
            auto hitbox =
                std::make_shared<Hitbox>(box.width, box.height, box.x, box.y, box.solid, box.groupID);
            hitbox->assignTo(this);
            collected.push_back(std::move(hitbox));
        }
    }
    maskMap.set(animName, std::make_shared<Masklist>(collected, this));
}

// Expects two actors whose boxes already touch. With a _mask of its own, this actor tests the
// other's _mask or else its HITBOX, and a side with neither is a miss. Without one, its HITBOX is
// tested against the other's _mask; if the other has no _mask either, the touching boxes are
// enough and hit stays null.
bool Actor::masksMeet(Actor& o, std::shared_ptr<Mask>& hit) {
    if (_mask) {
        std::shared_ptr<Mask> m = o._mask ? o._mask : o.HITBOX;
        if (!m || !_mask->collide(*m)) return false;
        hit = m;
        return true;
    }
    if (!o._mask || (HITBOX && o._mask->collide(*HITBOX))) {
        hit = o._mask;
        return true;
    }
    return false;
}

// Stops at the first actor of the group met at (x, y) and leaves its mask in colMask; without a
// hit colMask keeps its earlier value. The actor itself is back at its real position when the call
// returns, as the placement ends with the scope.
Actor* Actor::collide(int group, double x, double y) {
    Group* g = engine ? engine->getGroup(group) : nullptr;
    if (!g) return nullptr;
    TestPlacement at(*this, x, y);
    for (size_t i = 0; i < g->list.size(); ++i) {
        Actor* o = g->list[i];
        if (!o || o == this || o->recycled || !o->collidable || !boxesTouch(*this, *o)) continue;
        std::shared_ptr<Mask> hit;
        if (masksMeet(*o, hit)) {
            colMask = std::move(hit);
            return o;
        }
    }
    return nullptr;
}

// Unlike collide, this gathers all actors of the group that are met and leaves colMask alone,
// which getAllCollisionInfo later sets for each of them.
void Actor::collideInto(int group, double x, double y, std::vector<Actor*>& into) {
    Group* g = engine ? engine->getGroup(group) : nullptr;
    if (!g) return;
    TestPlacement at(*this, x, y);
    for (size_t i = 0; i < g->list.size(); ++i) {
        Actor* o = g->list[i];
        if (!o || o == this || o->recycled || !o->collidable || !boxesTouch(*this, *o)) continue;
        std::shared_ptr<Mask> hit;
        // An actor already listed is not added twice, so one that is in several of the queried
        // groups gives a single entry.
        if (masksMeet(*o, hit) && std::find(into.begin(), into.end(), o) == into.end()) into.push_back(o);
    }
}

// The copy gives atoi the terminating zero that a string_view need not have. Text that does not
// start with a number reads as group 0.
Actor* Actor::collideTypes(std::string_view group, double x, double y) {
    const size_t before = collidedList.size();
    collideInto(std::atoi(std::string(group).c_str()), x, y, collidedList);
    return collidedList.size() > before ? collidedList.back() : nullptr;
}

// The groups come from the HITBOX and not from the argument, so an actor without a HITBOX meets
// nothing here. Regions are left out because sweepAxis asks for them separately. The result is the
// last actor added by this call: it is null as well when all those met were already in
// collidedList, so the list has to be cleared before a fresh question.
Actor* Actor::collideTypes(const std::vector<int>*, double x, double y) {
    const size_t before = collidedList.size();
    if (HITBOX)
        for (size_t i = 0; i < HITBOX->collideTypes.size(); ++i)
            if (const int g = HITBOX->collideTypes[i]; g != GameModel::REGION_ID)
                collideInto(g, x, y, collidedList);
    return collidedList.size() > before ? collidedList.back() : nullptr;
}

// The placement comes before the box test, which must see the actor at (x, y). Neither
// collidedList nor colMask is changed.
Actor* Actor::collideWith(Actor* other, double x, double y) {
    if (!other) return nullptr;
    TestPlacement at(*this, x, y);
    if (!boxesTouch(*this, *other) || !collidable || !other->collidable) return nullptr;
    std::shared_ptr<Mask> hit;
    return masksMeet(*other, hit) ? other : nullptr;
}

// Both go together: listChecked is an index into the list, and an old value would make
// getAllCollisionInfo skip the first entries of the next one.
void Actor::clearCollidedList() {
    collidedList.clear();
    listChecked = 0;
}

// Turns the entries of collidedList not yet looked at into records, one for this actor and a
// mirror for the other. It returns the last solid one, or null if nothing solid was met. The
// pointer does not own the record: simpleCollisions keeps it alive.
Collision* Actor::getAllCollisionInfo(double xDir, double yDir) {
    Collision* result = nullptr;
    while (listChecked < static_cast<int>(collidedList.size())) {
        std::shared_ptr<Collision> info = Collision::get();
        Actor* o = collidedList[static_cast<size_t>(listChecked)];
        // Set before fillCollisionInfo, which takes the other side's mask, bounds and group from
        // colMask.
        colMask = o ? o->_mask : nullptr;
        ++listChecked;
        if (!o || !fillCollisionInfo(*info, o, xDir, yDir)) {
            Collision::recycle(info);  // a region: no record, nobody to deliver it to
            continue;
        }
        addCollision(info);
        // For a pair that is already known, addCollision has handed the old mirror to the new
        // record. Only a record that is still without a link needs a mirror of its own in the
        // other actor's table.
        if (!info->linked()) {
            std::shared_ptr<Collision> mirror = Collision::get();
            info->switchData(mirror.get());
            o->addCollision(mirror);
        }
        if (info->solidCollision) result = info.get();
    }
    return result;
}

// Fills the record from this actor's side, reading the other's mask from colMask. For a region it
// only reports the actor to it and returns false, and the caller then gives the record back.
bool Actor::fillCollisionInfo(Collision& info, Actor* other, double xDir, double yDir) {
    if (other->isRegion) {
        other->regionAddActor(*this);
        return false;
    }
    info.actorA = info.thisActor = this;
    info.actorB = info.otherActor = other;
    info.maskA = _mask.get();
    info.maskB = colMask.get();
    const bool mineSolid = _mask && _mask->solid, otherSolid = colMask && colMask->solid;
    info.solidCollision = mineSolid && otherSolid;
    const Mask* checked = _mask ? _mask->lastCheckedMask : nullptr;
    info.groupA = checked ? checked->groupID : getGroupID();
    // The group of the other side's box that was met: the grid's for tiles, else the member of
    // the other's list that hit, else the other actor's own.
    if (isTileActor(other) && colMask) {
        info.groupB = colMask->groupID;
    } else if (colMask && colMask->_class == Mask::Kind::Masklist && colMask->lastCheckedMask) {
        info.groupB = colMask->lastCheckedMask->groupID;
    } else {
        info.groupB = other->getGroupID();
    }
    const std::string* response = responseBetween(getGroupID(), other->getGroupID());
    // A response set for the two groups overrides the masks in both directions: "sensor" makes two
    // solid masks passable, and another text makes the pair solid even if a mask is not.
    if (response) info.solidCollision = *response != "sensor";
    if (colMask) {
        info.useBounds = true;
        info.bounds = colMask->lastBounds;
    }
    // The flags name the side of this actor on which the contact lies. Against a tile the
    // direction of the move decides: xDir 1 sets thisFromRight. Between two actors their places
    // decide: with colX 10 here and 40 there, thisFromRight and otherFromLeft are set.
    if (xDir != 0) {
        if (isTileActor(other)) {
            info.thisFromLeft = xDir < 0;
            info.thisFromRight = xDir > 0;
        } else {
            info.thisFromLeft = colX > other->colX;
            info.thisFromRight = other->colX > colX;
        }
        info.otherFromLeft = !info.thisFromLeft;
        info.otherFromRight = !info.thisFromRight;
        info.thisFromTop = info.thisFromBottom = info.otherFromTop = info.otherFromBottom = false;
    }
    // Runs second and clears the horizontal flags, so a vertical direction would win if both were
    // given. sweepAxis passes one axis at a time and zero for the other.
    if (yDir != 0) {
        if (isTileActor(other)) {
            info.thisFromTop = yDir < 0;
            info.thisFromBottom = yDir > 0;
        } else {
            info.thisFromTop = colY > other->colY;
            info.thisFromBottom = other->colY > colY;
        }
        info.otherFromTop = !info.thisFromTop;
        info.otherFromBottom = !info.thisFromBottom;
        info.thisFromLeft = info.thisFromRight = info.otherFromLeft = info.otherFromRight = false;
    }
    info.thisCollidedWithActor = true;
    info.thisCollidedWithTile = isTileActor(other);
    info.thisCollidedWithSensor = response ? *response == "sensor" : !otherSolid;
    info.thisCollidedWithTerrain = false;
    info.otherCollidedWithActor = true;
    info.otherCollidedWithTile = isTileActor(this);
    info.otherCollidedWithSensor = !mineSolid;
    info.otherCollidedWithTerrain = false;
    return true;
}

// Finds the key of the record for two masks, compared by address and in either order, since a
// mirror may hold the same pair the other way round. The result is -1 if there is none.
int Actor::alreadyCollided(const Mask* maskA, const Mask* maskB) {
    auto keys = simpleCollisions.keys();
    while (keys->hasNext()) {
        const int key = keys->next();
        const std::shared_ptr<Collision> c = simpleCollisions.get(key);
        if (!c) continue;
        if ((c->maskA == maskA && c->maskB == maskB) || (c->maskA == maskB && c->maskB == maskA)) return key;
    }
    return -1;
}

// Stores a record under a new key, or puts it in the place of the pair's earlier record under the
// same key, so that a contact lasting many steps does not make the table grow.
std::shared_ptr<Collision> Actor::addCollision(std::shared_ptr<Collision> info) {
    if (!info) return info;
    const int key = alreadyCollided(info->maskA, info->maskB);
    if (key == -1) {
        simpleCollisions.clr(collisionsCount);
        simpleCollisions.set(collisionsCount, info);
        ++collisionsCount;
        return info;
    }
    const std::shared_ptr<Collision> old = simpleCollisions.get(key);
    // The link to the other actor's record must be taken over before old is recycled below. Both
    // sides then lose the remove mark that clearCollisionInfoList set at the start of the move,
    // because the pair has met again.
    info->switchData(old ? old->linked() : nullptr);
    info->remove = false;
    if (Collision* mirror = info->linked()) mirror->remove = false;
    if (old) Collision::recycle(old);
    simpleCollisions.clr(key);
    simpleCollisions.set(key, info);
    return info;
}

// Marks the records instead of erasing them, so that addCollision can still find the pair and its
// mirror. A pair that is not met again keeps the mark, and handleCollisionsSimple passes over it.
void Actor::clearCollisionInfoList() {
    if (collisionsCount <= 0) return;
    auto records = simpleCollisions.iterator();
    while (records->hasNext()) {
        const std::shared_ptr<Collision> c = records->next();
        if (!c) continue;
        c->remove = true;
        if (Collision* mirror = c->linked()) mirror->remove = true;
    }
}

void Actor::handleCollisionsSimple() {
    if (collisionsCount <= 0) return;
    // Taken first: listeners may move actors, which rewrites the table.
    std::vector<std::shared_ptr<Collision>> due;
    auto records = simpleCollisions.iterator();
    while (records->hasNext())
        if (std::shared_ptr<Collision> c = records->next()) due.push_back(std::move(c));
    for (const std::shared_ptr<Collision>& c : due) {
        // Checked at delivery and not while gathering: a listener called for an earlier record may
        // have moved the actor, which marks the later ones.
        if (c->remove || !c->thisActor || !c->otherActor) continue;
        lastCollided = c->otherActor;
        Engine::invokeListeners(collisionListeners, *c);
        if (!engine) continue;
        // The dispatch links its own mirror to the record; the pair's link is put back, so that
        // later moves keep writing the other actor's record.
        const std::weak_ptr<Collision> pair = c->linkedCollision;
        engine->handleCollision(this, *c);
        c->linkedCollision = pair;
    }
}

// From the centre to the edge of the box on one side: half the size, or where the last box hit
// ends when it is a Hitbox (offset and size along the axis, inside the actor's box).
double Actor::adjustBy(bool horizontal, bool farSide) const {
    // With a size of 32 and a hit box at offset 4 with extent 20, half is 16. The far side gives
    // 16 - (32 - 24) = 8 and the near side 16 - 4 = 12, the distances from the centre to the two
    // edges of that box.
    const double size = horizontal ? cacheWidth : cacheHeight, half = size * 0.5;
    const auto* h = _mask ? dynamic_cast<const Hitbox*>(_mask->lastCheckedMask) : nullptr;
    if (!h) return half;
    const int offset = horizontal ? h->get_x() : h->get_y();
    const int extent = horizontal ? h->get_width() : h->get_height();
    return farSide ? half - (size - (offset + extent)) : half - offset;
}

double Actor::adjustByWidth(bool right) const {
    return adjustBy(true, right);
}

double Actor::adjustByHeight(bool bottom) const {
    return adjustBy(false, bottom);
}

// Moves along x first and then along y from the x that was reached, so an actor blocked on one
// axis can still slide along the other. Without groups it moves freely and tests nothing.
void Actor::moveActorBy(double x, double y, const std::vector<int>* groups, bool sweep) {
    if (x == 0 && y == 0) return;
    // The loop in sweepAxis runs until the rest is zero, which an infinite or NaN distance would
    // never reach.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        platform::trace(
            describe("a move by (" + std::to_string(x) + ", " + std::to_string(y) + ") is ignored"));
        return;
    }
    // Done once for the move and not per axis, so that records made along x are still unmarked
    // when the move along y ends.
    clearCollisionInfoList();
    clearCollidedList();
    if (!groups) {
        realX += x;
        realY += y;
    } else {
        if (x != 0) sweepAxis(true, x, groups, sweep);
        if (y != 0) {
            // collideTypes reports newly listed actors only. An actor met along x would otherwise
            // go unnoticed along y.
            clearCollidedList();
            sweepAxis(false, y, groups, sweep);
        }
    }
    resetReal(realX, realY);
}

// Tests are made at whole-pixel positions while the actor advances by the exact step.
void Actor::sweepAxis(bool horizontal, double distance, const std::vector<int>* groups, bool sweep) {
    // A reference, so writing pos moves the actor itself, and testAt picks up the current value of
    // both axes at each call.
    double& pos = horizontal ? realX : realY;
    const auto testAt = [&](double t) { return horizontal ? std::pair{t, realY} : std::pair{realX, t}; };
    // Rounded in the direction of the move: from 10.25 by 0.5 the exact end is 10.75 and the
    // tested position is 11.
    const double target = distance > 0 ? std::ceil(pos + distance) : std::floor(pos + distance);
    // Without sweep a free end position is enough to go there in one go, and what lies between is
    // not tested. If the end is blocked, the steps below find out how far the actor gets.
    if (!collidable || (!sweep && !collideTypes(groups, testAt(target).first, testAt(target).second))) {
        pos += distance;
        return;
    }
    // The test above may have listed the very actors the steps must find, and a listed actor is
    // not reported again.
    clearCollidedList();
    double rest = distance;
    while (rest != 0) {
        // A distance of 2.5 is walked as 1, 1 and 0.5. The last step equals the rest, so the
        // subtraction gives exactly zero and the loop ends.
        double step = rest >= 1 || rest <= -1 ? 1 : std::abs(rest);
        if (!(rest > 0)) step = -step;
        const auto [tx, ty] = testAt(step > 0 ? std::ceil(pos + step) : std::floor(pos + step));
        if (Actor* region = collide(GameModel::REGION_ID, tx, ty)) region->regionAddActor(*this);
        if (collideTypes(groups, tx, ty)) {
            // Only a solid record ends the walk. Others are recorded and the actor goes on through
            // them, without a second record in this sweep since they stay listed.
            if (Collision* hit = getAllCollisionInfo(horizontal ? step : 0, horizontal ? 0 : step)) {
                (horizontal ? xSpeed : ySpeed) = 0;
                // Places the actor's edge against the bounds that were hit. With bounds at 100 of
                // size 16 and 16 from centre to edge, a move to the right ends at 100 - 16 = 84
                // and one to the left at 16 + 100 + 16 = 132. Without bounds the actor stays where
                // the step before left it.
                if (hit->useBounds) {
                    const double start = horizontal ? hit->bounds.x : hit->bounds.y;
                    const double size = horizontal ? hit->bounds.width : hit->bounds.height;
                    pos = step > 0
                              ? start - std::ceil(horizontal ? adjustByWidth(true) : adjustByHeight(true))
                              : std::floor(horizontal ? adjustByWidth(false) : adjustByHeight(false)) +
                                    start + size;
                }
                return;
            }
        }
        pos += step;
        rest -= step;
    }
}

void Actor::moveActorTo(double x, double y, const std::vector<int>* groups, bool sweep) {
    moveActorBy(x - realX, y - realY, groups, sweep);
}

void Actor::moveActorTowards(double x, double y, double distance, const std::vector<int>* groups,
                             bool sweep) {
    // The direction is scaled to the distance: for a target 3 right and 4 down, length is 5, and a
    // distance of 10 gives a move by (6, 8). The distance is not limited to the length. At the
    // target itself the zero point avoids a division by zero.
    const double dx = x - realX, dy = y - realY, length = std::sqrt(dx * dx + dy * dy);
    _point =
        length == 0 ? platform::Point{0, 0} : platform::Point{dx / length * distance, dy / length * distance};
    moveActorBy(_point.x, _point.y, groups, sweep);
}

}  // namespace zentrel

namespace zentrel {

void Actor::installRegionHitbox(double width, double height) {
    // The casts drop the fraction, so a width of 32.7 gives a box of 32. The box is not solid and
    // carries the region group.
    HITBOX = std::make_shared<Hitbox>(static_cast<int>(width), static_cast<int>(height), 0, 0, false,
                                      GameModel::REGION_ID);
    set_shape(HITBOX);
    isTerrain = true;
}

// Tests the two boxes where they are now, without a placement. If either actor has no HITBOX the
// region no longer holds it.
bool Actor::regionStillHolds(Actor& actor) {
    return HITBOX && actor.HITBOX && HITBOX->collide(*actor.HITBOX);
}

}  // namespace zentrel
