// The actor's collision events in the physics mode: one record per live ordinary contact, made
// at the first step that sees the contact and refreshed at every later one, delivered to the
// actor's own collision listeners and then to the engine's dispatch.

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "core/Engine.h"
#include "io/GameModel.h"

namespace zentrel {

namespace {

// Side flags from one contact normal (from fixture A to fixture B, y down) for the body on side
// A or side B of the contact; a body on neither side gets none.
void addSides(bool onA, bool onB, Vec2 n, bool& fromTop, bool& fromLeft, bool& fromBottom, bool& fromRight) {
    if (onA) {
        fromBottom |= n.y > 0;
        fromTop |= n.y < 0;
        fromLeft |= n.x < 0;
        fromRight |= n.x > 0;
    } else if (onB) {
        fromBottom |= n.y < 0;
        fromTop |= n.y > 0;
        fromLeft |= n.x > 0;
        fromRight |= n.x < 0;
    }
}

// An ordinary actor: neither the tile collision group, nor a region, nor a terrain region.
bool isOrdinaryActor(const Actor& a) {
    return a.groupID != GameModel::TERRAIN_ID && a.groupID != GameModel::REGION_ID && !a.isTerrainRegion;
}

// The record of that contact under its key (the oldest first); with the key shared by two live
// contacts, the one made for this contact.
std::shared_ptr<Collision> recordOf(IntHashTable<std::shared_ptr<Collision>>& table, const Contact& contact) {
    const int k = contact.getKey();
    std::shared_ptr<Collision> first = table.get(k);
    if (first && first->contact == contact) return first;
    const int n = table.count(k);
    if (n <= 1) return nullptr;
    static std::vector<std::shared_ptr<Collision>> all;
    table.getAll(k, all);
    for (int i = 1; i < n; ++i)
        if (all[i] && all[i]->contact == contact) {
            std::shared_ptr<Collision> found = all[i];
            all.clear();
            return found;
        }
    all.clear();
    return nullptr;
}

}  // namespace

bool Actor::wantsCollisionEvents() const {
    return collisionListenerCount > 0 || (engine && (engine->hasCollisionListeners(typeID) ||
                                                     engine->hasCollisionListeners(groupID + GROUP_OFFSET)));
}

bool Actor::dropCollision(const Contact& contact) {
    std::shared_ptr<Collision> rec = recordOf(collisions, contact);
    if (!rec) return false;
    if (collisions.get(contact.getKey()) == rec)
        collisions.clr(contact.getKey());
    else
        collisions.remove(rec);
    --collisionsCount;
    return true;
}

void Actor::handleCollisions() {
    if (contactCount > 0 && contacts) {
        auto it = contacts->iterator();
        while (it->hasNext()) {
            const Contact contact = it->next();
            if (std::shared_ptr<Collision> rec = recordOf(collisions, contact)) {
                // A list shared with a mirror handed out earlier stays as the mirror saw it.
                if (rec->points.use_count() > 1)
                    rec->points = std::make_shared<Collision::Points>();
                else
                    rec->points->clear();
                contact.getWorldManifold(manifold);
                for (Vec2 p : manifold.points)
                    rec->points->emplace_back(p.x, p.y, manifold.normal.x, manifold.normal.y);
                continue;
            }
            auto rec = std::make_shared<Collision>();
            const PhysicsFixture fixtureA = contact.getFixtureA(), fixtureB = contact.getFixtureB();
            Actor* actorA = dynamic_cast<Actor*>(fixtureA.getOwner());
            Actor* actorB = dynamic_cast<Actor*>(fixtureB.getOwner());
            const bool thisIsA = actorA == this;
            Actor* other = thisIsA ? actorB : actorA;
            rec->contact = contact;
            rec->thisActor = this;
            rec->otherActor = other;
            rec->thisShape = thisIsA ? fixtureA : fixtureB;
            rec->otherShape = thisIsA ? fixtureB : fixtureA;
            rec->actorA = actorA;
            rec->actorB = actorB;
            contact.getWorldManifold(manifold);
            collisions.set(contact.getKey(), rec);
            ++collisionsCount;
            const PhysicsBody bodyA = contact.getBodyA(), bodyB = contact.getBodyB();
            const PhysicsBody otherBody = other ? other->body : PhysicsBody();
            // Every valid manifold point counts, also one lying on x = 0 or y = 0.
            for (Vec2 p : manifold.points) {
                const Vec2 n = manifold.normal;
                rec->points->emplace_back(p.x, p.y, n.x, n.y);
                // Without an actor on the other side the record is never delivered: no flags.
                if (!other) continue;
                Collision& c = *rec;
                addSides(body == bodyA, body == bodyB, n, c.thisFromTop, c.thisFromLeft, c.thisFromBottom,
                         c.thisFromRight);
                addSides(otherBody == bodyA, otherBody == bodyB, n, c.otherFromTop, c.otherFromLeft,
                         c.otherFromBottom, c.otherFromRight);
                c.thisCollidedWithActor |= isOrdinaryActor(*other);
                c.thisCollidedWithTile |= other->groupID == GameModel::TERRAIN_ID;
                c.thisCollidedWithTerrain |= other->isTerrainRegion;
                c.thisCollidedWithSensor |= c.otherShape.isSensor();
                c.otherCollidedWithActor |= isOrdinaryActor(*this);
                c.otherCollidedWithTile |= groupID == GameModel::TERRAIN_ID;
                c.otherCollidedWithTerrain |= isTerrainRegion;
                c.otherCollidedWithSensor |= c.thisShape.isSensor();
            }
        }
    }
    if (collisionsCount > 0) {
        auto it = collisions.iterator();
        while (it->hasNext()) {
            // Held for the delivery: a listener may end the contact and drop the record.
            const std::shared_ptr<Collision> c = it->next();
            if (!c || !c->thisActor || !c->otherActor || !c->thisActor->handlesCollisions ||
                !c->otherActor->handlesCollisions)
                continue;
            lastCollided = c->otherActor;
            Engine::invokeListeners(collisionListeners, *c);
            if (engine) engine->handleCollision(this, *c);
        }
    }
}

}  // namespace zentrel
