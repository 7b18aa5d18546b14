/*
 * Shows one frame of a tile sheet at a time by two routes: updateBitmap repaints the sprite's own
 * graphics, while draw stamps the frame, rotated and faded, into the graphics of a G. Both fill
 * the same record `data`, whose slots from 3 on mean colour in one and angle and alpha in the
 * other, so each rewrites the slots it uses. Time and frame changes go to FrameClock, a friend
 * that works on this object. create cuts the sheet before it constructs the animation, because the
 * constructor paints at once.
 */
#include "graphics/SheetAnimation.h"

#include <cmath>

#include "graphics/FrameClock.h"
#include "graphics/G.h"
#include "graphics/Numbers.h"
#include "graphics/ScriptCalls.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"
#include "models/Sprite.h"
#include "platform/Log.h"
#include "platform/ObjectArena.h"

namespace zentrel {

using platform::Tilesheet;

namespace {

// Lives at namespace scope because an animation keeps only a pointer to its durations; a list
// local to create would be gone once the placeholder is returned.
const std::vector<int> placeholderDurations{1000000};

}  // namespace

// The frame count comes from the length of the durations list, not from the tiles cut, and is 0
// for a null list. The list is kept by pointer, so it must outlive the animation.
SheetAnimation::SheetAnimation(std::shared_ptr<Tilesheet> tilesheet, const std::vector<int>* durations,
                               int width, int height, bool looping, Animation* model)
    : looping(looping),
      frameWidth(width),
      frameHeight(height),
      tilesheet(std::move(tilesheet)),
      numFrames(durations ? static_cast<int>(durations->size()) : 0),
      model(model),
      durations(durations) {
    x = -width * 0.5 * EngineConfig::SCALE;
    y = -height * 0.5 * EngineConfig::SCALE;
    updateBitmap();
}

std::shared_ptr<SheetAnimation> SheetAnimation::create(std::shared_ptr<platform::BitmapData> image,
                                                       int frameCount, int framesAcross, int framesDown,
                                                       const std::vector<int>* durations, bool looping,
                                                       Animation* resource) {
    const bool noImage = !image || image->width() <= 0 || image->height() <= 0;
    if (noImage || framesAcross <= 0 || framesDown <= 0) {
        // Only a bad grid is logged, with the resource's IDs when there is one; a missing or empty
        // image gives the placeholder silently.
        if (!noImage) {
            std::string what = resource ? "Animation " + std::to_string(resource->animID) + " of sprite " +
                                              std::to_string(resource->parentID)
                                        : std::string("An animation");
            platform::trace(what + ": a frame grid of " + std::to_string(framesAcross) + " × " +
                            std::to_string(framesDown) + " cannot cut its image; showing a placeholder");
        }
        auto sheet = std::make_shared<Tilesheet>(std::make_shared<platform::BitmapData>(16, 16));
        sheet->addTileRect({0, 0, 16, 16});
        auto anim = std::make_shared<SheetAnimation>(sheet, &placeholderDurations, 16, 16, false, nullptr);
        anim->framesAcross = 1;
        return anim;
    }
    auto sheet = std::make_shared<Tilesheet>(image);
    // Cells are whole pixels: an image 100 wide cut 3 across gives frames of 33, and the last
    // pixel column belongs to no frame.
    const int fw = truncToInt(static_cast<double>(image->width()) / framesAcross);
    const int fh = truncToInt(static_cast<double>(image->height()) / framesDown);
    // With 4 frames across, frame 5 falls in column 5 % 4 = 1 and row 5 / 4 = 1. The number of
    // tiles follows frameCount alone; framesDown only sets the cell height.
    for (int i = 0; i < frameCount; ++i)
        sheet->addTileRect({static_cast<double>(i % framesAcross * fw),
                            static_cast<double>(i / framesAcross * fh), static_cast<double>(fw),
                            static_cast<double>(fh)});
    Animation* model = resource && resource->sync ? resource : nullptr;
    auto anim = platform::makeInArena<SheetAnimation>(sheet, durations, fw, fh, looping, model);
    anim->framesAcross = framesAcross;
    return anim;
}

void SheetAnimation::update(double elapsed) {
    FrameClock::update(*this, elapsed);
}

void SheetAnimation::setFrame(int frame) {
    FrameClock::setFrame(*this, frame);
}

void SheetAnimation::reset() {
    FrameClock::reset(*this);
}

// TILE_RGB is part of every result because updateBitmap always puts three colour multipliers in
// the record; without the flag the record would not fit its layout. An unknown name draws without
// a blend.
int SheetAnimation::blendFlags(const std::string& name) {
    if (name == "ADD") return Tilesheet::TILE_BLEND_ADD | Tilesheet::TILE_RGB;
    if (name == "MULTIPLY") return Tilesheet::TILE_BLEND_MULTIPLY | Tilesheet::TILE_RGB;
    if (name == "SCREEN") return Tilesheet::TILE_BLEND_SCREEN | Tilesheet::TILE_RGB;
    return Tilesheet::TILE_RGB;
}

void SheetAnimation::updateBitmap() {
    // The record starts with three values and grows here once to the six that TILE_RGB needs: x,
    // y, tile, red, green, blue.
    if (data.size() < 6) data.resize(6);
    data[0] = 0;
    data[1] = 0;
    data[2] = frameIndex;
    int flags;
    if (tint) {
        data[3] = redValue;
        data[4] = greenValue;
        data[5] = blueValue;
        flags = Tilesheet::TILE_RGB;
    } else {
        // Multipliers of 1 leave the picture's colours as they are while still filling the slots
        // the flags announce.
        data[3] = data[4] = data[5] = 1;
        flags = blendFlags(blendName);
    }
    // Without the clear, each repaint would add its tile on top of the earlier frames.
    graphics.clear();
    if (tilesheet) tilesheet->drawTiles(graphics, data, MyAssets::antialias, flags);
    needsUpdate = false;
}

// Tint and blend play no part here: the flags ask for rotation and alpha, so slots 3 and 4 are
// read as those. needsUpdate stays as it was, since the sprite's own picture is not touched.
void SheetAnimation::draw(G& g, double dx, double dy, double angle, double alpha) {
    if (data.size() < 5) data.resize(5);
    data[0] = dx;
    data[1] = dy;
    data[2] = frameIndex;
    data[3] = angle;
    data[4] = alpha;
    if (g.graphics && tilesheet)
        tilesheet->drawTiles(*g.graphics, data, MyAssets::antialias,
                             Tilesheet::TILE_ROTATION | Tilesheet::TILE_ALPHA);
}

const std::vector<int>& SheetAnimation::getFrameDurations() const {
    return FrameClock::getFrameDurations(*this);
}

void SheetAnimation::setFrameDurations(int time) {
    FrameClock::setFrameDurations(*this, time);
}

void SheetAnimation::setFrameDuration(int frame, int duration) {
    FrameClock::setFrameDuration(*this, frame, duration);
}

std::shared_ptr<platform::BitmapData> SheetAnimation::getCurrentImage() {
    // The sign of the scale is dropped, so a sprite mirrored with scaleX = -1 still gets a
    // positive width.
    const double width = frameWidth * std::abs(scaleX), height = frameHeight * std::abs(scaleY);
    const int w = std::max(0, truncToInt(width)), h = std::max(0, truncToInt(height));
    auto image = std::make_shared<platform::BitmapData>(w, h, true, 0x00FFFFFF);
    // Without a column count the frame's cell is unknown: the image stays blank.
    if (framesAcross <= 0 || !tilesheet || !tilesheet->bitmapData()) return image;
    // At scale 1 with 32 × 32 frames and 4 across, frame 5 is read from (32, 32); floor keeps the
    // row whole, where 5 / 4 would give 1.25.
    const platform::Rectangle source{width * (frameIndex % framesAcross),
                                     height * std::floor(static_cast<double>(frameIndex) / framesAcross),
                                     static_cast<double>(w), static_cast<double>(h)};
    image->copyPixels(*tilesheet->bitmapData(), source, {0, 0});
    return image;
}

namespace {

SheetAnimation& sheet(platform::MemberObject& o) {
    return static_cast<SheetAnimation&>(o);
}

}  // namespace

const platform::MemberTable& SheetAnimation::members() {
    using namespace platform;
    using scriptcalls::call;
    // Built on the first call and shared by every instance, on top of the Sprite members. Members
    // are looked up by these strings, so renaming a C++ member must leave its string alone. draw
    // and getCurrentImage are not listed.
    static const MemberTable table(Sprite::members(),
                                   {
                                       field<&SheetAnimation::tint>("tint"),
                                       field<&SheetAnimation::redValue>("redValue"),
                                       field<&SheetAnimation::greenValue>("greenValue"),
                                       field<&SheetAnimation::blueValue>("blueValue"),
                                       field<&SheetAnimation::blendName>("blendName"),
                                       field<&SheetAnimation::frameIndex>("frameIndex"),
                                       field<&SheetAnimation::looping>("looping"),
                                       field<&SheetAnimation::timer>("timer"),
                                       field<&SheetAnimation::finished>("finished"),
                                       field<&SheetAnimation::needsUpdate>("needsUpdate"),
                                       field<&SheetAnimation::framesAcross>("framesAcross"),
                                       field<&SheetAnimation::frameWidth>("frameWidth"),
                                       field<&SheetAnimation::frameHeight>("frameHeight"),
                                       field<&SheetAnimation::individualDurations>("individualDurations"),
                                       field<&SheetAnimation::numFrames>("numFrames"),
                                       operation<&SheetAnimation::update>("update"),
                                       operation<&SheetAnimation::getCurrentFrame>("getCurrentFrame"),
                                       operation<&SheetAnimation::getNumFrames>("getNumFrames"),
                                       operation<&SheetAnimation::setFrame>("setFrame"),
                                       operation<&SheetAnimation::isFinished>("isFinished"),
                                       operation<&SheetAnimation::needsBitmapUpdate>("needsBitmapUpdate"),
                                       operation<&SheetAnimation::reset>("reset"),
                                       operation<&SheetAnimation::updateBitmap>("updateBitmap"),
                                       call("getFrameDurations",
                                            [](MemberObject& o, const ValueList&) -> Value {
                                                return scriptcalls::listOf(sheet(o).getFrameDurations());
                                            }),
                                       operation<&SheetAnimation::setFrameDurations>("setFrameDurations"),
                                       operation<&SheetAnimation::setFrameDuration>("setFrameDuration"),
                                   });
    return table;
}

}  // namespace zentrel
