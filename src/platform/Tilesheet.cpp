/*
 * Keeps tile rectangles and their centres in two parallel lists, and passes drawing on to Graphics
 * for either number type.
 */
#include "platform/Tilesheet.h"

#include "platform/Graphics.h"

namespace platform {

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centre) {
    // Both lists grow together, so one id indexes both; the first tile gets 0.
    rects.push_back(rect);
    centres.push_back(centre.value_or(Point{}));
    return static_cast<int>(rects.size()) - 1;
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> data, bool smooth, int flags,
                          int count) const {
    graphics.drawTiles(*this, data, smooth, flags, count);
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const float> data, bool smooth, int flags,
                          int count) const {
    graphics.drawTiles(*this, data, smooth, flags, count);
}

}  // namespace platform
