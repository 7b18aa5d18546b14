#pragma once
// A sprite that holds one bitmap and keeps apart where the picture is (its top-left corner,
// imgX and imgY, set by scripts) and the point it turns and scales about (the sprite's own
// position, which lies on the image point offsetX, offsetY). Scripts hand it to the image
// operations of the scripting interface, which add it to an actor, a layer or the HUD.

#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

namespace zentrel {

class BitmapWrapper : public platform::Sprite {
public:
    // Adds `img` as the sprite's only child; a null bitmap is replaced by an empty one.
    explicit BitmapWrapper(std::shared_ptr<platform::Bitmap> img);

    std::shared_ptr<platform::Bitmap> img;
    double offsetX = 0;  // the pivot, in image pixels
    double offsetY = 0;

    // The picture's top-left corner in the parent (while the sprite is not turned or scaled).
    virtual double set_imgX(double value);
    virtual double get_imgX() const { return imgX; }
    virtual double set_imgY(double value);
    virtual double get_imgY() const { return imgY; }
    // The wrapped bitmap's smoothing.
    virtual bool set_smoothing(bool value);
    virtual bool get_smoothing() const { return img->smoothing; }
    // Moves the pivot to the image point (x, y) without moving the picture; imgX and imgY keep
    // their values.
    virtual void setOrigin(double x, double y);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.graphics.BitmapWrapper"; }

private:
    double imgX = 0;
    double imgY = 0;
};

}  // namespace zentrel
