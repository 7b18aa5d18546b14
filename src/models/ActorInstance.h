#pragma once
// One actor the engine places when it loads a scene (or makes at run time through
// createActorOfType). Built by the scene reader; the engine reads it and never changes it.

#include <optional>
#include <string>

#include "models/Behavior.h"
#include "models/OrderedTable.h"

namespace zentrel {

class ActorType;

class ActorInstance {
public:
    using BehaviorValues = OrderedTable<std::string, BehaviorInstance>;

    // Stores the values (note behaviorValues before isCustomized), then resolves actorType from
    // the loaded game data: null when no resource has actorID or it is not an actor type.
    ActorInstance(int elementID, int x, int y, double scaleX, double scaleY, int layerID, int angle,
                  int groupID, int actorID, std::optional<BehaviorValues> behaviorValues, bool isCustomized);

    int elementID;  // the actor's id in the scene; 100000000 asks the engine for a fresh one
    int x;          // pixels
    int y;
    double scaleX;  // 1 for none
    double scaleY;
    int layerID;  // the scene layer the actor goes on
    int angle;    // degrees
    int groupID;  // collision group
    int actorID;  // the actor type's resource id
    bool isCustomized;
    // The placement's own behaviour values; none makes the actor take its type's values.
    std::optional<BehaviorValues> behaviorValues;
    ActorType* actorType;  // owned by the game data, which lives for the whole run
};

}  // namespace zentrel
