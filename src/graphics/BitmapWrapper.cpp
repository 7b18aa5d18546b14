/*
 * Keeps two positions in step: the sprite sits at the pivot plus the picture's corner, and the
 * image sits inside it at minus the pivot, so the two cancel out. Writing offsetX or offsetY
 * directly breaks this balance; setOrigin changes both sides together.
 */
#include "graphics/BitmapWrapper.h"

namespace zentrel {

BitmapWrapper::BitmapWrapper(std::shared_ptr<platform::Bitmap> bitmap)
    : img(bitmap ? std::move(bitmap) : std::make_shared<platform::Bitmap>()) {
    addChild(img);
}

// With offsetX 16 and value 100 the sprite goes to 116, and the image at -16 inside it shows its
// left edge at 100.
double BitmapWrapper::set_imgX(double value) {
    x = offsetX + value;
    imgX = value;
    return value;
}

double BitmapWrapper::set_imgY(double value) {
    y = offsetY + value;
    imgY = value;
    return value;
}

bool BitmapWrapper::set_smoothing(bool value) {
    img->smoothing = value;
    return img->smoothing;
}

void BitmapWrapper::setOrigin(double originX, double originY) {
    // The sprite moves by the change of pivot and the image back by as much inside it.
    x += originX - offsetX;
    // The old offsets are needed for the difference, so they are overwritten only after the sprite
    // has moved. Going from pivot 0 to 16 at x 100 gives x 116 and image x -16: the edge stays at
    // 100.
    y += originY - offsetY;
    offsetX = originX;
    offsetY = originY;
    img->x = -originX;
    img->y = -originY;
}

const platform::MemberTable& BitmapWrapper::members() {
    using namespace platform;
    static const MemberTable table(
        Sprite::members(),
        {
            Member{"img",
                   [](const MemberObject& o) {
                       return Value(
                           std::static_pointer_cast<Object>(static_cast<const BitmapWrapper&>(o).img));
                   }},
            field<&BitmapWrapper::offsetX>("offsetX"),
            field<&BitmapWrapper::offsetY>("offsetY"),
            property<&BitmapWrapper::get_smoothing, &BitmapWrapper::set_smoothing>("smoothing"),
            property<&BitmapWrapper::get_imgX, &BitmapWrapper::set_imgX>("imgX"),
            property<&BitmapWrapper::get_imgY, &BitmapWrapper::set_imgY>("imgY"),
            operation<&BitmapWrapper::set_imgX>("set_imgX"),
            operation<&BitmapWrapper::get_imgX>("get_imgX"),
            operation<&BitmapWrapper::set_imgY>("set_imgY"),
            operation<&BitmapWrapper::get_imgY>("get_imgY"),
            operation<&BitmapWrapper::set_smoothing>("set_smoothing"),
            operation<&BitmapWrapper::get_smoothing>("get_smoothing"),
            operation<&BitmapWrapper::setOrigin>("setOrigin"),
        });
    return table;
}

}  // namespace zentrel
