#pragma once
// Grows a jittered grid of circles together from nothing to a grid cell's diagonal: "out" in
// a flat colour over the scene that is left, "in" as windows onto the scene that is entered
// over a screen in the colour. Any other direction draws nothing and ends after its duration.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Point.h"
#include "transitions/DrawnTransition.h"

namespace zentrel {

class BubblesTransition : public DrawnTransition {
public:
    BubblesTransition(const std::string& direction, double duration,
                      std::optional<int32_t> numBubbles = std::nullopt,
                      std::optional<int32_t> color = std::nullopt);

    void start() override;
    void draw(platform::Graphics* g) override;
    std::string className() const override { return "com.zentrel.graphics.transitions.BubblesTransition"; }

    // Uniform in [0, 1): the jitter of the centres. Replaceable (tests).
    static inline std::function<double()> random;

    int32_t color;
    int32_t numBubbles;
    double radius = 0, beginRadius = 0, endRadius = 0;
    std::shared_ptr<platform::BitmapData> drawBitmap;
    std::vector<Point> bubblePositions;
    int32_t screenWidth = 0, screenHeight = 0;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

}  // namespace zentrel
