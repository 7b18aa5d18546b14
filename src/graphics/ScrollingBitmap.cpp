/*
 * Shows an image, or a block of nine copies of it, that follows the camera, drifts at its own
 * velocity, or does both. Each update works out xPos and yPos from the camera and the accumulated
 * drift xP and yP; resetPositions then wraps them and layOut places the copies around that point.
 */
#include "graphics/ScrollingBitmap.h"

#include <cmath>

#include "graphics/Numbers.h"
#include "models/EngineConfig.h"

namespace zentrel {

using namespace platform;

ScrollingBitmap::ScrollingBitmap(std::shared_ptr<BitmapData> img, double dx, double dy, double px, double py,
                                 int ID, bool repeats)
    : repeats(repeats) {
    const size_t count = repeats ? 9 : 1;
    for (size_t i = 0; i < count; ++i) {
        images[i] = std::make_shared<Bitmap>(img);
        addChild(images[i]);
    }
    cacheWidth = img ? img->width() : 0;
    cacheHeight = img ? img->height() : 0;
    // Must follow the two size assignments, since the copies are spaced by them.
    if (repeats) layOut();
    xVelocity = dx;
    yVelocity = dy;
    parallaxX = px;
    parallaxY = py;
    scrolling = dx != 0 || dy != 0;
    parallax = px != 0 || py != 0;
    backgroundID = ID;
}

// The elapsed time is ignored, so the drift advances by a fixed amount per call.
void ScrollingBitmap::update(double x, double y, double) {
    bool layOutNeeded = false;
    if (parallax) {
        xPos = truncToInt(parallaxX * x);
        yPos = truncToInt(parallaxY * y);
        layOutNeeded = true;
    } else if (running) {
        xPos = 0;
        yPos = 0;
    } else {
        xPos = xP;
        yPos = yP;
    }
    if (scrolling && running) {
        // A velocity of 25 with a SCALE of 2 moves the drift by 5 pixels per update.
        xP += xVelocity / 10 * EngineConfig::SCALE;
        yP += yVelocity / 10 * EngineConfig::SCALE;
        if (repeats) {
            // Keeps the drift within one image size either way, so the block of copies can cover
            // it: for a width of 100, an xP of 101 goes back to 0.
            if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
            if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
        }
        // The fraction stays in xP, so slow drifts still add up while the images sit on whole
        // drift pixels.
        xPos += std::floor(xP);
        yPos += std::floor(yP);
        curStep += 1;
        curStep -= std::floor(curStep);
        resetPositions();
    } else if (layOutNeeded) {
        resetPositions();
    }
}

// Reads the size again from the first bitmap, so a replaced image is spaced by its own size.
void ScrollingBitmap::resetPositions() {
    const auto& image = images[0]->bitmapData;
    cacheWidth = image ? image->width() : 0;
    cacheHeight = image ? image->height() : 0;
    // fmod by a zero size would give NaN; an empty image has nothing to wrap.
    if (repeats) {
        // fmod keeps the sign: -250 with a width of 100 becomes -50, which shows the same picture
        // because the copies repeat every 100 pixels.
        if (cacheWidth > 0 && xPos < -cacheWidth) xPos = std::fmod(xPos, cacheWidth);
        if (cacheHeight > 0 && yPos < -cacheHeight) yPos = std::fmod(yPos, cacheHeight);
    }
    layOut();
}

void ScrollingBitmap::layOut() {
    // Offsets in image sizes, centre first, so a single image uses only {0, 0}. With xPos = -50
    // and a width of 100, the columns stand at -150, -50 and 50.
    static constexpr int grid[9][2] = {{0, 0},  {-1, 0}, {1, 0}, {-1, -1}, {0, -1},
                                       {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
    const size_t count = repeats ? 9 : 1;
    for (size_t i = 0; i < count; ++i) {
        if (!images[i]) continue;
        images[i]->x = xPos + grid[i][0] * cacheWidth;
        images[i]->y = yPos + grid[i][1] * cacheHeight;
    }
}

// update does not derive `scrolling` or `parallax` from the numbers, so a script that gives a
// velocity or factor to a background created with zeros must set the matching flag as well.
const MemberTable& ScrollingBitmap::members() {
    static const MemberTable table(platform::Sprite::members(),
                                   {
                                       field<&ScrollingBitmap::speed>("speed"),
                                       field<&ScrollingBitmap::curStep>("curStep"),
                                       field<&ScrollingBitmap::running>("running"),
                                       field<&ScrollingBitmap::parallax>("parallax"),
                                       field<&ScrollingBitmap::scrolling>("scrolling"),
                                       field<&ScrollingBitmap::cacheWidth>("cacheWidth"),
                                       field<&ScrollingBitmap::cacheHeight>("cacheHeight"),
                                       field<&ScrollingBitmap::xP>("xP"),
                                       field<&ScrollingBitmap::yP>("yP"),
                                       field<&ScrollingBitmap::xPos>("xPos"),
                                       field<&ScrollingBitmap::yPos>("yPos"),
                                       field<&ScrollingBitmap::xVelocity>("xVelocity"),
                                       field<&ScrollingBitmap::yVelocity>("yVelocity"),
                                       field<&ScrollingBitmap::parallaxX>("parallaxX"),
                                       field<&ScrollingBitmap::parallaxY>("parallaxY"),
                                       field<&ScrollingBitmap::backgroundID>("backgroundID"),
                                       field<&ScrollingBitmap::repeats>("repeats"),
                                       operation<&ScrollingBitmap::start>("start"),
                                       operation<&ScrollingBitmap::stop>("stop"),
                                   });
    return table;
}

}  // namespace zentrel
