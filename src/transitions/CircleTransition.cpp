/*
 * Fixes the start and end radius in the constructor, copies the first into radius in start() and
 * lets the tween move it while draw() repaints colour, scene picture and window. draw() needs
 * start() to have made both rect and circleImg. The tween reaches radius by its name in members().
 */
#include "transitions/CircleTransition.h"

#include <cmath>

#include "core/Engine.h"
#include "motion/Actuate.h"
#include "platform/BitmapData.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

CircleTransition::CircleTransition(const std::string& direction, double duration,
                                   std::optional<int32_t> color)
    : DrawnTransition(duration), color(color.value_or(ShapeTransition::BLACK)) {
    this->direction = direction;
    // Rounded up so that a whole-pixel radius still reaches the corners: half sizes of 400 and 300
    // give 500. It is worked out at construction, and start() does not measure the screen again.
    const auto full = static_cast<int32_t>(std::ceil(std::hypot(centreX(), centreY())));
    if (direction == IN) {
        endRadius = full;
    } else if (direction == OUT) {
        beginRadius = full;
    }
}

double CircleTransition::centreX() {
    return Engine::screenWidthHalf * Engine::SCALE;
}

double CircleTransition::centreY() {
    return Engine::screenHeightHalf * Engine::SCALE;
}

void CircleTransition::start() {
    putUp();
    circleImg = screenPicture();
    radius = beginRadius;
    // For "in" the colour hides the scene until the first draw(); for "out" the shape is still
    // empty and leaves the scene visible.
    if (direction == IN) fillScreen(static_cast<uint32_t>(color));
    tweenTo(motion::Actuate::properties({{"radius", platform::Value(static_cast<int>(endRadius))}}));
}

void CircleTransition::draw(platform::Graphics*) {
    if (!rect) return;
    rect->graphics.clear();
    fillScreen(static_cast<uint32_t>(color));
    drawScene(*circleImg);
    rect->graphics.beginBitmapFill(circleImg, platform::Matrix{}, true, false);
    rect->graphics.drawCircle(centreX(), centreY(), radius);
    rect->graphics.endFill();
}

const platform::MemberTable& CircleTransition::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&CircleTransition::color>("color"),
                                     platform::field<&CircleTransition::radius>("radius"),
                                     platform::field<&CircleTransition::beginRadius>("beginRadius"),
                                     platform::field<&CircleTransition::endRadius>("endRadius"),
                                 });
    return table;
}

}  // namespace zentrel
