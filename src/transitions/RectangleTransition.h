#pragma once
// Paints the screen in a colour with a centred window onto the scene layers whose size a tween
// moves in whole pixels: "in" opens it from nothing to the whole screen, "out" closes it.

#include <cstdint>
#include <memory>
#include <string>

#include "transitions/DrawnTransition.h"

namespace zentrel {

class RectangleTransition : public DrawnTransition {
public:
    // An unknown direction logs and makes the transition complete at once.
    RectangleTransition(const std::string& direction, double duration, int32_t color);

    void start() override;
    void draw(platform::Graphics* g) override;
    std::string className() const override { return "com.zentrel.graphics.transitions.RectangleTransition"; }

    std::shared_ptr<platform::BitmapData> rectangleImg;
    int32_t color;
    int32_t width = 0, height = 0;  // truncated on every write of the tween
    int32_t beginWidth = 0, endWidth = 0, beginHeight = 0, endHeight = 0;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
