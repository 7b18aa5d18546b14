#pragma once
// Splits a simple polygon into convex pieces (Bayazit's decomposition): cut at the first reflex
// corner, towards the nearest visible vertex or towards a new point on the edge opposite, and
// go on with both halves until every piece is convex. The scene reader uses it to turn polygon
// regions and terrain into convex collision shapes.

#include <functional>
#include <optional>
#include <vector>

#include "core/utils/Point.h"

namespace zentrel {

class PolyDecompBayazit {
public:
    using Callback = std::function<void(const PolyDecompBayazit& piece)>;

    // Two points closer than this (squared distance) are one point; two lines whose
    // determinant is this small are parallel. The smallest normal double.
    static constexpr double EPSILON = 2.2250738585072014e-308;
    // Start of every nearest-candidate search.
    static constexpr double MAX_DISTANCE = 1.7976931348623157e308;

    // Takes the outline (closed implicitly: the last point joins the first, y down) and cleans
    // it: equal neighbours merged, points in straight runs dropped, turned counter-clockwise.
    explicit PolyDecompBayazit(std::vector<Point> points);

    void combineColinearPoints();
    std::vector<Point> points;
    void combineClosePoints();
    // The point at i taken cyclically (-1 is the last point); null for i < -n or no points.
    const Point* at(int i) const;
    bool isReflex(int i) const;
    // The cyclic run lower..upper, both included, as a new (cleaned) decomposer.
    PolyDecompBayazit polyFromRange(int lower, int upper) const;
    // Calls the callback once per convex piece, depth first, the smaller half of each cut
    // first. Returns false, reports no piece and logs the fault when the outline cannot be
    // decomposed: fewer than three distinct corners, or an outline that is not a simple
    // polygon (a cut that finds no edge or makes no progress).
    bool decompose(const Callback& callback) const;
    void makeCCW();

    static double area(const Point& a, const Point& b, const Point& c);
    static bool right(const Point& a, const Point& b, const Point& c);
    static bool rightOn(const Point& a, const Point& b, const Point& c);
    static bool left(const Point& a, const Point& b, const Point& c);
    static bool leftOn(const Point& a, const Point& b, const Point& c);
    static double sqdist(const Point& a, const Point& b);
    // Where the line through p1, p2 meets the line through q1, q2; none when parallel.
    static std::optional<Point> getIntersection(const Point& p1, const Point& p2, const Point& q1,
                                                const Point& q2);

private:
    enum class Split { Convex, Degenerate, Cut, Stuck };
    // One level of the decomposition: either this piece is convex, or it is cut into two.
    Split split(PolyDecompBayazit& first, PolyDecompBayazit& second) const;
    // Whether a cut from corner fromIndex to a point crosses no edge of the outline. The edges
    // at fromIndex and at the target corner toCorner, and the target edge toEdge, are not
    // counted (-1 for none).
    bool clearCut(const Point& from, const Point& to, int fromIndex, int toCorner, int toEdge) const;
    // The nearest corner j in from..to (taken cyclically) inside the reflex corner i's cone
    // that i can see; -1 when there is none.
    int closestVisible(int i, int from, int to) const;
    // The cyclic run lower..upper as it stands, not cleaned.
    std::vector<Point> rangePoints(int lower, int upper) const;
    // For indexes from -n on; callers guarantee at least one point.
    const Point& pt(long long i) const;
};

}  // namespace zentrel
