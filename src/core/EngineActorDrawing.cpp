// The actors' share of a frame's drawing: HUD actors that left play are dropped from the HUD
// table, and every actor's drawing listeners draw on its layer's overlay.

#include <cmath>
#include <vector>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/G.h"
#include "graphics/Layer.h"

namespace zentrel {

namespace {

// The actor as the drawing context reads it, for the length of its listeners' walk.
class DrawnActor : public PlacedActor {
public:
    explicit DrawnActor(const Actor& actor) : actor(actor) {}
    ActorPlacement placement() const override {
        return {actor.isHUD,       actor.smoothMove,   actor.drawX,        actor.drawY, actor.cacheWidth,
                actor.cacheHeight, actor.currOffset.x, actor.currOffset.y, actor.colX,  actor.colY};
    }

private:
    const Actor& actor;
};

}  // namespace

void Engine::drawActors() {
    if (!hudActors.isEmpty()) {
        std::vector<int> ids;
        auto keys = hudActors.keys();
        while (keys->hasNext()) ids.push_back(keys->next());
        for (int id : ids) {
            Actor* a = hudActors.get(id);
            if (a && (a->dead || a->recycled)) hudActors.clr(id);
        }
    }
    if (allActors.isEmpty() || !g) return;
    std::vector<int> ids;
    auto keys = allActors.keys();
    while (keys->hasNext()) ids.push_back(keys->next());
    for (int id : ids) {
        auto* a = dynamic_cast<Actor*>(allActors.get(id));
        if (!a || a->whenDrawingListeners.empty()) continue;
        // Only an interactive layer has overlays; an id naming a background layer draws nothing.
        auto* layer = dynamic_cast<Layer*>(layers.get(a->layerID).get());
        if (!layer || !layer->overlay || !layer->bitmapOverlay) continue;
        layer->drawnOn = true;
        g->graphics = &layer->overlay->graphics;
        g->canvas = layer->bitmapOverlay.get();
        g->drawActor = true;
        DrawnActor drawn(*a);
        g->actor = &drawn;
        if (a->smoothMove) {
            g->x = g->scaleX * (a->drawX - std::floor(a->cacheWidth * 0.5) - a->currOffset.x);
            g->y = g->scaleY * (a->drawY - std::floor(a->cacheHeight * 0.5) - a->currOffset.y);
        } else {
            g->x = g->scaleX * a->colX;
            g->y = g->scaleY * a->colY;
        }
        g->resetGraphicsSettings();
        invokeListeners(a->whenDrawingListeners, *g, 0, 0);
        g->actor = nullptr;
    }
}

}  // namespace zentrel
