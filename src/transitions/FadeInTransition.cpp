/*
 * Starts a solid shape at alpha 1 and has showFill() tween it to 0.
 */
#include "transitions/FadeInTransition.h"

namespace zentrel {

FadeInTransition::FadeInTransition(double duration, std::optional<int32_t> color)
    : ShapeTransition(duration), color(color.value_or(BLACK)) {
    direction = IN;
}

void FadeInTransition::start() {
    showFill(color, 1, 0);
}

}  // namespace zentrel
