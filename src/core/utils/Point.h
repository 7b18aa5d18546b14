#pragma once
// A plain 2-D point of 64-bit coordinates, as outlines and the geometry helpers use it.

namespace zentrel {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace zentrel
