#pragma once

#include <string>
#include <vector>

namespace zentrel {

// A comma-separated list of frame durations in milliseconds; a piece without a number is 0 and an
// empty text gives [0]. With floorToTens each duration becomes floor(d / 10) × 10 (25 → 20, -5 → -10).
std::vector<int> readDurations(const std::string& text, bool floorToTens);

}  // namespace zentrel
