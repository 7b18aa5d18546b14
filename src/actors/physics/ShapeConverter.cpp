/*
 * Turns the engine's polygon, circle and edge definitions into library shapes, and reads circles
 * and polygons back. A polygon is shifted by the offset, split into convex pieces if it has too
 * many corners, and each piece is reduced to a clean hull before the library sees it. Hulls that
 * are still too large are cut into fans. A refused definition is logged under the caller's label
 * and returns false with the output untouched, because outputs are written only after the last
 * check.
 */
#include "actors/physics/ShapeConverter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/utils/PolyDecompBayazit.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

std::string label(std::string_view what) {
    return what.empty() ? std::string("shape") : std::string(what);
}

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 for points in line.
// Doubles keep small differences that float products would lose.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Sums triangles that share corner 0, so the result is positive only for counterclockwise order,
// which is the order convexHull builds.
double hullArea(const std::vector<b2Vec2>& hull) {
    double area = 0;
    for (size_t i = 1; i + 1 < hull.size(); ++i) area += 0.5 * cross(hull[0], hull[i], hull[i + 1]);
    return area;
}

// Splits a convex polygon of more than 8 corners into fans of at most 8 that share corner 0.
void fanSplit(const std::vector<b2Vec2>& hull, std::vector<std::vector<b2Vec2>>& pieces) {
    if (hull.size() <= b2_maxPolygonVertices) {
        pieces.push_back(hull);
        return;
    }
    // Each piece begins with the last corner of the one before, so neighbours share an edge and
    // leave no gap. Ten corners give 0,1..7 and then 0,7,8,9. The loop condition leaves at least
    // one corner after `start`, so a piece never has fewer than 3.
    size_t start = 1;
    while (start + 1 < hull.size()) {
        const size_t end = std::min(hull.size() - 1, start + b2_maxPolygonVertices - 2);
        std::vector<b2Vec2> piece{hull[0]};
        for (size_t i = start; i <= end; ++i) piece.push_back(hull[i]);
        pieces.push_back(std::move(piece));
        start = end;
    }
}

}  // namespace

// Returns the hull counterclockwise from its leftmost point, or nothing when fewer than 3 distinct
// points or less than MIN_AREA remain. For a unit square the lower chain is (0,0), (1,0), (1,1),
// and the way back adds (0,1) and (0,0) again.
std::vector<b2Vec2> ShapeConverter::convexHull(const std::vector<b2Vec2>& points) {
    // Welded as the library welds: a point closer than half the linear slop to a kept one goes.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    std::vector<b2Vec2> ps;
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (const b2Vec2& p : ps)
            if (b2DistanceSquared(v, p) < weld) {
                unique = false;
                break;
            }
        if (unique) ps.push_back(v);
    }
    if (ps.size() < 3) return {};
    std::sort(ps.begin(), ps.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; a turn that is not strictly left is dropped (collinear points).
    std::vector<b2Vec2> hull(2 * ps.size());
    size_t k = 0;
    for (const b2Vec2& p : ps) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The condition tests i before lowering it, so the walk back starts at the second to last
    // point; the last is already on the hull. `lower` stops the pops from eating into the finished
    // lower chain.
    for (size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
        hull[k++] = ps[i];
    }
    // The walk back ends on the starting point, which is then in the list twice, so the last entry
    // is cut.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3 || hullArea(hull) < MIN_AREA) return {};
    return hull;
}

bool ShapeConverter::toPolygons(const PolygonDef& polygon, Vec2 offset, std::vector<b2PolygonShape>& out,
                                std::string_view what) {
    const std::vector<Vec2>& vs = polygon.vertices;
    if (vs.size() < 3) {
        platform::trace(label(what) + ": a polygon needs 3 corners, it has " + std::to_string(vs.size()));
        return false;
    }
    std::vector<b2Vec2> moved;
    moved.reserve(vs.size());
    for (const Vec2& v : vs) {
        // The sum is tested, not the corner alone, because the moved value is what the library
        // receives.
        const double x = v.x + offset.x;
        const double y = v.y + offset.y;
        if (!usable(x) || !usable(y)) {
            platform::trace(label(what) + ": a polygon corner is not a usable number");
            return false;
        }
        moved.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }

    std::vector<std::vector<b2Vec2>> pieces;
    // A polygon that fits goes on as one piece. Since each piece becomes its convex hull, a dent
    // in such a polygon is filled.
    if (moved.size() <= b2_maxPolygonVertices) {
        pieces.push_back(moved);
    } else {
        std::vector<Point> points;
        points.reserve(moved.size());
        for (const b2Vec2& v : moved) points.push_back({v.x, v.y});
        const bool ok = PolyDecompBayazit(std::move(points)).decompose([&](const PolyDecompBayazit& p) {
            std::vector<b2Vec2> piece;
            piece.reserve(p.points.size());
            for (const Point& q : p.points)
                piece.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y));
            pieces.push_back(std::move(piece));
        });
        // Pieces collected before a failure are dropped with the local list.
        if (!ok) {
            platform::trace(label(what) + ": a polygon of " + std::to_string(moved.size()) +
                            " corners cannot be split into convex pieces");
            return false;
        }
    }

    std::vector<b2PolygonShape> made;
    for (const std::vector<b2Vec2>& piece : pieces) {
        const std::vector<b2Vec2> hull = convexHull(piece);
        // A sliver without area is skipped and the rest of the polygon is kept; the call fails
        // only when no piece is left.
        if (hull.empty()) continue;
        if (hull.size() > b2_maxPolygonVertices) {
            std::vector<std::vector<b2Vec2>> fans;
            fanSplit(hull, fans);
            for (const std::vector<b2Vec2>& fan : fans) {
                b2PolygonShape s;
                s.Set(fan.data(), static_cast<int32>(fan.size()));
                made.push_back(s);
            }
            continue;
        }
        b2PolygonShape s;
        s.Set(hull.data(), static_cast<int32>(hull.size()));
        made.push_back(s);
    }
    if (made.empty()) {
        platform::trace(label(what) + ": a polygon has no area");
        return false;
    }
    // Shapes are appended, so what the caller already had in `out` stays in front.
    out.insert(out.end(), made.begin(), made.end());
    return true;
}

bool ShapeConverter::toCircle(const CircleDef& circle, Vec2 offset, b2CircleShape& out,
                              std::string_view what) {
    const double x = circle.p.x + offset.x;
    const double y = circle.p.y + offset.y;
    if (!usable(x) || !usable(y) || !usable(circle.radius)) {
        platform::trace(label(what) + ": a circle is not made of usable numbers");
        return false;
    }
    // The sign needs its own test, since squaring would give radius -1 an area of π.
    if (!(circle.radius > 0 && circle.radius * circle.radius * b2_pi >= MIN_AREA)) {
        platform::trace(label(what) + ": a circle has no area (radius " + std::to_string(circle.radius) +
                        ")");
        return false;
    }
    out.m_radius = static_cast<float>(circle.radius);
    out.m_p.Set(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool ShapeConverter::toEdge(const EdgeDef& edge, b2EdgeShape& out, std::string_view what) {
    for (double v : {edge.v1.x, edge.v1.y, edge.v2.x, edge.v2.y})
        if (!usable(v)) {
            platform::trace(label(what) + ": an edge is not made of usable numbers");
            return false;
        }
    const b2Vec2 a(static_cast<float>(edge.v1.x), static_cast<float>(edge.v1.y));
    const b2Vec2 b(static_cast<float>(edge.v2.x), static_cast<float>(edge.v2.y));
    // Lengths are compared squared and after narrowing to float, because two different doubles can
    // become the same float.
    if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
        platform::trace(label(what) + ": an edge has no length");
        return false;
    }
    // A two-sided edge collides from both sides and has no neighbouring vertices to smooth the
    // contact.
    out.SetTwoSided(a, b);
    return true;
}

// Coordinates come back as the shape holds them, with any offset included, and a polygon that was
// split gives only the one piece. Other shape types, edges among them, give a default ShapeDef.
ShapeDef ShapeConverter::fromShape(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        return CircleDef{c.m_radius, {c.m_p.x, c.m_p.y}};
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        PolygonDef def;
        for (int32 i = 0; i < p.m_count; ++i) def.vertices.push_back({p.m_vertices[i].x, p.m_vertices[i].y});
        return def;
    }
    return {};
}

}  // namespace zentrel
