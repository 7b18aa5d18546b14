#include "core/utils/PolyDecompBayazit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace zentrel {

PolyDecompBayazit::PolyDecompBayazit(std::vector<Point> pts) : points(std::move(pts)) {
    combineClosePoints();
    combineColinearPoints();
    makeCCW();
}

double PolyDecompBayazit::area(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool PolyDecompBayazit::left(const Point& a, const Point& b, const Point& c) {
    return area(a, b, c) > 0;
}
bool PolyDecompBayazit::leftOn(const Point& a, const Point& b, const Point& c) {
    return area(a, b, c) >= 0;
}
bool PolyDecompBayazit::right(const Point& a, const Point& b, const Point& c) {
    return area(a, b, c) < 0;
}
bool PolyDecompBayazit::rightOn(const Point& a, const Point& b, const Point& c) {
    return area(a, b, c) <= 0;
}

double PolyDecompBayazit::sqdist(const Point& a, const Point& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::optional<Point> PolyDecompBayazit::getIntersection(const Point& p1, const Point& p2, const Point& q1,
                                                        const Point& q2) {
    const double a1 = p2.y - p1.y;
    const double b1 = p1.x - p2.x;
    const double c1 = a1 * p1.x + b1 * p1.y;
    const double a2 = q2.y - q1.y;
    const double b2 = q1.x - q2.x;
    const double c2 = a2 * q1.x + b2 * q1.y;
    const double det = a1 * b2 - a2 * b1;
    if (!(std::fabs(det) > EPSILON)) return std::nullopt;  // parallel (or not a number)
    return Point{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

const Point* PolyDecompBayazit::at(int i) const {
    const int n = static_cast<int>(points.size());
    if (n == 0) return nullptr;
    const int k = (i % n + n) % n;  // avoids overflow of i + n near the Int limit
    // The truncating (i + n) mod n leaves indexes below -n negative: those have no point.
    if (i < -n) return nullptr;
    return &points[static_cast<size_t>(k)];
}

const Point& PolyDecompBayazit::pt(long long i) const {
    const long long n = static_cast<long long>(points.size());
    return points[static_cast<size_t>((i % n + n) % n)];
}

bool PolyDecompBayazit::isReflex(int i) const {
    // at(i - 1) has no point for i <= -n.
    if (points.empty() || i <= -static_cast<int>(points.size())) return false;
    return right(pt(i - 1LL), pt(i), pt(i + 1LL));
}

void PolyDecompBayazit::combineClosePoints() {
    const int n = static_cast<int>(points.size());
    std::vector<Point> kept;
    kept.reserve(points.size());
    for (int i = 0; i < n; ++i)
        if (sqdist(pt(i), pt(i + 1)) > EPSILON) kept.push_back(pt(i));
    points = std::move(kept);
}

void PolyDecompBayazit::combineColinearPoints() {
    const int n = static_cast<int>(points.size());
    std::vector<Point> kept;
    kept.reserve(points.size());
    for (int i = 0; i < n; ++i)
        if (getIntersection(pt(i - 1), pt(i), pt(i), pt(i + 1))) kept.push_back(pt(i));
    points = std::move(kept);
}

void PolyDecompBayazit::makeCCW() {
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    int br = 0;
    for (int i = 1; i < n; ++i)
        if (pt(br).y > pt(i).y || (pt(i).y == pt(br).y && pt(i).x > pt(br).x)) br = i;
    if (!left(pt(br - 1), pt(br), pt(br + 1))) std::reverse(points.begin(), points.end());
}

PolyDecompBayazit PolyDecompBayazit::polyFromRange(int lower, int upper) const {
    return PolyDecompBayazit(rangePoints(lower, upper));
}

std::vector<Point> PolyDecompBayazit::rangePoints(int lower, int upper) const {
    const int n = static_cast<int>(points.size());
    std::vector<Point> run;
    if (n > 0 && lower >= 0 && upper >= 0) {
        lower = std::min(lower, n - 1);
        upper = std::min(upper, n - 1);
        if (lower < upper) {
            run.assign(points.begin() + lower, points.begin() + upper + 1);
        } else {
            run.assign(points.begin() + lower, points.end());
            run.insert(run.end(), points.begin(), points.begin() + upper + 1);
        }
    }
    return run;
}

namespace {
bool onSegment(const Point& a, const Point& b, const Point& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether the segments a-b and c-d meet, touching included.
bool segmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double o1 = PolyDecompBayazit::area(a, b, c);
    const double o2 = PolyDecompBayazit::area(a, b, d);
    const double o3 = PolyDecompBayazit::area(c, d, a);
    const double o4 = PolyDecompBayazit::area(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}
}  // namespace

bool PolyDecompBayazit::clearCut(const Point& from, const Point& to, int fromIndex, int toCorner,
                                 int toEdge) const {
    const int n = static_cast<int>(points.size());
    auto touches = [&](int k, int corner) {
        return corner >= 0 && (k == corner || k == (corner + n - 1) % n);
    };
    for (int k = 0; k < n; ++k) {
        // Edge k runs from corner k to corner k + 1; the edges at the cut's own ends meet it
        // there by construction.
        if (touches(k, fromIndex) || touches(k, toCorner) || k == toEdge) continue;
        if (segmentsMeet(from, to, pt(k), pt(k + 1))) return false;
    }
    return true;
}

int PolyDecompBayazit::closestVisible(int i, int from, int to) const {
    const int n = static_cast<int>(points.size());
    double closestDist = MAX_DISTANCE;
    int closestIndex = -1;
    for (int j = from; j <= to; ++j) {
        const int k = j % n;
        if (k == i) continue;
        if (leftOn(pt(i - 1), pt(i), pt(j)) && rightOn(pt(i + 1), pt(i), pt(j))) {
            const double d = sqdist(pt(i), pt(j));
            // The nearest corner in the cone may sit behind another edge; a cut to it would
            // cross the outline and give overlapping pieces.
            if (d < closestDist && clearCut(pt(i), pt(j), i, k, -1)) {
                closestDist = d;
                closestIndex = k;
            }
        }
    }
    return closestIndex;
}

PolyDecompBayazit::Split PolyDecompBayazit::split(PolyDecompBayazit& first, PolyDecompBayazit& second) const {
    const int n = static_cast<int>(points.size());
    if (n < 3) return Split::Degenerate;

    int i = 0;
    while (i < n && !isReflex(i)) ++i;
    if (i == n) return Split::Convex;

    double lowerDist = MAX_DISTANCE, upperDist = MAX_DISTANCE;
    int lowerIndex = 0, upperIndex = 0;
    std::optional<Point> lowerPoint, upperPoint;
    for (int j = 0; j < n; ++j) {
        if (left(pt(i - 1), pt(i), pt(j)) && rightOn(pt(i - 1), pt(i), pt(j - 1))) {
            auto p = getIntersection(pt(i - 1), pt(i), pt(j), pt(j - 1));
            if (p && right(pt(i + 1), pt(i), *p)) {
                const double d = sqdist(*p, pt(i));
                if (d < lowerDist) {
                    lowerDist = d;
                    lowerPoint = p;
                    lowerIndex = j;
                }
            }
        }
        if (left(pt(i + 1), pt(i), pt(j + 1)) && rightOn(pt(i + 1), pt(i), pt(j))) {
            auto p = getIntersection(pt(i + 1), pt(i), pt(j), pt(j + 1));
            if (p && left(pt(i - 1), pt(i), *p)) {
                const double d = sqdist(*p, pt(i));
                if (d < upperDist) {
                    upperDist = d;
                    upperPoint = p;
                    upperIndex = j;
                }
            }
        }
    }

    PolyDecompBayazit lowerPiece({}), upperPiece({});
    // A cut to the corner itself or to a neighbour would hand back the whole outline.
    auto usable = [&](int c) { return c >= 0 && c != i && c != (i + 1) % n && c != (i + n - 1) % n; };
    if (lowerIndex == (upperIndex + 1) % n) {
        // Both rays hit the same edge: cut to the middle of the two hits.
        if (!lowerPoint || !upperPoint) return Split::Stuck;  // not a simple polygon
        const Point s{(lowerPoint->x + upperPoint->x) * 0.5, (lowerPoint->y + upperPoint->y) * 0.5};
        if (clearCut(pt(i), s, i, -1, upperIndex)) {
            // The new point joins each half before the half is cleaned and oriented: without it
            // the half's closing edge may cross the outline and turn the half the wrong way.
            auto lowerRun = rangePoints(i, upperIndex);
            lowerRun.push_back(s);
            lowerPiece = PolyDecompBayazit(std::move(lowerRun));
            auto upperRun = rangePoints(lowerIndex, i);
            upperRun.push_back(s);
            upperPiece = PolyDecompBayazit(std::move(upperRun));
        } else {
            // A corner pokes between the corner and the hit edge: cut to the nearest corner
            // that the reflex corner can see instead.
            const int c = closestVisible(i, 0, n - 1);
            if (!usable(c)) return Split::Stuck;
            lowerPiece = polyFromRange(i, c);
            upperPiece = polyFromRange(c, i);
        }
    } else {
        if (lowerIndex > upperIndex) upperIndex += n;
        int closestIndex = closestVisible(i, lowerIndex, upperIndex);
        // The corners between the two hit edges can all be hidden; any visible corner of the
        // cone resolves the reflex corner as well.
        if (closestIndex < 0) closestIndex = closestVisible(i, 0, n - 1);
        if (!usable(closestIndex)) return Split::Stuck;
        lowerPiece = polyFromRange(i, closestIndex);
        upperPiece = polyFromRange(closestIndex, i);
    }

    if (lowerPiece.points.size() < upperPiece.points.size()) {
        first = std::move(lowerPiece);
        second = std::move(upperPiece);
    } else {
        first = std::move(upperPiece);
        second = std::move(lowerPiece);
    }
    return Split::Cut;
}

bool PolyDecompBayazit::decompose(const Callback& callback) const {
    const size_t n = points.size();
    if (n < 3) {
        platform::trace("Polygon outline has fewer than three distinct corners (" + std::to_string(n) +
                        " left after merging repeated and collinear points): no convex piece");
        return false;
    }
    if (!callback) {
        platform::trace("Polygon decomposition without a receiver for its pieces");
        return false;
    }

    // Each cut removes a reflex corner of a simple polygon, so a sound outline needs at most
    // n cuts; the bound stops outlines that cross themselves from cutting forever.
    const size_t maxCuts = 4 * n + 64;
    size_t cuts = 0;
    std::vector<PolyDecompBayazit> pieces;
    // Depth first, the first half of every cut before the second: an explicit stack keeps a
    // deep decomposition off the call stack.
    std::vector<PolyDecompBayazit> pending;
    pending.push_back(*this);
    while (!pending.empty()) {
        PolyDecompBayazit piece = std::move(pending.back());
        pending.pop_back();
        PolyDecompBayazit first({}), second({});
        switch (piece.split(first, second)) {
            case Split::Convex:
                pieces.push_back(std::move(piece));
                break;
            case Split::Degenerate:
                break;
            case Split::Stuck:
                platform::trace("Polygon outline of " + std::to_string(n) +
                                " points cannot be cut into convex pieces (a reflex corner sees no corner or"
                                " edge to cut to; the outline crosses or touches itself): no convex piece");
                return false;
            case Split::Cut:
                if (++cuts > maxCuts) {
                    platform::trace("Polygon outline of " + std::to_string(n) + " points needs more than " +
                                    std::to_string(maxCuts) +
                                    " cuts, so it is not a simple polygon: no convex piece");
                    return false;
                }
                pending.push_back(std::move(second));
                pending.push_back(std::move(first));
                break;
        }
    }
    for (const auto& p : pieces) callback(p);
    return true;
}

}  // namespace zentrel
