/*
 * Draws from one Mersenne Twister, built on first use.
 */
#include "platform/Random.h"

#include <random>

namespace platform {

namespace {

std::mt19937& generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

double Random::next() {
    // The distribution is made anew per call, so nothing carries over a reseed.
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void Random::seed(uint32_t value) {
    generator().seed(value);
}

}  // namespace platform
