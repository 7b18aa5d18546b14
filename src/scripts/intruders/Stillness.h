#pragma once
// Whether a man's walk or run gets him anywhere: the one measure of "held" for every man. Standing
// on something, he is held once the last HELD_STEPS steps took him less than HELD_PX across, all
// told (a wall or an arch before him, boulders that pin him or rock as he pushes, no speed to go
// with); the slowest walk of the levels makes 7 pixels in that time. His picture shows a stride
// only while he is not (a held guard or walker stands, a held runner cowers). In the air nothing
// holds him: he falls, and the count starts afresh when he lands. A step or two without footing
// (boulders that pin a man jostle him) is no fall, and leaves the count as it was.

#include <array>
#include <cmath>
#include <cstddef>

#include "models/EngineConfig.h"

namespace scripts {

class Stillness {
public:
    static constexpr double HELD_PX = 2;
    static constexpr int HELD_STEPS = 250 / zentrel::EngineConfig::STEP_MS;

    // His centre's x in this step, and whether something bears him; noted once a step.
    void note(double x, bool standing) {
        if (!standing) {
            if (++unborne > JOSTLE_STEPS) reset();
            return;
        }
        unborne = 0;
        places[next] = x;
        next = (next + 1) % places.size();
        if (noted < places.size()) ++noted;
    }
    // Held: the window is full and its first and last places lie less than HELD_PX apart.
    bool held() const {
        if (noted < places.size()) return false;
        const double now = places[(next + places.size() - 1) % places.size()], then = places[next];
        return std::abs(now - then) < HELD_PX;
    }
    // Forgets where he was: a new walk or run is judged from its own first step.
    void reset() {
        noted = 0;
        next = 0;
    }

private:
    static constexpr int JOSTLE_STEPS = 2;
    std::array<double, HELD_STEPS + 1> places{};
    size_t next = 0, noted = 0;
    int unborne = 0;
};

}  // namespace scripts
