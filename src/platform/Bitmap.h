#pragma once
// Shows an image with its top-left corner at the origin, one image pixel per unit.

#include <memory>

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

class Bitmap : public DisplayObject {
public:
    // The image may be null (nothing is drawn) and may be shared with other bitmaps and sheets.
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false)
        : bitmapData(std::move(bitmapData)), smoothing(smoothing) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing;  // bilinear when scaled or rotated; nearest pixel otherwise

    void renderContent(Renderer& renderer, const RenderState& state) override;
    bool hitTestContent(double localX, double localY) const override {
        return bitmapData && localX >= 0 && localY >= 0 && localX < bitmapData->width() &&
               localY < bitmapData->height();
    }
};

}  // namespace platform
