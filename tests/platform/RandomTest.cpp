#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

using platform::Random;

namespace {

std::vector<double> draws(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::next());
    return out;
}

}  // namespace

// A seeded run repeats every draw; another seed gives another sequence; draws stay in [0, 1).
TEST(Random, TheSameSeedRepeatsTheDraws) {
    Random::seed(7);
    const std::vector<double> first = draws(1000);
    Random::seed(7);
    EXPECT_EQ(draws(1000), first);
    Random::seed(8);
    EXPECT_NE(draws(1000), first);
    for (double d : first) {
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}
