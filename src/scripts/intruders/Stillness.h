#pragma once
// Whether a man's walk or run gets him anywhere: the steps in a row in which his place moved less
// than a few pixels across. His picture shows a stride only while it does (a guard pinned between
// boulders stands, a soldier whose run is stopped cowers).

#include <cmath>
#include <optional>

namespace scripts {

class Stillness {
public:
    // His centre's x in this step, noted once a step; answers the steps in a row, this one
    // included, that moved him less than `within` pixels (0 for the first noted).
    int note(double x, double within) {
        steps = last && std::abs(x - *last) < within ? steps + 1 : 0;
        last = x;
        return steps;
    }
    // Forgets where he was: the next note starts afresh.
    void reset() {
        last.reset();
        steps = 0;
    }

private:
    std::optional<double> last;
    int steps = 0;
};

}  // namespace scripts
