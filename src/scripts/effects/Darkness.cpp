#include "scripts/effects/Darkness.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Engine.h"
#include "graphics/BitmapWrapper.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "scripts/ActorTypes.h"

namespace scripts {

using zentrel::Script;

int Darkness::imageSide(int sceneSide, double scale) {
    const double side = (static_cast<double>(sceneSide) + 2 * MARGIN) * scale;
    if (!(side > 0)) return 0;
    return static_cast<int>(std::min(side, static_cast<double>(platform::BitmapData::maxImageSide)));
}

void Darkness::show(double x, double y, Script::Image& light, Script::AttachedImage& storedLight,
                    Script::Image& base, Script::AttachedImage& shown) {
    // The light's picture is the current image of a light actor, which is gone again at once.
    zentrel::Actor* source =
        Script::createRecycledActor(Script::getActorType(types::LIGHT), 0, 0, Script::FRONT);
    if (shown) Script::removeImage(shown);
    light = Script::getImageForActor(source);
    storedLight = std::make_shared<zentrel::BitmapWrapper>(std::make_shared<platform::Bitmap>(light, true));
    if (source) Script::recycleActor(source);

    const double scale = zentrel::Engine::SCALE;
    base = std::make_shared<platform::BitmapData>(imageSide(Script::getSceneWidth(), scale),
                                                  imageSide(Script::getSceneHeight(), scale), true, 0u);
    Script::fillImage(base, 0);
    if (light) {
        // The cut is placed in scene pixels within the darkness, which begins MARGIN before the
        // scene; the picture's size is in image pixels. Its alpha says how much of the dark goes.
        const double left = x + MARGIN - light->width() / scale / 2;
        const double top = y + MARGIN - light->height() / scale / 2;
        Script::clearImageUsingMask(base, light, static_cast<int>(std::lround(left)),
                                    static_cast<int>(std::lround(top)));
    }
    shown = std::make_shared<zentrel::BitmapWrapper>(std::make_shared<platform::Bitmap>(base, true));
    shown->alpha = 1;
    Script::attachImageToLayer(shown, 1, "top", -MARGIN, -MARGIN, 1);
}

}  // namespace scripts
