#pragma once
// Copies a display object (the engine's root: the whole screen) into a picture when it starts
// and fades that picture out. As the enter transition it starts while the old scene is still
// shown, so the old scene dissolves into the new one.

#include <memory>
#include <string>

#include "platform/BitmapData.h"
#include "transitions/ShapeTransition.h"

namespace platform {
class DisplayObject;
}

namespace zentrel {

class CrossfadeTransition : public ShapeTransition {
public:
    // oldImg is not owned; it must outlive start().
    CrossfadeTransition(platform::DisplayObject* oldImg, double duration);

    void start() override;
    std::string className() const override { return "com.zentrel.graphics.transitions.CrossfadeTransition"; }
    void draw(platform::Graphics* g) override {}
    void cleanup() override;

    platform::DisplayObject* oldImg;
    std::shared_ptr<platform::BitmapData> bitmap;  // the picture taken at start
};

}  // namespace zentrel
