#include "io/DurationList.h"

#include <cmath>

#include "io/NumberParse.h"

namespace zentrel {

std::vector<int> readDurations(const std::string& text, bool floorToTens) {
    std::vector<int> out;
    for (const std::string& piece : splitText(text, ",")) {
        int d = parseInt(piece);
        if (floorToTens) d = static_cast<int>(std::floor(d / 10.0) * 10.0);
        out.push_back(d);
    }
    return out;
}

}  // namespace zentrel
