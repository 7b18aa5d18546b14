#include "io/DurationList.h"

#include <cmath>
#include <limits>

#include "io/NumberParse.h"

namespace zentrel {

std::vector<int> readDurations(const std::string& text, bool floorToTens) {
    std::vector<int> out;
    for (const std::string& piece : splitText(text, ",")) {
        int d = parseInt(piece);
        if (floorToTens) {
            double tens = std::floor(d / 10.0) * 10.0;
            // Flooring the most negative durations leaves the integer range; stay a ten inside it.
            d = tens < std::numeric_limits<int>::min() ? static_cast<int>(tens + 10) : static_cast<int>(tens);
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace zentrel
