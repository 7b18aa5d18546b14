#pragma once
// Uncovers the screen from a solid colour that goes from opaque to clear over the duration; the
// usual enter transition, and the engine's first-start fade from black.

#include <cstdint>
#include <optional>
#include <string>

#include "transitions/ShapeTransition.h"

namespace zentrel {

class FadeInTransition : public ShapeTransition {
public:
    // color: 0xAARRGGBB; none means opaque black.
    explicit FadeInTransition(double duration, std::optional<int32_t> color = std::nullopt);

    void start() override;
    std::string className() const override { return "com.zentrel.graphics.transitions.FadeInTransition"; }

    int32_t color;
};

}  // namespace zentrel
