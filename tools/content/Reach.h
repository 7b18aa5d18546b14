#pragma once
// How near one must come to act on something: a rule whose numbers are data (rules.txt). The level
// check holds every level to it and the scripts act by it, through the header this tool writes for
// them (build_content --types): one rule for both. Nothing here depends on the tool or the engine.

namespace content {

// How far a boulder that holds the Vorrim reaches past a round one's body ("rock x plus", "rock y
// plus"): every reach of the Vorrim's point grows by it.
struct Extents {
    double x = 0, y = 0;
};

// A reach in pixels from the centre of what is acted on.
struct Reach {
    double x = 0, y = 0;  // across and down, each strictly
    double sum = 0;       // across and down together, strictly, when above 0: a diamond

    // Whether the point (dx, dy) off the centre is within the reach widened by `plus`; a number
    // that is none is not.
    constexpr bool within(double dx, double dy, Extents plus = {}) const {
        dx = dx < 0 ? -dx : dx;
        dy = dy < 0 ? -dy : dy;
        return dx < x + plus.x && dy < y + plus.y && (sum <= 0 || dx + dy < sum + plus.x + plus.y);
    }
    // How far the point (dx, dy) lies beyond the reach widened by `plus`: the reach widened by
    // more than that on every side (as `within` widens it) holds the point. Below 0 within it.
    constexpr double margin(double dx, double dy, Extents plus = {}) const {
        dx = dx < 0 ? -dx : dx;
        dy = dy < 0 ? -dy : dy;
        const double across = dx - (x + plus.x), down = dy - (y + plus.y);
        double m = across > down ? across : down;
        // Widened by g on every side, the sum grows by 2 g.
        const double both = (dx + dy - (sum + plus.x + plus.y)) / 2;
        if (sum > 0 && both > m) m = both;
        return m;
    }
};

// A reach given as one distance, each in the measure rules.txt declares for it, and each a type of
// its own, so that one is never read as another.

// Across, on one's own level or floor.
struct Across {
    double across = 0;

    // Whether `dx` off the centre is strictly within the reach widened by `plus`.
    constexpr bool within(double dx, double plus = 0) const {
        dx = dx < 0 ? -dx : dx;
        return dx < across + plus;
    }
    // The point the reach away from `x` to the side `way` (1 right, -1 left).
    constexpr double from(double x, int way) const { return way < 0 ? x - across : x + across; }
};

// A straight distance, centre to centre.
struct Straight {
    double straight = 0;

    // Whether the distance is strictly within the reach, or strictly beyond it.
    constexpr bool within(double distance) const { return distance < straight; }
    constexpr bool beyond(double distance) const { return distance > straight; }
};

// A depth down from a height (y grows down).
struct Down {
    double down = 0;

    // The height the reach below `y`.
    constexpr double below(double y) const { return y + down; }
};

}  // namespace content
