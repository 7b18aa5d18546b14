#pragma once
// Paints the screen in a colour with a round window onto the scene layers around the screen
// centre, whose radius a tween moves in whole pixels: "in" opens it to the screen's corners,
// "out" closes it. Any other direction shows the colour alone for the duration.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "transitions/DrawnTransition.h"

namespace zentrel {

class CircleTransition : public DrawnTransition {
public:
    CircleTransition(const std::string& direction, double duration,
                     std::optional<int32_t> color = std::nullopt);

    void start() override;
    void draw(platform::Graphics* g) override;
    std::string className() const override { return "com.zentrel.graphics.transitions.CircleTransition"; }

    // The window's centre: the engine's whole half screen at the asset scale.
    static double centreX();
    static double centreY();

    int32_t color;
    int32_t radius = 0;  // truncated on every write of the tween
    int32_t beginRadius = 0, endRadius = 0;
    std::shared_ptr<platform::BitmapData> circleImg;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
