#pragma once
// The process's one source of random numbers. Every random draw of the engine and the game comes
// from here, so that seeding it once (the playtest's --seed) repeats a whole run.

#include <cstdint>

namespace platform {

class Random {
public:
    // Uniform in [0, 1).
    static double next();
    // Restarts the sequence: the same seed gives the same draws. Unseeded, the source starts from
    // the system's entropy at its first draw.
    static void seed(uint32_t value);
};

}  // namespace platform
