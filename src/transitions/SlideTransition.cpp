/*
 * Composes two screen-sized pictures into a third on each draw: the scene as start() found it and
 * the scene as it is now, each placed by its own matrix. The constructor sets the offsets by
 * direction, start() takes the old picture and starts the tween, and the tween writes into the
 * matrices through the accessors listed in members(). draw() relies on start() for the shape, the
 * pictures and their views.
 */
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
    // Negative y is up, so "up" starts the live scene one screen above and drives the old picture
    // down. At a height of 600, a quarter of the way through, newY is -450 and oldY is 150, still
    // 600 apart.
    if (direction == SLIDE_UP) {
        newSceneMatrix.ty = -h, ty = h;
    } else if (direction == SLIDE_DOWN) {
        newSceneMatrix.ty = h, ty = -h;
    } else if (direction == SLIDE_LEFT) {
        newSceneMatrix.tx = -w, tx = w;
    } else if (direction == SLIDE_RIGHT) {
        newSceneMatrix.tx = w, tx = -w;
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
    // A view shares its bitmap, so what draw() later paints into newBitmap appears through newView
    // without a new wrapper.
    oldView = std::make_shared<platform::Bitmap>(oldBitmap);
    newView = std::make_shared<platform::Bitmap>(newBitmap);
    putUp();
    // Shows the old picture at once, so the live scene underneath stays hidden until the first
    // draw().
    rect->graphics.beginBitmapFill(oldBitmap, platform::Matrix{}, true, false);
    rect->graphics.drawRect(0, 0, ShapeTransition::screenWidth(), ShapeTransition::screenHeight());
    rect->graphics.endFill();
    tweenTo(motion::Actuate::properties(
        {{"oldX", tx}, {"oldY", ty}, {"newX", platform::Value(0.0)}, {"newY", platform::Value(0.0)}}));
}

void SlideTransition::draw(platform::Graphics*) {
    if (!rect) return;
    rect->graphics.clear();
    // The colour layer goes first because the scene is painted over it.
    if (sceneCol) newBitmap->draw(*sceneCol);
    if (sceneSpr) newBitmap->draw(*sceneSpr);
    drawBitmap->draw(*newView, newSceneMatrix);
    drawBitmap->draw(*oldView, oldSceneMatrix);
    rect->graphics.beginBitmapFill(drawBitmap, platform::Matrix{}, true, false);
    rect->graphics.drawRect(0, 0, ShapeTransition::screenWidth(), ShapeTransition::screenHeight());
    rect->graphics.endFill();
}

void SlideTransition::cleanup() {
    // The base call then drops rect, after which draw() returns at its first test.
    sceneSpr = nullptr;
    DrawnTransition::cleanup();
}

namespace {

// An offset of one of the two pictures by name: the tween moves the matrix itself, so the
// matrices hold where the pictures are at every moment, not only while drawing.
template <platform::Matrix SlideTransition::*M, double platform::Matrix::*F>
platform::Member offset(std::string_view name) {
    // M and F are template arguments, so the lambdas capture nothing. Their casts need an object
    // that really is a SlideTransition, which holds for objects that use this class's table.
    platform::Member m{name};
    m.get = [](const platform::MemberObject& o) {
        return platform::Value((static_cast<const SlideTransition&>(o).*M).*F);
    };
    m.set = [](platform::MemberObject& o, const platform::Value& v) {
        (static_cast<SlideTransition&>(o).*M).*F = v.asFloat();
    };
    return m;
}

}  // namespace

const platform::MemberTable& SlideTransition::members() {
    // The first four names have to match the keys that start() gives to tweenTo().
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     offset<&SlideTransition::oldSceneMatrix, &platform::Matrix::tx>("oldX"),
                                     offset<&SlideTransition::oldSceneMatrix, &platform::Matrix::ty>("oldY"),
                                     offset<&SlideTransition::newSceneMatrix, &platform::Matrix::tx>("newX"),
                                     offset<&SlideTransition::newSceneMatrix, &platform::Matrix::ty>("newY"),
                                     platform::field<&SlideTransition::tx>("tx"),
                                     platform::field<&SlideTransition::ty>("ty"),
                                 });
    return table;
}

}  // namespace zentrel
