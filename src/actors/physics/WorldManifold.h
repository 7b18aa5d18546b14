#pragma once
// The points and normal of one contact in world coordinates (physics units): the normal points
// from the contact's first fixture to its second; only the contact's valid points are listed.

#include <vector>

#include "models/Shapes.h"

namespace zentrel {

struct WorldManifold {
    Vec2 normal;
    std::vector<Vec2> points;
};

}  // namespace zentrel
