// The engine's actor factory and its per-type pools: actors built from placement records,
// registered under scene-unique ids, and retired actors taken back into play.

#include <algorithm>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "io/Data.h"
#include "models/ActorInstance.h"
#include "models/Group.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace zentrel {

// Builds and registers an actor but runs neither its scripts nor the created listeners;
// createActorOfType does both afterwards. The two early returns come before anything is
// registered, so a refused placement uses up no id.
Actor* Engine::createActor(const ActorInstance& placement, bool) {
    ActorType* type = placement.actorType;
    if (!type) {
        platform::trace("Placement " + std::to_string(placement.elementID) + " names no actor type (" +
                        std::to_string(placement.actorID) + "); no actor made");
        return nullptr;
    }
    Data* data = Data::instance();
    auto* sprite = data ? dynamic_cast<Sprite*>(data->findResource(type->spriteID)) : nullptr;
    if (!sprite) {
        platform::trace("Actor type " + std::to_string(type->ID) + " has no sprite (" +
                        std::to_string(type->spriteID) + "); no actor made");
        return nullptr;
    }

    ActorArgs args;
    args.engine = this;
    args.ID = placement.elementID;
    args.groupID = placement.groupID;
    args.x = placement.x / physicsScale;
    args.y = placement.y / physicsScale;
    args.layerID = placement.layerID;
    args.width = sprite->width;
    args.height = sprite->height;
    args.sprite = sprite;
    // Points into the placement's own optional rather than at a copy, so it holds only while the
    // placement lives.
    args.behaviorValues = placement.behaviorValues ? &*placement.behaviorValues : nullptr;
    args.actorType = type;
    if (!NO_PHYSICS) args.bodyDef = type->bodyDef;
    args.typeID = type->ID;
    args.autoScale = type->autoScale;
    args.ignoreGravity = type->ignoreGravity;
    args.physicsMode = type->physicsMode;
    std::shared_ptr<Actor> made = Actor::create(args);
    Actor& actor = *made;
    // sceneActors takes over this shared pointer, while the tables and lists below store raw
    // pointers. The reference stays good because the move hands over ownership, not the object.
    sceneActors.push_back(std::move(made));

    if (placement.angle != 0) {
        if (actor.currOffset.x != 0 || actor.currOffset.y != 0) {
            // Rotate about the centre, then put the pivot back where it was.
            const int ox = static_cast<int>(actor.currOrigin.x), oy = static_cast<int>(actor.currOrigin.y);
            // Half sizes are cut to whole numbers: a 33 by 20 cache puts the pivot at (16, 10).
            actor.setOriginPoint(static_cast<int>(actor.cacheWidth * 0.5),
                                 static_cast<int>(actor.cacheHeight * 0.5));
            actor.setAngle(placement.angle, false);
            actor.setOriginPoint(ox, oy);
        } else {
            actor.setAngle(placement.angle, false);
        }
    }
    if (placement.scaleX != 1 || placement.scaleY != 1)
        actor.growTo(placement.scaleX, placement.scaleY, 0, nullptr);
    actor.name = type->name;
    moveActorToLayer(actor, placement.layerID);
    // An actor joins its pool at birth, while still in play. Retiring it later only sets its
    // recycled flag, so the list needs no change and never gains a second entry on reuse.
    recycledActorsOfType[type->ID].push_back(&actor);
    // Modes 0 and 1 join their group, higher modes do not. A group id that finds nothing is passed
    // over without a trace.
    if (type->physicsMode < 2) {
        auto* group = groups.find(placement.groupID);
        if (group && *group) (*group)->addChild(&actor);
    }
    // INTEGER_MAX asks for a fresh id, any other value is kept. With nextID at 12, a placement
    // numbered 40 raises it to 40 and the next fresh id is 41, so fresh ids stay clear of placed
    // ones.
    if (placement.elementID == Utils::INTEGER_MAX) {
        actor.ID = ++nextID;
    } else if (placement.elementID > nextID) {
        nextID = placement.elementID;
    }
    allActors.set(actor.ID, &actor);
    // Position and transform settled before the first step.
    actor.internalUpdate(0, false);
    actor.updateDrawingMatrix();
    // Retired actors remain in this list; removeActor is what takes them out.
    actorsOfType[type->ID].push_back(&actor);
    return &actor;
}

Actor* Engine::createActorOfType(ActorType* type, double x, double y, int layerID) {
    if (!type) {
        platform::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    // The casts drop fractions towards zero: 10.9 becomes 10 and -10.9 becomes -10.
    ActorInstance placement(Utils::INTEGER_MAX, static_cast<int>(x), static_cast<int>(y), 1, 1, layerID, 0,
                            type->groupID, type->ID, std::nullopt, false);
    // The constructor gets only the type's id, and createActor refuses a placement whose type
    // pointer is null.
    placement.actorType = type;
    Actor* actor = createActor(placement, true);
    if (!actor) return nullptr;
    actor->initScripts();
    runTypeGroupListeners(whenTypeGroupCreatedListeners, *actor);
    return actor;
}

// Only queues the request: no actor is made and no id taken here.
void Engine::createActorInNextScene(ActorType* type, double x, double y, int layerID) {
    actorsToCreateInNextScene.emplace_back(type, x, y, layerID);
}

Actor* Engine::getRecycledActorOfType(ActorType* type, double x, double y, int layerConstant) {
    // 0 is the scripts' front, 2 their back; everything else means the middle.
    const int layerID = layerConstant == 0   ? getTopLayer()
                        : layerConstant == 2 ? getBottomLayer()
                                             : getMiddleLayer();
    return getRecycledActorOfTypeOnLayer(type, x, y, layerID);
}

Actor* Engine::getRecycledActorOfTypeOnLayer(ActorType* type, double x, double y, int layerID) {
    if (!type) {
        platform::trace("Tried to reuse an actor of a null type.");
        return nullptr;
    }
    Actor* actor = nullptr;
    // A linear search in creation order, so the oldest retired actor goes first. Live actors share
    // the list, hence the test of the flag.
    for (Actor* candidate : recycledActorsOfType[type->ID]) {
        if (candidate && candidate->recycled && !candidate->destroyed) {
            actor = candidate;
            break;
        }
    }
    // This path has already run the scripts and created listeners, so it must return here or they
    // would run twice.
    if (!actor) return createActorOfType(type, x, y, layerID);

    actor->createTime = platform::getTimer();
    // The actor comes back under its old id, which recycleActor had taken out of the table.
    allActors.set(actor->ID, actor);
    actor->dead = actor->dying = actor->recycled = actor->killLeaveScreen = false;
    actor->switchToDefaultAnimation();
    actor->enableAllBehaviors();
    // Counterpart of the retireBody call in recycleActor, under the same condition.
    if (actor->physicsMode == 0 && actor->body && world) world->relinkBody(actor->body);
    actor->registry = platform::ValueMap();
    actor->enableActorDrawing();
    actor->setX(x, false, true);
    actor->setY(y, false, true);
    if (actor->physicsMode == 0) {
        // recycleActor parked these at 1000000, and boxOnScreen reads them to decide whether the
        // actor is on screen.
        actor->colX = x;
        actor->colY = y;
    }
    actor->setAngle(0, false);
    actor->setIgnoreGravity(actor->defaultGravity);
    actor->alpha = 1;
    actor->realScaleX = actor->realScaleY = 1;
    // Retirement switched this off, so the type's own setting is put back.
    if (actor->bodyDef) actor->continuousCollision = actor->bodyDef->bullet;
    moveActorToLayer(*actor, layerID);
    // Runs last, so scripts and listeners meet an actor already placed, reset and on its layer.
    actor->initScripts();
    runTypeGroupListeners(whenTypeGroupCreatedListeners, *actor);
    return actor;
}

// The list mixes live and retired actors, so callers must check the recycled flag. Null means a
// null type or one with no pool yet.
std::vector<Actor*>* Engine::getRecycledActorsOfType(ActorType* type) {
    if (!type) return nullptr;
    auto it = recycledActorsOfType.find(type->ID);
    return it == recycledActorsOfType.end() ? nullptr : &it->second;
}

Actor* Engine::getActor(int ID) {
    // nextID is the highest id handed out or placed so far, so it is itself in range.
    if (ID < 0 || ID > nextID) {
        platform::trace("Actor ID " + std::to_string(ID) + " is out of range (0 to " +
                        std::to_string(nextID) + ")");
        return nullptr;
    }
    return dynamic_cast<Actor*>(allActors.get(ID));
}

std::vector<Actor*>& Engine::getActorsOfType(ActorType* type) {
    // One shared empty list serves every miss, cleared on each call in case a caller added to it.
    noActors.clear();
    if (!type) {
        platform::trace("Error: getActorsOfType was passed a null type");
        return noActors;
    }
    auto it = actorsOfType.find(type->ID);
    return it == actorsOfType.end() ? noActors : it->second;
}

void Engine::optimizePool() {
    for (auto& [typeID, pool] : recycledActorsOfType) {
        // Gathered first because erasing from the pool while walking it would invalidate the
        // loop's iterators.
        std::vector<Actor*> retired;
        for (Actor* a : pool)
            if (a && a->recycled) retired.push_back(a);
        for (Actor* a : retired) {
            auto at = std::find(pool.begin(), pool.end(), a);
            if (at != pool.end()) pool.erase(at);
            // removeActor leaves the pool list alone, which is why the entry is erased here.
            removeActor(a);
        }
    }
}

// Runs `first`, then the type's listeners, then the group's. The table is keyed by the address of
// the type or group.
void Engine::runTypeGroupListeners(std::map<const void*, std::shared_ptr<ListenerList<Actor*>>>& table,
                                   Actor& actor, const std::function<void()>& first) {
    auto listOf = [&table](const void* key) -> std::shared_ptr<ListenerList<Actor*>> {
        if (!key) return nullptr;
        auto it = table.find(key);
        return it == table.end() ? nullptr : it->second;
    };
    // Both fetched before any listener runs; held so a listener that drops a list does not free it.
    auto ofType = listOf(actor.getType());
    auto ofGroup = listOf(actor.getGroup());
    if (first) first();
    if (ofType) invokeListeners(*ofType, &actor);
    if (ofGroup) invokeListeners(*ofGroup, &actor);
}

}  // namespace zentrel
