/*
 * Works out the window's start and end size in the constructor, loads the first in start() and
 * tweens width and height together, while draw() repaints colour, then scene, then window. start()
 * must run before draw(), which uses the rect and rectangleImg made there. The tween finds width
 * and height by name in members().
 */
#include "transitions/RectangleTransition.h"

#include "motion/Actuate.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

RectangleTransition::RectangleTransition(const std::string& direction, double duration, int32_t color)
    : DrawnTransition(duration), color(color) {
    this->direction = direction;
    // Measured at construction and cut to whole pixels, whereas draw() reads the screen size
    // afresh to centre the window.
    const auto w = static_cast<int32_t>(ShapeTransition::screenWidth());
    const auto h = static_cast<int32_t>(ShapeTransition::screenHeight());
    if (direction == IN) {
        endWidth = w, endHeight = h;
    } else if (direction == OUT) {
        beginWidth = w, beginHeight = h;
    } else {
        platform::trace("Invalid transition direction: " + direction);
        // The begin and end sizes stay 0 on this path, so a start() in spite of it would show the
        // colour alone.
        complete = true;
    }
}

void RectangleTransition::start() {
    width = beginWidth;
    height = beginHeight;
    rectangleImg = screenPicture();
    putUp();
    if (direction == IN) fillScreen(static_cast<uint32_t>(color));
    tweenTo(motion::Actuate::properties({{"width", platform::Value(static_cast<int>(endWidth))},
                                         {"height", platform::Value(static_cast<int>(endHeight))}}));
}

void RectangleTransition::draw(platform::Graphics*) {
    if (!rect) return;
    rect->graphics.clear();
    fillScreen(static_cast<uint32_t>(color));
    drawScene(*rectangleImg);
    const double w = ShapeTransition::screenWidth(), h = ShapeTransition::screenHeight();
    rect->graphics.beginBitmapFill(rectangleImg, platform::Matrix{}, true, false);
    // Half of the uncovered part goes on each side: on a screen 800 wide a width of 300 starts at
    // x = 250. Both sizes move linearly over the same duration, so the window keeps roughly the
    // screen's proportions.
    rect->graphics.drawRect((w - width) * 0.5, (h - height) * 0.5, width, height);
    rect->graphics.endFill();
}

const platform::MemberTable& RectangleTransition::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&RectangleTransition::color>("color"),
                                     platform::field<&RectangleTransition::width>("width"),
                                     platform::field<&RectangleTransition::height>("height"),
                                     platform::field<&RectangleTransition::beginWidth>("beginWidth"),
                                     platform::field<&RectangleTransition::endWidth>("endWidth"),
                                     platform::field<&RectangleTransition::beginHeight>("beginHeight"),
                                     platform::field<&RectangleTransition::endHeight>("endHeight"),
                                 });
    return table;
}

}  // namespace zentrel
