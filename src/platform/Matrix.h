#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty (pixels, y down, so a positive
// rotation turns clockwise on screen).

#include <cmath>

#include "platform/Point.h"

namespace platform {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void identity() { *this = Matrix{}; }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) { *this = concatenated({sx, 0, 0, sy, 0, 0}); }
    // Angle in radians.
    void rotate(double angle) {
        double cs = std::cos(angle), sn = std::sin(angle);
        *this = concatenated({cs, sn, -sn, cs, 0, 0});
    }
    // This transform followed by `m`.
    void concat(const Matrix& m) { *this = concatenated(m); }
    Matrix concatenated(const Matrix& m) const {
        return {a * m.a + b * m.c,       a * m.b + b * m.d,       c * m.a + d * m.c,
                c * m.b + d * m.d,       tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    // The reverse transform; a singular matrix gives the identity moved to (-tx, -ty).
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {1, 0, 0, 1, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace platform
