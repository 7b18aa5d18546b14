/*
 * Checks convex decomposition of polygon outlines, then the rounding and clamping helpers. The
 * decomposition tests feed an outline through piecesOf, which gathers the pieces handed to the
 * callback, and compare them with hand-worked lists or with properties any right answer has:
 * convex pieces whose areas add up to the outline's. shoelace, isSimple and isConvex supply those
 * properties. Bad input is judged by the returned flag together with the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/utils/Mathematics.h"
#include "core/utils/PolyDecompBayazit.h"
#include "platform/Log.h"

using zentrel::Mathematics;
using zentrel::Point;
using zentrel::PolyDecompBayazit;
using Outline = std::vector<Point>;

namespace {

// Copies each piece's points inside the callback, so the result does not depend on the piece
// object afterwards. The flag from decompose goes out through ok, which may be null when the
// caller does not need it.
std::vector<Outline> piecesOf(const Outline& outline, bool* ok = nullptr) {
    std::vector<Outline> pieces;
    bool result = PolyDecompBayazit(outline).decompose(
        [&](const PolyDecompBayazit& piece) { pieces.push_back(piece.points); });
    if (ok) *ok = result;
    return pieces;
}

// Signed area: each edge adds a cross product, and the modulo closes the last corner back to the
// first. The sign follows the winding, so callers that want a size take the absolute value.
double shoelace(const Outline& o) {
    double a = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const Point& p = o[i];
        const Point& q = o[(i + 1) % o.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// No two edges meet except neighbours at their shared corner.
bool isSimple(const Outline& o) {
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            // Starting j at i + 2 already skips the following neighbour. The first and last edges
            // are neighbours too, sharing corner 0, and would otherwise be reported as meeting.
            if (i == 0 && j == n - 1) continue;
            const Point &a = o[i], &b = o[(i + 1) % n], &c = o[j], &d = o[(j + 1) % n];
            // Edges meet when each one's ends are not strictly on one side of the other's line.
            // The <= counts a mere touch as meeting; it also rejects separate edges lying on one
            // line, which costs a test outline but lets no crossing through.
            if (PolyDecompBayazit::area(a, b, c) * PolyDecompBayazit::area(a, b, d) <= 0 &&
                PolyDecompBayazit::area(c, d, a) * PolyDecompBayazit::area(c, d, b) <= 0)
                return false;
        }
    }
    return true;
}

// Relies on the constructor's clean-up, so repeated and mid-side points are gone before the
// corners are tested for being reflex.
bool isConvex(const Outline& o) {
    PolyDecompBayazit d(o);
    for (int i = 0; i < static_cast<int>(d.points.size()); ++i)
        if (d.isReflex(i)) return false;
    return true;
}

// Pieces are compared as exact lists, so the order of the pieces and the starting corner of each
// one are part of what is pinned down, not just their shapes.
TEST(PolyDecompBayazit, WorkedExamples) {
    struct Case {
        const char* name;
        Outline outline;
        std::vector<Outline> pieces;
    };
    // The reflex corner is (10, 10) and the cut runs from it to (0, 0). Both pieces then have area
    // 150, together the L's 300.
    const Outline lShape{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const std::vector<Outline> lPieces{{{0, 0}, {20, 0}, {20, 10}, {10, 10}},
                                       {{10, 10}, {10, 20}, {0, 20}, {0, 0}}};
    // In the notch case the edges beside (15, 2) are extended down to y = 0: from (16, 10) the ray
    // lands at x = 14.75, from (14, 10) at 15.25. No corner lies between them, so the midpoint
    // (15, 0) becomes a new corner of both pieces. The reversed outlines expect the same lists as
    // the forward ones, so winding must not affect the result.
    const Case cases[] = {
        {"square with a repeated corner and a point mid-side",
         {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}},
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},
        {"convex triangle", {{0, 0}, {10, 0}, {0, 10}}, {{{0, 0}, {10, 0}, {0, 10}}}},
        {"convex triangle given the other way round",
         {{0, 10}, {10, 0}, {0, 0}},
         {{{0, 0}, {10, 0}, {0, 10}}}},
        {"L shape cut to a vertex", lShape, lPieces},
        {"L shape given the other way round", Outline(lShape.rbegin(), lShape.rend()), lPieces},
        {"notch: both rays hit one edge, midpoint inserted",
         {{0, 0}, {30, 0}, {30, 10}, {16, 10}, {15, 2}, {14, 10}, {0, 10}},
         {{{30, 0}, {30, 10}, {16, 10}, {15, 2}, {15, 0}}, {{15, 2}, {14, 10}, {0, 10}, {0, 0}, {15, 0}}}},
        {"chevron",
         {{0, 0}, {10, 5}, {20, 0}, {10, 20}},
         {{{10, 20}, {0, 0}, {10, 5}}, {{10, 5}, {20, 0}, {10, 20}}}},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(piecesOf(c.outline, &ok), c.pieces) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(PolyDecompBayazit, CleanUpNeverChangesTheCallersList) {
    // Six points for a square: (5, 0) lies mid-side and the last point repeats the first. The
    // constructor drops both from its own list, leaving four.
    Outline given{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const Outline copy = given;
    PolyDecompBayazit d(given);
    EXPECT_EQ(given, copy);
    EXPECT_EQ(d.points, (Outline{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(PolyDecompBayazit, BadOutlinesEndWithAnErrorAndNoPiece) {
    struct Case {
        const char* name;
        Outline outline;
    };
    // The collinear cases have enough distinct points but enclose no area. Dropping points that
    // lie between their neighbours reduces them too, hence the same message for all cases.
    const Case cases[] = {
        {"empty", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {5, 5}}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"collinear with repeats and a turn back", {{0, 0}, {4, 0}, {4, 0}, {2, 0}, {0, 0}, {1, 0}}},
        {"a triangle's tip repeated until only two corners are left", {{0, 0}, {0, 0}, {9, 0}, {9, 0}}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a message from an earlier outline from satisfying
        // the check.
        platform::LogCapture log;
        bool ok = true;
        EXPECT_TRUE(piecesOf(c.outline, &ok).empty()) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(log.contains("fewer than three distinct corners")) << c.name;
    }
}

// There is no single right answer for these outlines, so the test mainly requires decompose to
// return at all rather than cut forever.
TEST(PolyDecompBayazit, SelfCrossingOutlinesStop) {
    const Outline cases[] = {
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},                             // bow tie
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 5}, {-10, 5}},          // edges crossing the square
        {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}},                 // pentagram
        {{0, 0}, {10, 0}, {10, 10}, {5, -5}, {0, 10}},                    // spike through an edge
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}},  // wound twice
    };
    for (const auto& outline : cases) {
        platform::LogCapture log;
        bool ok = true;
        auto pieces = piecesOf(outline, &ok);
        // Either outcome is accepted, but not a mixture: success means pieces of three or more
        // corners, failure means no piece delivered and something logged.
        if (ok) {
            for (const auto& p : pieces) EXPECT_GE(p.size(), 3u);
        } else {
            EXPECT_TRUE(pieces.empty());
            EXPECT_FALSE(log.texts().empty());
        }
    }
}

TEST(PolyDecompBayazit, MissingReceiverIsAnError) {
    platform::LogCapture log;
    EXPECT_FALSE(PolyDecompBayazit({{0, 0}, {1, 0}, {0, 1}}).decompose(nullptr));
    EXPECT_TRUE(log.contains("receiver"));
}

// Star-shaped outlines with many reflex corners and deep spikes: every piece must be convex and
// the pieces must cover the outline's area exactly once (a cut through the outline would give
// overlapping pieces or a self-crossing one).
TEST(PolyDecompBayazit, RandomStarOutlinesGiveConvexPiecesOfTheSameArea) {
    // The fixed seed makes runs repeatable, though the standard leaves the distribution's
    // algorithm to the library, so outlines can differ between platforms.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> radius(5, 100);
    int tested = 0;
    for (int round = 0; round < 400; ++round) {
        const int n = 5 + round % 60;
        Outline outline;
        for (int k = 0; k < n; ++k) {
            // Corners are placed at rising angles around the origin, with n running from 5 to 64.
            // Uneven radii produce the reflex corners.
            const double a = 2 * M_PI * k / n;
            const double r = radius(rng);
            outline.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
        }
        if (!isSimple(outline)) continue;  // rounding can make spikes near the centre touch
        ++tested;
        bool ok = false;
        auto pieces = piecesOf(outline, &ok);
        ASSERT_TRUE(ok) << "round " << round;
        double total = 0;
        for (const auto& p : pieces) {
            EXPECT_TRUE(isConvex(p)) << "round " << round;
            total += std::fabs(shoelace(p));
        }
        // The reference area is taken from the cleaned points. Absolute piece areas cannot cancel
        // out, so overlapping pieces push the total above the outline's and a gap leaves it below.
        EXPECT_NEAR(total, std::fabs(shoelace(PolyDecompBayazit(outline).points)), 1e-6) << "round " << round;
    }
    // Without this count the test could pass with nearly every outline skipped as not simple.
    EXPECT_GT(tested, 300);
}

TEST(PolyDecompBayazit, CyclicIndexAndRanges) {
    PolyDecompBayazit d({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(d.points.size(), 4u);
    struct Case {
        int i;
        const Point* expected;
    };
    // With four corners, 9 wraps twice to 1, while a negative index is allowed one lap only: -4
    // gives 0 and -5 gives null. The last case is the smallest int, written as a subtraction
    // because its positive counterpart does not fit in an int. Expected values are addresses
    // inside d.points, so that list must stay unchanged here.
    const Case cases[] = {{0, &d.points[0]},  {3, &d.points[3]},         {4, &d.points[0]},
                          {-1, &d.points[3]}, {-4, &d.points[0]},        {9, &d.points[1]},
                          {-5, nullptr},      {-2147483647 - 1, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(d.at(c.i), c.expected) << "i = " << c.i;
    EXPECT_EQ(PolyDecompBayazit({}).at(0), nullptr);
    EXPECT_FALSE(d.isReflex(-2147483647 - 1));

    // Both ends belong to the range: 1 to 3 gives corners 1, 2 and 3.
    EXPECT_EQ(d.polyFromRange(1, 3).points.size(), 3u);
    EXPECT_EQ(d.polyFromRange(3, 1).points.size(), 3u);  // 3, 0, 1
    EXPECT_EQ(d.polyFromRange(2, 2).points.size(), 4u);  // whole outline, the repeat merged

    // The two lines are parallel, so there is no point to return. The crossing pair below is
    // asserted before it is dereferenced.
    EXPECT_FALSE(PolyDecompBayazit::getIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    auto p = PolyDecompBayazit::getIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Point{1, 1}));
}

TEST(Mathematics, RoundingAndClamping) {
    struct RoundCase {
        double x;
        int32_t expected;
    };
    // Halves go away from zero, values beyond 32 bits stop at the nearest limit, and NaN becomes
    // 0.
    const RoundCase rounds[] = {
        {0.5, 1},
        {-0.5, -1},
        {0, 0},
        {2.5, 3},
        {-2.5, -3},
        {2.4, 2},
        {-0.4, 0},
        {0.49999, 0},
        {-1.6, -2},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {NAN, 0},
    };
    for (const auto& c : rounds) EXPECT_EQ(Mathematics::round(c.x), c.expected) << "round(" << c.x << ")";

    struct ClampCase {
        int32_t v, lo, hi, expected;
    };
    // The lower bound is tested first. With bounds 10 and 0, 5 is below 10 and gives 10, while 10
    // itself passes that test, exceeds 0 and gives 0. Utils::clamp differs: it puts swapped bounds
    // in order.
    const ClampCase clamps[] = {
        {5, 0, 3, 3},   {-1, 0, 3, 0},
        {2, 0, 3, 2},   {5, 10, 0, 10},  // bounds the wrong way round: below min gives min
        {11, 10, 0, 0},                  // ... and every other value max
        {10, 10, 0, 0},
    };
    for (const auto& c : clamps)
        EXPECT_EQ(Mathematics::clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(Mathematics::fclamp(0.25, 0, 1), 0.25);
    EXPECT_DOUBLE_EQ(Mathematics::fclamp(1.5, 0, 1), 1);
    EXPECT_DOUBLE_EQ(Mathematics::fclamp(0.5, 1, 0), 1);
}

}  // namespace
