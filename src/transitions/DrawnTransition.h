#pragma once
// A transition that redraws one full-screen shape on the engine's transition layer every frame
// from values of its own that a linear tween moves (by their member names); the tween's end
// stops the transition.

#include <cstdint>
#include <memory>

#include "core/Transition.h"
#include "transitions/TransitionShape.h"

namespace platform {
class BitmapData;
}

namespace zentrel {

class DrawnTransition : public Transition {
public:
    ~DrawnTransition() override;

    // Takes the shape off the transition layer; nothing when none is up.
    void cleanup() override;

    std::shared_ptr<TransitionShape> rect;  // on the transition layer from start to cleanup

protected:
    using Transition::Transition;
    // Makes the transition active with a new empty shape on top of the transition layer.
    void putUp();
    // Tweens this transition's members to the values of `properties` (a record) over the
    // duration; the end calls stop().
    void tweenTo(const platform::Value& properties);
    // Covers the shape's whole screen in `color` (its alpha byte ignored), opaque.
    void fillScreen(uint32_t color);
    // A picture of the screen's size, opaque white until something is drawn into it.
    static std::shared_ptr<platform::BitmapData> screenPicture();
    // Draws the engine's scene layers over `picture` (never cleared first).
    static void drawScene(platform::BitmapData& picture);

private:
    void stopTween();
};

}  // namespace zentrel
