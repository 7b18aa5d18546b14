#pragma once
// A row of vertical strips in a colour, one per equal slat of the screen width, whose common
// width a tween moves: "out" widens them from each slat's left edge until they close, "in"
// narrows them toward each slat's right edge.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Rectangle.h"
#include "transitions/DrawnTransition.h"

namespace zentrel {

class BlindsTransition : public DrawnTransition {
public:
    // An unknown direction logs and makes the transition complete at once.
    BlindsTransition(const std::string& direction, double duration, std::optional<int32_t> numBlinds,
                     int32_t color);

    void start() override;
    void draw(platform::Graphics* g) override;
    std::string className() const override { return "com.zentrel.graphics.transitions.BlindsTransition"; }

    // The screen width over the number of blinds; 0 when there are none.
    double slatWidth() const;

    int32_t color;
    int32_t numBlinds;
    double blindWidth = 0, beginBlindWidth = 0, endBlindWidth = 0;
    platform::Rectangle blindRect;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
