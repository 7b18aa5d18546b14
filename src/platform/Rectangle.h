#pragma once
// An axis-aligned rectangle in pixels: top-left corner (x, y) and size. A rectangle with a
// width or height of zero or less is empty.

#include <algorithm>

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0 && height > 0); }
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    // The common part; empty (0, 0, 0, 0) when they do not overlap.
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (!(r > l && b > t)) return {};
        return {l, t, r - l, b - t};
    }
};

}  // namespace platform
