#include "transitions/SlideTransition.h"

#include "motion/Actuate.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "transitions/ShapeTransition.h"

namespace zentrel {

SlideTransition::SlideTransition(platform::DisplayObject* sceneSpr, platform::DisplayObject* sceneCol,
                                 double duration, const std::string& direction)
    : DrawnTransition(duration), sceneSpr(sceneSpr), sceneCol(sceneCol) {
    this->direction = direction;
    const double w = ShapeTransition::screenWidth(), h = ShapeTransition::screenHeight();
    if (direction == SLIDE_UP) {
        newY = -h, ty = h;
    } else if (direction == SLIDE_DOWN) {
        newY = h, ty = -h;
    } else if (direction == SLIDE_LEFT) {
        newX = -w, tx = w;
    } else if (direction == SLIDE_RIGHT) {
        newX = w, tx = -w;
    } else {
        platform::trace("Invalid slide direction: " + direction);
        complete = true;
    }
}

void SlideTransition::start() {
    oldBitmap = screenPicture();
    if (sceneCol) oldBitmap->draw(*sceneCol);
    if (sceneSpr) oldBitmap->draw(*sceneSpr);
    newBitmap = screenPicture();
    drawBitmap = screenPicture();
    oldView = std::make_shared<platform::Bitmap>(oldBitmap);
    newView = std::make_shared<platform::Bitmap>(newBitmap);
    putUp();
    rect->graphics.beginBitmapFill(oldBitmap, platform::Matrix{}, true, false);
    rect->graphics.drawRect(0, 0, ShapeTransition::screenWidth(), ShapeTransition::screenHeight());
    rect->graphics.endFill();
    tweenTo(motion::Actuate::properties(
        {{"oldX", tx}, {"oldY", ty}, {"newX", platform::Value(0.0)}, {"newY", platform::Value(0.0)}}));
}

void SlideTransition::draw(platform::Graphics*) {
    if (!rect) return;
    rect->graphics.clear();
    if (sceneCol) newBitmap->draw(*sceneCol);
    if (sceneSpr) newBitmap->draw(*sceneSpr);
    newSceneMatrix = platform::Matrix{1, 0, 0, 1, newX, newY};
    oldSceneMatrix = platform::Matrix{1, 0, 0, 1, oldX, oldY};
    drawBitmap->draw(*newView, newSceneMatrix);
    drawBitmap->draw(*oldView, oldSceneMatrix);
    rect->graphics.beginBitmapFill(drawBitmap, platform::Matrix{}, true, false);
    rect->graphics.drawRect(0, 0, ShapeTransition::screenWidth(), ShapeTransition::screenHeight());
    rect->graphics.endFill();
}

void SlideTransition::cleanup() {
    sceneSpr = nullptr;
    DrawnTransition::cleanup();
}

const platform::MemberTable& SlideTransition::members() {
    static const platform::MemberTable table(MemberObject::members(),
                                             {
                                                 platform::field<&SlideTransition::oldX>("oldX"),
                                                 platform::field<&SlideTransition::oldY>("oldY"),
                                                 platform::field<&SlideTransition::newX>("newX"),
                                                 platform::field<&SlideTransition::newY>("newY"),
                                                 platform::field<&SlideTransition::tx>("tx"),
                                                 platform::field<&SlideTransition::ty>("ty"),
                                             });
    return table;
}

}  // namespace zentrel
