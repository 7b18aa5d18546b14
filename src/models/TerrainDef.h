#pragma once
// One terrain region (a static collision area with a fill colour) of a scene description.

#include <string>
#include <vector>

#include "models/Shapes.h"

namespace zentrel {

struct TerrainDef {
    // shape becomes the first of shapes (none when the list is empty).
    TerrainDef(std::vector<ShapeDef> shapes, int ID, std::string name, double x, double y, int groupID = 0,
               int fillColor = 0)
        : x(x),
          y(y),
          shape(shapes.empty() ? ShapeDef{} : shapes.front()),
          shapes(std::move(shapes)),
          ID(ID),
          name(std::move(name)),
          groupID(groupID),
          fillColor(fillColor) {}

    double x;  // physics units
    double y;
    ShapeDef shape;  // monostate when there are no shapes
    std::vector<ShapeDef> shapes;
    int ID;
    std::string name;
    int groupID;    // collision group; 0 when not given
    int fillColor;  // 0xRRGGBB; 0 when not given
};

}  // namespace zentrel
