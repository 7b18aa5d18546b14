#pragma once
// Turns the engine's shape records into the library's shapes, and refuses first what the library
// would stop the process on (its assertions abort): non-finite or out-of-range numbers, polygons
// without area or with fewer than three distinct corners, zero radii, zero-length edges, and
// more than 8 corners in one polygon (such a polygon is split into convex pieces instead).

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "models/Shapes.h"

namespace zentrel {

class ShapeConverter {
public:
    // Largest coordinate accepted, in physics units (a million pixels); beyond it the library's
    // float arithmetic loses the shape.
    static constexpr double MAX_COORD = 1.0e5;
    // Smallest polygon area accepted, in square physics units (a thousandth of a square pixel).
    static constexpr double MIN_AREA = 1.0e-5;

    // The polygon moved by offset, as convex pieces of at most 8 corners each. False (and no
    // piece) with a log line naming `what` when it is refused.
    static bool toPolygons(const PolygonDef& polygon, Vec2 offset, std::vector<b2PolygonShape>& out,
                           std::string_view what);
    static bool toCircle(const CircleDef& circle, Vec2 offset, b2CircleShape& out, std::string_view what);
    // A two-sided edge from v1 to v2.
    static bool toEdge(const EdgeDef& edge, b2EdgeShape& out, std::string_view what);

    // The convex hull of the points as the library would build it (close points welded,
    // collinear points dropped), counter-clockwise; empty when it has no area to speak of.
    static std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& points);
    // Whether a value fits a shape coordinate.
    static bool usable(double v) { return std::isfinite(v) && v <= MAX_COORD && v >= -MAX_COORD; }

    // The engine's shape of a library shape, in body coordinates (monostate for other classes).
    static ShapeDef fromShape(const b2Shape& shape);
};

}  // namespace zentrel
