/*
 * Gives a bitmap a mask whose box follows the bitmap's size, while its own tests all answer false.
 */
#include "actors/Pixelmask.h"

#include "core/ScriptError.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"

namespace zentrel {

Pixelmask::Pixelmask(std::shared_ptr<platform::BitmapData> source, int x, int y)
    : Hitbox(Kind::Pixelmask, 1, 1, 0, 0, true, 0), _data(std::move(source)) {
    // Checked before the size is read through the pointer. The 1 by 1 box handed to Hitbox is only
    // a placeholder until then.
    if (!_data) throw ScriptError("Invalid Pixelmask source image.");
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
    // Offering a test makes this mask answer for that kind itself, with false, instead of leaving
    // the pair to the other mask's test.
    offer(Kind::Mask, Test::Mask);
    offer(Kind::Pixelmask, Test::Pixelmask);
    offer(Kind::Hitbox, Test::Hitbox);
}

std::shared_ptr<platform::BitmapData> Pixelmask::set_data(std::shared_ptr<platform::BitmapData> bitmap) {
    if (!bitmap) {
        platform::trace("Pixelmask: a null bitmap is ignored; the mask keeps its image");
        return _data;
    }
    _data = std::move(bitmap);
    _width = _data->width();
    _height = _data->height();
    // Runs after the new size is stored, so that the update works from the new box.
    update();
    return _data;
}

const platform::MemberTable& Pixelmask::members() {
    using namespace platform;
    static const MemberTable table(Hitbox::members(),
                                   {
                                       field<&Pixelmask::threshold>("threshold"),
                                       operation<&Pixelmask::collidePixelmask>("collidePixelmask"),
                                   });
    return table;
}

}  // namespace zentrel
