#pragma once
// Covers the screen with a solid colour that goes from clear to opaque over the duration; the
// usual leave transition.

#include <cstdint>
#include <optional>
#include <string>

#include "transitions/ShapeTransition.h"

namespace zentrel {

class FadeOutTransition : public ShapeTransition {
public:
    // color: 0xAARRGGBB; none means opaque black. The fill's opacity comes from the shape's alpha
    // alone.
    explicit FadeOutTransition(double duration, std::optional<int32_t> color = std::nullopt);

    void start() override;
    std::string className() const override { return "com.zentrel.graphics.transitions.FadeOutTransition"; }

    int32_t color;
};

}  // namespace zentrel
