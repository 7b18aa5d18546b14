#pragma once
// An axis-aligned box in physics units (pixels / 10), y down.

#include "models/Shapes.h"

namespace zentrel {

struct AABB {
    Vec2 lower;
    Vec2 upper;

    // Touching edges count as overlap.
    bool overlaps(const AABB& o) const {
        return lower.x <= o.upper.x && o.lower.x <= upper.x && lower.y <= o.upper.y && o.lower.y <= upper.y;
    }
};

}  // namespace zentrel
