#pragma once
// One terrain outline of a scene: a closed chain of edges the engine turns into a static body.

#include <optional>
#include <vector>

#include "models/Shapes.h"

namespace zentrel {

struct Wireframe {
    // Note the sizes come before the shapes.
    Wireframe(double x, double y, double width, double height, std::vector<EdgeDef> shape,
              std::optional<HitboxDef> shape2 = std::nullopt)
        : x(x), y(y), shape(std::move(shape)), shape2(shape2), width(width), height(height) {}

    double x;  // physics units
    double y;
    std::vector<EdgeDef> shape;       // the outline's edges, physics units
    std::optional<HitboxDef> shape2;  // a simple-collision mask; the scene reader never makes one
    double width;                     // the outline's extent, physics units
    double height;
};

}  // namespace zentrel
