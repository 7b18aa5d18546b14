/*
 * Lays out a grid of circle centres once in start(), then repaints them in draw() at whatever
 * radius the tween has reached. start() has to run first: it makes the shape, the picture and the
 * bubblePositions that draw() reads, and hands endRadius to tweenTo(), which finds radius by name
 * in the members() table. For "in" the picture is refreshed from the live scene on each draw, so
 * the windows show moving content.
 */
#include "transitions/BubblesTransition.h"

#include <cmath>

#include "motion/Actuate.h"
#include "platform/BitmapData.h"
#include "platform/Random.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

BubblesTransition::BubblesTransition(const std::string& direction, double duration,
                                     std::optional<int32_t> numBubbles, std::optional<int32_t> color)
    : DrawnTransition(duration),
      color(color.value_or(ShapeTransition::BLACK)),
      numBubbles(numBubbles.value_or(50)) {
    this->direction = direction;
}

void BubblesTransition::start() {
    putUp();
    screenWidth = static_cast<int32_t>(ShapeTransition::screenWidth());
    screenHeight = static_cast<int32_t>(ShapeTransition::screenHeight());
    if (direction == IN) fillScreen(static_cast<uint32_t>(color));
    drawBitmap = screenPicture();
    bubblePositions.clear();
    beginRadius = endRadius = 0;
    const double ratio = screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 0;
    // Too few bubbles for one row (or no screen) give none; the grid would divide by zero.
    const double rowsExact = ratio > 0 ? std::sqrt(numBubbles / ratio) : 0;
    // A negative numBubbles makes the square root NaN, which fails this test too and gives no
    // rows. With 50 bubbles on a 500 x 400 screen the ratio is 1.25, the root of 40 is 6.32, and 6
    // rows of 7 columns (7.5 cut down) make 42 bubbles.
    const int32_t rows = rowsExact >= 1 ? static_cast<int32_t>(rowsExact) : 0;
    if (rows > 0) {
        const auto cols = static_cast<int32_t>(rows * ratio);
        const double cell = static_cast<double>(screenHeight) / rows;
        // Half of what the grid leaves free goes before the first column: 7 cells of 66.67 span
        // 466.67 of 500, so x0 is 16.5.
        const double x0 = 0.5 * -static_cast<int32_t>(cols * cell - screenWidth);
        const double y0 = 0.5 * -static_cast<int32_t>(rows * cell - screenHeight);
        const std::function<double()> rnd = random ? random : std::function<double()>(&platform::Random::next);
        bubblePositions.reserve(static_cast<size_t>(rows) * static_cast<size_t>(std::max(cols, 0)));
        double y = y0;
        for (int32_t row = 0; row < rows; ++row, y += cell) {
            double x = x0;
            for (int32_t col = 0; col < cols; ++col, x += cell) {
                const auto jx = static_cast<int32_t>(std::floor(rnd() * (cell + 1)));
                const auto jy = static_cast<int32_t>(std::floor(rnd() * (cell + 1)));
                bubblePositions.push_back(Point{x + jx, y + jy});
            }
        }
        // The diagonal is about the farthest a point of a cell can lie from a centre jittered
        // within it, so the grown circles close over the cell; a cell of 66.67 gives 94.28,
        // rounded up to 95.
        endRadius = static_cast<int32_t>(std::ceil(std::hypot(cell, cell)));
    }
    radius = beginRadius;
    tweenTo(motion::Actuate::properties({{"radius", platform::Value(endRadius)}}));
}

void BubblesTransition::draw(platform::Graphics*) {
    if (!rect) return;
    auto& g = rect->graphics;
    g.clear();
    if (direction == IN) {
        drawScene(*drawBitmap);
        fillScreen(static_cast<uint32_t>(color));
        for (const auto& p : bubblePositions) {
            // The identity matrix keeps picture and screen aligned, so a window shows the scene
            // exactly where it lies.
            g.beginBitmapFill(drawBitmap, platform::Matrix{}, true, false);
            g.drawCircle(p.x, p.y, radius);
            g.endFill();
        }
    } else if (direction == OUT) {
        for (const auto& p : bubblePositions) {
            g.beginFill(static_cast<uint32_t>(color), 1);
            g.drawCircle(p.x, p.y, radius);
            g.endFill();
        }
    }
}

const platform::MemberTable& BubblesTransition::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&BubblesTransition::color>("color"),
                                     platform::field<&BubblesTransition::numBubbles>("numBubbles"),
                                     platform::field<&BubblesTransition::radius>("radius"),
                                     platform::field<&BubblesTransition::beginRadius>("beginRadius"),
                                     platform::field<&BubblesTransition::endRadius>("endRadius"),
                                 });
    return table;
}

}  // namespace zentrel
