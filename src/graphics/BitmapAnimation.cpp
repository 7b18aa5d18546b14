/*
 * Plays a sheet animation by copying one cell at a time into a frame-sized bitmap. The timing
 * calls go straight to FrameClock, which works on this object's own fields and raises needsUpdate
 * when the frame changes. Pixels change only in updateBitmap, so it has to run after a frame
 * change, or draw keeps showing the previous cell.
 */
#include "graphics/BitmapAnimation.h"

#include <algorithm>
#include <cmath>

#include "graphics/FrameClock.h"
#include "graphics/G.h"
#include "graphics/Numbers.h"
#include "graphics/ScriptCalls.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"

namespace zentrel {

namespace {
// A null image counts as 0 by 0, so the constructor needs no null checks of its own.
int sideOf(const std::shared_ptr<platform::BitmapData>& image, bool width) {
    return image ? (width ? image->width() : image->height()) : 0;
}
}  // namespace

// Members initialise in the header's declaration order: sheet, across and down must stay declared
// before frameWidth and frameHeight, and those before region. A 100 by 50 sheet with 4 across and
// 2 down gives frames of 25 by 25.
BitmapAnimation::BitmapAnimation(std::shared_ptr<platform::BitmapData> image, int frames, int framesAcross,
                                 int framesDown, const std::vector<int>* frameDurations, bool looping,
                                 Animation* model)
    : model(model),
      looping(looping),
      sheet(std::move(image)),
      numFrames(frames),
      across(std::max(framesAcross, 1)),
      down(std::max(framesDown, 1)),
      frameWidth(truncToInt(static_cast<double>(sideOf(sheet, true)) / across)),
      frameHeight(truncToInt(static_cast<double>(sideOf(sheet, false)) / down)),
      region{0, 0, frameWidth * EngineConfig::SCALE, frameHeight * EngineConfig::SCALE},
      finished(frames <= 1),
      durations(frameDurations) {
    // Made once and repainted for each frame, so whoever holds getCurrentImage sees later frames
    // too.
    bitmapData = std::make_shared<platform::BitmapData>(std::max(frameWidth, 0), std::max(frameHeight, 0));
    x = -static_cast<double>(sideOf(sheet, true)) / (2.0 * across) * EngineConfig::SCALE;
    y = -static_cast<double>(sideOf(sheet, false)) / (2.0 * down) * EngineConfig::SCALE;
    smoothing = MyAssets::antialias;
    // Paints frame 0 now, so the bitmap has content before the first update.
    updateBitmap();
}

void BitmapAnimation::update(double elapsed) {
    FrameClock::update(*this, elapsed);
}
// A frame out of range becomes 0. The index is also written to the model, so looping animations
// that follow it jump as well.
void BitmapAnimation::setFrame(int frame) {
    FrameClock::setFrame(*this, frame);
}
// Leaves the model's shared clock alone, so a looping animation with a model returns to the shared
// frame on its next update.
void BitmapAnimation::reset() {
    FrameClock::reset(*this);
}
const std::vector<int>& BitmapAnimation::getFrameDurations() const {
    return FrameClock::getFrameDurations(*this);
}
void BitmapAnimation::setFrameDurations(int time) {
    FrameClock::setFrameDurations(*this, time);
}
// A frame outside the list changes no duration, though the private copy is still made.
void BitmapAnimation::setFrameDuration(int frame, int duration) {
    FrameClock::setFrameDuration(*this, frame, duration);
}

// With 4 across, frame 6 lies in column 6 % 4 = 2 and row floor(6 / 4) = 1.
void BitmapAnimation::updateBitmap() {
    region.x = (frameIndex % across) * frameWidth;
    region.y = truncToInt(std::floor(static_cast<double>(frameIndex) / across)) * frameHeight;
    // Cleared first, so without a sheet no earlier content remains.
    bitmapData->fillRect(
        {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())}, 0);
    if (sheet) bitmapData->copyPixels(*sheet, region, pt);
    needsUpdate = false;
}

void BitmapAnimation::draw(G& g, double dx, double dy, double angle, double) {
    g.drawImage(bitmapData, dx, dy, angle);
}

const platform::MemberTable& BitmapAnimation::members() {
    using namespace platform;
    static const MemberTable table(
        MemberObject::members(),
        {
            field<&BitmapAnimation::frameIndex>("frameIndex"),
            field<&BitmapAnimation::looping>("looping"),
            field<&BitmapAnimation::timer>("timer"),
            field<&BitmapAnimation::individualDurations>("individualDurations"),
            field<&BitmapAnimation::numFrames>("numFrames"),
            field<&BitmapAnimation::across>("across"),
            field<&BitmapAnimation::down>("down"),
            field<&BitmapAnimation::frameWidth>("frameWidth"),
            field<&BitmapAnimation::frameHeight>("frameHeight"),
            field<&BitmapAnimation::finished>("finished"),
            field<&BitmapAnimation::needsUpdate>("needsUpdate"),
            operation<&BitmapAnimation::update>("update"),
            operation<&BitmapAnimation::getCurrentFrame>("getCurrentFrame"),
            operation<&BitmapAnimation::getNumFrames>("getNumFrames"),
            operation<&BitmapAnimation::setFrame>("setFrame"),
            operation<&BitmapAnimation::isFinished>("isFinished"),
            operation<&BitmapAnimation::needsBitmapUpdate>("needsBitmapUpdate"),
            operation<&BitmapAnimation::reset>("reset"),
            operation<&BitmapAnimation::updateBitmap>("updateBitmap"),
            scriptcalls::call("getFrameDurations",
                              [](MemberObject& o, const ValueList&) -> Value {
                                  // Wrapped by hand because the vector has to become a script list
                                  // first.
                                  return scriptcalls::listOf(
                                      static_cast<BitmapAnimation&>(o).getFrameDurations());
                              }),
            operation<&BitmapAnimation::setFrameDurations>("setFrameDurations"),
            operation<&BitmapAnimation::setFrameDuration>("setFrameDuration"),
        });
    return table;
}

}  // namespace zentrel
