/*
 * Copies the placement's values, then looks up the actor type once, during construction, so the
 * game data must be installed and already hold that resource for actorType to be set.
 */
#include "models/ActorInstance.h"

#include "models/DataAccess.h"
#include "models/Sprite.h"

namespace zentrel {

ActorInstance::ActorInstance(int elementID, int x, int y, double scaleX, double scaleY, int layerID,
                             int angle, int groupID, int actorID,
                             std::optional<BehaviorValues> behaviorValues, bool isCustomized)
    : elementID(elementID),
      x(x),
      y(y),
      scaleX(scaleX),
      scaleY(scaleY),
      layerID(layerID),
      angle(angle),
      groupID(groupID),
      actorID(actorID),
      isCustomized(isCustomized),
      behaviorValues(std::move(behaviorValues)),
      actorType(nullptr) {
    // With no loader installed, actorType keeps its initial null.
    if (DataAccess* data = DataAccess::current())
        actorType = dynamic_cast<ActorType*>(data->findResource(actorID));
}

}  // namespace zentrel
