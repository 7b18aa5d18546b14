#pragma once
// One pointer sample of the gesture recogniser: its id, its position in the owner's and the
// stage's coordinates, and the clock in seconds when it was taken.

#include "platform/DisplayObject.h"
#include "platform/Point.h"

namespace zentrel {

class TouchPoint {
public:
    TouchPoint(const platform::DisplayObject& owner, double stageX, double stageY, int id, double time);

    int tid;
    double lx, ly;
    double sx, sy;
    platform::Point lpt, spt;
    double time;

    // Squared stage distance to another sample.
    double distSqr(const TouchPoint& other) const {
        return (other.sx - sx) * (other.sx - sx) + (other.sy - sy) * (other.sy - sy);
    }
};

}  // namespace zentrel
