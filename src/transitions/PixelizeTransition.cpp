/*
 * While pixelSize is above 1, draw() copies the scene into srcImg and paints one flat square per
 * grid cell in the colour found at the cell's middle. start() has to come first: it makes the
 * shape and the picture and sets the tween on pixelSize, found by name in members(). One copy of
 * that size serves a whole draw, so the grid stays even.
 */
#include "transitions/PixelizeTransition.h"

#include <algorithm>
#include <cmath>

#include "motion/Actuate.h"
#include "platform/BitmapData.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

PixelizeTransition::PixelizeTransition(double duration, int32_t beginPixelSize, int32_t endPixelSize)
    : DrawnTransition(duration),
      pixelSize(std::max(1, beginPixelSize)),
      beginPixelSize(std::max(1, beginPixelSize)),
      endPixelSize(std::max(1, endPixelSize)) {}

void PixelizeTransition::start() {
    putUp();
    srcImg = screenPicture();
    pixelRect = platform::Rectangle(0, 0, 0, 0);
    tweenTo(motion::Actuate::properties({{"pixelSize", platform::Value(static_cast<int>(endPixelSize))}}));
}

void PixelizeTransition::draw(platform::Graphics*) {
    const int32_t p = pixelSize;
    // When the size starts at 1 the shape is still empty, so the scene stays visible until the
    // size reaches 2.
    if (!rect || p <= 1) return;  // keeps the last mosaic
    auto& g = rect->graphics;
    g.clear();
    drawScene(*srcImg);
    const double w = ShapeTransition::screenWidth(), h = ShapeTransition::screenHeight();
    // Rounding up covers the far edges: 800 pixels in cells of 30 need 27, which span 810, so
    // xOverflow is 10 and the grid starts at -5, overhanging both sides alike.
    c = static_cast<int32_t>(std::ceil(w / p));
    r = static_cast<int32_t>(std::ceil(h / p));
    xOverflow = static_cast<int32_t>(p * c - w);
    yOverflow = static_cast<int32_t>(p * r - h);
    const double left = -xOverflow * 0.5;
    pixelRect = platform::Rectangle(left, -yOverflow * 0.5, p, p);
    halfSize = static_cast<int32_t>(p * 0.5);
    for (int32_t row = 0; row < r; ++row) {
        for (int32_t col = 0; col < c; ++col) {
            // On a screen of whole pixels the overhang is at most p - 1, so the middle of an edge
            // cell still falls inside the picture; in the example above the first is read at x =
            // -5 + 15 = 10.
            const uint32_t colour = srcImg->getPixel32(static_cast<int>(pixelRect.x + halfSize),
                                                       static_cast<int>(pixelRect.y + halfSize));
            g.beginFill(colour);
            g.drawRect(pixelRect.x, pixelRect.y, pixelRect.width, pixelRect.height);
            g.endFill();
            pixelRect.x += p;
        }
        pixelRect.x = left;
        pixelRect.y += p;
    }
}

const platform::MemberTable& PixelizeTransition::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&PixelizeTransition::pixelSize>("pixelSize"),
                                     platform::field<&PixelizeTransition::beginPixelSize>("beginPixelSize"),
                                     platform::field<&PixelizeTransition::endPixelSize>("endPixelSize"),
                                 });
    return table;
}

}  // namespace zentrel
