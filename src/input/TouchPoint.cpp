/*
 * Takes a pointer sample, converting its stage position to the owner's coordinates once, at
 * construction.
 */
#include "input/TouchPoint.h"

namespace zentrel {

TouchPoint::TouchPoint(const platform::DisplayObject& owner, double stageX, double stageY, int id,
                       double time)
    : tid(id),
      sx(stageX),
      sy(stageY),
      lpt(owner.globalToLocal({stageX, stageY})),
      spt{stageX, stageY},
      time(time) {
    // The class declares lx and ly before lpt, so an initialiser reading lpt would run too early.
    lx = lpt.x;
    ly = lpt.y;
}

}  // namespace zentrel
