#pragma once
// Pushes a picture of the scene taken at the start off the screen while the live scene slides
// in beside it, exactly one screen apart, in one of four directions.

#include <memory>
#include <string>

#include "platform/Matrix.h"
#include "transitions/DrawnTransition.h"

namespace platform {
class BitmapData;
class Bitmap;
class DisplayObject;
}  // namespace platform

namespace zentrel {

class SlideTransition : public DrawnTransition {
public:
    static inline const std::string SLIDE_UP = "up";
    static inline const std::string SLIDE_DOWN = "down";
    static inline const std::string SLIDE_LEFT = "left";
    static inline const std::string SLIDE_RIGHT = "right";

    // sceneSpr and sceneCol are not owned (the engine's master and colorLayer). An unknown
    // direction logs and makes the transition complete at once.
    SlideTransition(platform::DisplayObject* sceneSpr, platform::DisplayObject* sceneCol, double duration,
                    const std::string& direction);

    void start() override;
    void draw(platform::Graphics* g) override;
    void cleanup() override;
    std::string className() const override { return "com.zentrel.graphics.transitions.SlideTransition"; }

    platform::DisplayObject* sceneSpr;
    platform::DisplayObject* sceneCol;
    std::shared_ptr<platform::BitmapData> oldBitmap, newBitmap, drawBitmap;
    // Where the two pictures sit now: the live one starts a screen away by direction and both
    // move together (by name their offsets are oldX, oldY, newX and newY).
    platform::Matrix oldSceneMatrix, newSceneMatrix;
    double tx = 0, ty = 0;  // where the old picture ends

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    std::shared_ptr<platform::Bitmap> oldView, newView;
};

}  // namespace zentrel
