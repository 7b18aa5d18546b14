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
    for (int id : liveIDs(allActors)) {
        Actor* a = actorOf(allActors.get(id));
        if (!a || (a->physicsMode == 0 && !a->body)) continue;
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
