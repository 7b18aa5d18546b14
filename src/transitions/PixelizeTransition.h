#pragma once
// Shows the live scene as a mosaic of square cells whose size a tween moves: coarsening from
// 1 (pixelize out) or refining to 1 (pixelize in). At size 1 nothing new is drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Rectangle.h"
#include "transitions/DrawnTransition.h"

namespace zentrel {

class PixelizeTransition : public DrawnTransition {
public:
    // Cell sizes below 1 count as 1: the grid is worked out by dividing by them.
    PixelizeTransition(double duration, int32_t beginPixelSize, int32_t endPixelSize);

    void start() override;
    void draw(platform::Graphics* g) override;
    std::string className() const override { return "com.zentrel.graphics.transitions.PixelizeTransition"; }

    int32_t pixelSize;  // truncated on every write of the tween
    int32_t beginPixelSize;
    int32_t endPixelSize;
    std::shared_ptr<platform::BitmapData> srcImg;
    int32_t c = 0, r = 0;                  // cells per row, rows
    int32_t xOverflow = 0, yOverflow = 0;  // how far the grid overhangs the screen
    platform::Rectangle pixelRect;
    int32_t halfSize = 0;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
