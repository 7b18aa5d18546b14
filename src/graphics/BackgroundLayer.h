#pragma once
// A scene layer that shows one image background resource: as a plain bitmap moved with the
// whole layer, or as a ScrollingBitmap (scrolling or repeating backgrounds) that follows the
// camera and scrolls by itself. It also steps the resource's animation frames.

#include <memory>
#include <optional>
#include <string>

#include "graphics/RegularLayer.h"
#include "graphics/ScrollingBitmap.h"
#include "platform/Bitmap.h"

namespace zentrel {

class ImageBackground;

class BackgroundLayer : public RegularLayer {
public:
    // Looks the resource up in the loaded game data; `model` stays null when the id names no
    // image background. `blendMode` has no effect. The layer stays empty until `load`.
    BackgroundLayer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY,
                    double opacity, std::optional<platform::BlendMode> blendMode, int resourceID,
                    bool customScroll);
    ~BackgroundLayer() override;

    // Builds the display child from the resource; logs and leaves the layer empty when there is
    // no resource or image. Does not remove an earlier child (reload does).
    virtual void load();
    // Shows `img` instead of a resource (the layer owns the stand-in resource it makes).
    virtual void loadFromImg(std::shared_ptr<platform::BitmapData> img, bool repeats);
    virtual void setScrollFactor(double x, double y);
    virtual void setScrollSpeed(double x, double y);
    // Drops the child and shows the resource with that id instead.
    virtual void reload(int resourceID);
    // Shows `img` in the plain bitmap; restarts the animation. Nothing without a model.
    virtual void setImage(std::shared_ptr<platform::BitmapData> img);
    // Adds `elapsed` ms; on reaching the frame's duration the frame advances and the excess is
    // dropped (at most one frame per call).
    virtual void updateAnimation(double elapsed);
    // The display child (the ScrollingBitmap or the plain bitmap), or null.
    virtual std::shared_ptr<platform::DisplayObject> getBitmap() const { return bgChild; }

    void updatePosition(double x, double y, double elapsed) override;

    ImageBackground* model = nullptr;  // a game-data resource, or ownModel
    std::shared_ptr<platform::Bitmap> bitmap;
    int resourceID;
    bool customScroll;
    bool isAnimated = false;
    int frameCount = 0;
    int currIndex = 0;
    double currTime = 0;
    int cacheIndex = 0;
    double cacheWidth = 0;
    double cacheHeight = 0;
    std::shared_ptr<platform::DisplayObject> bgChild;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.layers.BackgroundLayer"; }

private:
    void lookUpModel();
    ScrollingBitmap* scrollingChild() const { return dynamic_cast<ScrollingBitmap*>(bgChild.get()); }
    std::unique_ptr<ImageBackground> ownModel;  // made by loadFromImg
};

}  // namespace zentrel
