/*
 * Starts a solid shape at alpha 0 and has showFill() tween it up to 1.
 */
#include "transitions/FadeOutTransition.h"

namespace zentrel {

FadeOutTransition::FadeOutTransition(double duration, std::optional<int32_t> color)
    : ShapeTransition(duration), color(color.value_or(BLACK)) {
    direction = IN;
}

void FadeOutTransition::start() {
    showFill(color, 0, 1);
}

}  // namespace zentrel
