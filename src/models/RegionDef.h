#pragma once
// One region (an invisible trigger area) of a scene description, from which the engine builds
// the live region when it loads the scene.

#include <optional>
#include <string>
#include <vector>

#include "models/Shapes.h"
#include "platform/Rectangle.h"

namespace zentrel {

struct RegionDef {
    // shape becomes the first of shapes (none when the list is empty).
    RegionDef(std::vector<ShapeDef> shapes, int ID, std::string name, double x, double y, int shapeID = 0,
              std::optional<platform::Rectangle> simpleBounds = std::nullopt)
        : x(x),
          y(y),
          shape(shapes.empty() ? ShapeDef{} : shapes.front()),
          shapes(std::move(shapes)),
          ID(ID),
          name(std::move(name)),
          shapeID(shapeID),
          simpleBounds(simpleBounds) {}

    double x;  // physics units
    double y;
    ShapeDef shape;                // monostate when there are no shapes
    std::vector<ShapeDef> shapes;  // a box, a circle or the convex pieces of a polygon
    int ID;
    std::string name;
    int shapeID;  // 0 when not given
    // The region's box in the simple-collision mode (pixels, at 0, 0), built instead of shapes.
    std::optional<platform::Rectangle> simpleBounds;
};

}  // namespace zentrel
