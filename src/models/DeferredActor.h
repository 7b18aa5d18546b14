#pragma once
// An actor a script asked for in the next scene; the engine creates it once that scene has loaded.

namespace zentrel {

class ActorType;

struct DeferredActor {
    DeferredActor(ActorType* type, double x, double y, int layer) : type(type), x(x), y(y), layer(layer) {}

    ActorType* type;  // owned by the game data
    double x;         // pixels
    double y;
    int layer;  // the layer argument the script gave
};

}  // namespace zentrel
