#pragma once
// A point in pixels (y grows downwards).

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace platform
