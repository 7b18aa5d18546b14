/*
 * Covers or uncovers the screen with vertical strips by tweening their common width. The
 * constructor chooses the two end widths, start applies the first and hands the second to the
 * tween, and draw repaints the strips from the width of the moment. Changing the blind count after
 * construction leaves the end widths as they were.
 */
#include "transitions/BlindsTransition.h"

#include "motion/Actuate.h"
#include "platform/Log.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

BlindsTransition::BlindsTransition(const std::string& direction, double duration,
                                   std::optional<int32_t> numBlinds, int32_t color)
    : DrawnTransition(duration), color(color), numBlinds(numBlinds.value_or(10)) {
    this->direction = direction;
    // At 640 pixels and 10 blinds a slat is 64: "in" tweens from 64 to 0, "out" from 0 to 64. The
    // end not set here keeps its default of 0.
    if (direction == IN) {
        beginBlindWidth = slatWidth();
    } else if (direction == OUT) {
        endBlindWidth = slatWidth();
    } else {
        platform::trace("Invalid transition direction: " + direction);
        complete = true;
    }
}

double BlindsTransition::slatWidth() const {
    // No blinds draw no strips; dividing by their count would tween infinities.
    return numBlinds > 0 ? ShapeTransition::screenWidth() / numBlinds : 0;
}

void BlindsTransition::start() {
    blindRect = platform::Rectangle{0, 0, beginBlindWidth, ShapeTransition::screenHeight()};
    blindWidth = beginBlindWidth;
    putUp();
    if (direction == IN) fillScreen(static_cast<uint32_t>(color));
    // The tween gets the field by name, so the text must match the entry in members().
    tweenTo(motion::Actuate::properties({{"blindWidth", platform::Value(endBlindWidth)}}));
}

void BlindsTransition::draw(platform::Graphics*) {
    if (!rect) return;
    auto& g = rect->graphics;
    g.clear();
    g.beginFill(static_cast<uint32_t>(color), 1);
    const double slat = slatWidth();
    // With a slat of 64 and a width of 16, "in" strips start at 48, 112 and so on, which holds
    // their right edges still, while "out" strips start at 0, 64 and so on.
    blindRect.x = direction == IN ? slat - blindWidth : 0;
    blindRect.width = blindWidth;
    for (int32_t k = 0; k < numBlinds; ++k) {
        g.drawRect(blindRect.x, blindRect.y, blindRect.width, blindRect.height);
        blindRect.x += slat;
    }
    g.endFill();
}

const platform::MemberTable& BlindsTransition::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&BlindsTransition::color>("color"),
                                     platform::field<&BlindsTransition::numBlinds>("numBlinds"),
                                     platform::field<&BlindsTransition::blindWidth>("blindWidth"),
                                     platform::field<&BlindsTransition::beginBlindWidth>("beginBlindWidth"),
                                     platform::field<&BlindsTransition::endBlindWidth>("endBlindWidth"),
                                 });
    return table;
}

}  // namespace zentrel
