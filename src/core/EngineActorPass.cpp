// The actors' part of every step (the shared animation timers, the pass over the live actors,
// collisions off for those that died) and of every frame end (display transforms, dead actors
// taken out).

#include <vector>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "models/Sprite.h"

namespace zentrel {

namespace {

// The live actors' ids when the walk starts. Updates may create, kill or retire actors; each id
// is looked up again when its turn comes, and the flags tell who is still to be updated.
std::vector<int> liveIDs(IntHashTable<ActorBase*>& table) {
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(table.size()));
    auto keys = table.keys();
    while (keys->hasNext()) ids.push_back(keys->next());
    return ids;
}

Actor* actorOf(ActorBase* base) {
    return base ? base->asActor() : nullptr;
}

// The live actors, in the table's order (test fakes left out).
std::vector<Actor*> liveActors(const IntHashTable<ActorBase*>& table) {
    std::vector<Actor*> actors;
    actors.reserve(static_cast<size_t>(table.size()));
    for (ActorBase* base : table.toArray())
        if (Actor* a = actorOf(base)) actors.push_back(a);
    return actors;
}

void prefetchRange(const void* from, const void* to) {
    for (const char* p = static_cast<const char*>(from); p < static_cast<const char*>(to); p += 64)
        __builtin_prefetch(p, 1);
}

// The frame end touches a few cache lines of each actor, and actors lie far apart: asking for
// those of an actor some places ahead keeps the walk from waiting on each actor in turn.
constexpr size_t kDrawingLookAhead = 8;

void prefetchForDrawing(const Actor& a) {
    // The display transform, then the actor's own fields from its base to the drawing matrix.
    prefetchRange(&a.x, &a.rotation + 1);
    prefetchRange(static_cast<const ActorBase*>(&a), &a.transformMatrix + 1);
}

}  // namespace

bool Engine::boxOnScreen(const Actor& a) {
    if (a.physicsMode == 0 && !(a.body && a.body.isEnabled())) return false;
    const double cx = -cameraX / SCALE, cy = -cameraY / SCALE;
    return a.colX + a.cacheWidth >= cx - paddingLeft && a.colY + a.cacheHeight >= cy - paddingTop &&
           a.colX < cx + screenWidth + paddingRight && a.colY < cy + screenHeight + paddingBottom;
}

void Engine::updateWorld(double elapsed) {
    updateRegions(elapsed);
    disableCollisionList.clear();
    clearCollisionPairs();
    Animation::updateAll(elapsed);
    for (int id : liveIDs(allActors)) {
        Actor* a = actorOf(allActors.get(id));
        if (!a || a->dead || a->recycled) continue;
        const bool onScreen = boxOnScreen(*a);
        a->isOnScreenCache = onScreen;
        if (a->physicsMode == 0 && a->body) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a);
            else if (a->body.isEnabled() || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        } else if (a->physicsMode > 0) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a);
            else if (onScreen || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        }
        if (a->dead) disableCollisionList.push_back(a);
    }
}

void Engine::updateAfterActors() {
    for (Actor* a : disableCollisionList)
        if (a) a->handlesCollisions = false;
}

void Engine::updateActorsForDrawing() {
    // Nothing here runs a script, and taking one actor out leaves the others where they are
    // (their owners hold them), so a snapshot of the actors serves the whole walk.
    const std::vector<Actor*> live = liveActors(allActors);
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kDrawingLookAhead < n) prefetchForDrawing(*live[i + kDrawingLookAhead]);
        Actor* a = live[i];
        if (a->physicsMode == 0 && !a->body) continue;
        if (a->currAnimation && a->currAnimation->needsBitmapUpdate()) a->currAnimation->updateBitmap();
        if (a->dead || a->dying) {
            removeActor(a);
        } else if (a->updateMatrix || a->resetOrigin) {
            // A paused actor keeps the flags, so a move made while it was paused is drawn once it
            // goes on (its rebuild does nothing while paused).
            if (a->paused) continue;
            a->updateDrawingMatrix();
            a->updateMatrix = a->resetOrigin = false;
        } else if (a->smoothMove && !(a->drawX == a->realX && a->drawY == a->realY)) {
            a->updateDrawingMatrix();
        }
    }
}

}  // namespace zentrel
