#pragma once
// A transition shown as one full-screen shape on the engine's transition layer whose opacity a
// linear tween moves; the tween's end stops the transition. The fades and the crossfade are
// made of it.

#include <cstdint>
#include <memory>

#include "core/Transition.h"
#include "transitions/TransitionShape.h"

namespace zentrel {

class ShapeTransition : public Transition {
public:
    ~ShapeTransition() override;

    // Takes the shape off the transition layer; nothing when none is up.
    void cleanup() override;

    // The screen the transitions cover: the game screen at the asset scale, in pixels.
    static double screenWidth();
    static double screenHeight();

    // The fades' colour when none is given (0xAARRGGBB).
    static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);

    std::shared_ptr<TransitionShape> rect;  // on the transition layer from start to cleanup

protected:
    using Transition::Transition;
    // Makes the transition active, puts `shape` (as `rect`) on top of the transition layer and
    // tweens its alpha to `toAlpha` over the duration; the tween's end calls stop().
    void show(std::shared_ptr<TransitionShape> shape, double toAlpha);
    // show() with a full-screen shape of solid `color` (its alpha byte ignored) starting at
    // `fromAlpha`.
    void showFill(int32_t color, double fromAlpha, double toAlpha);

private:
    void stopTween();
};

}  // namespace zentrel
