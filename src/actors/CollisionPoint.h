#pragma once
// One contact point of a collision with the contact normal. The physics mode stores the world
// manifold's point and normal as they are: physics units, a unit normal from the contact's first
// fixture to its second.

namespace zentrel {

struct CollisionPoint {
    CollisionPoint() = default;
    CollisionPoint(double x, double y, double normalX, double normalY)
        : x(x), y(y), normalX(normalX), normalY(normalY) {}

    bool operator==(const CollisionPoint&) const = default;

    double x = 0;
    double y = 0;
    double normalX = 0;
    double normalY = 0;
};

}  // namespace zentrel
