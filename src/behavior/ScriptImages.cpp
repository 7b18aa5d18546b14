// The scripting interface's images: pixel buffers made, read and changed at the asset scale,
// images attached to actors, layers and the HUD with their order and tweens, and the colour
// filter values for actors.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Base64.h"
#include "graphics/BitmapWrapper.h"
#include "graphics/RegularLayer.h"
#include "graphics/fonts/BitmapFont.h"
#include "io/MyAssets.h"
#include "io/NumberParse.h"
#include "models/Font.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace zentrel {

namespace {

using platform::BitmapData;
using Image = Script::Image;

// A value in game pixels as image pixels: truncate(value × scale), pinned to the int range.
int scaled(double value) {
    const double v = value * Engine::SCALE;
    // The negated comparison also catches NaN, which becomes 0; everything else caught here
    // becomes the lowest int. Both limits are tested before the cast because converting an
    // out-of-range double to int is undefined. Inside the range the cast cuts towards zero: at
    // scale 1.5, 3 gives 4 and -3 gives -4.
    if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
    if (v >= 2147483647.0) return 2147483647;
    return static_cast<int>(v);
}

platform::Rectangle whole(const BitmapData& img) {
    return {0, 0, static_cast<double>(img.width()), static_cast<double>(img.height())};
}

// A new image's side is usable: above 0 and within the largest image the game can use.
bool validSide(double side) {
    // Takes a double so that a computed size can be tested before it is cast to int. NaN fails the
    // first comparison and is refused like any side below 1.
    return side >= 1 && side <= BitmapData::maxImageSide;
}

// The attached image behind a display object; null for none, and a log line for an object of
// another kind.
BitmapWrapper* wrapperOf(const Script::AttachedImage& img, const char* operation) {
    // A null image is let through quietly, so callers only need to return on null. Only an object
    // of the wrong kind is logged.
    if (!img) return nullptr;
    auto* wrapper = dynamic_cast<BitmapWrapper*>(img.get());
    if (!wrapper)
        platform::trace(std::string(operation) + ": " + img->className() + " is not an attached image");
    return wrapper;
}

// Adds the image to the container, at the back for position 2, on top otherwise.
void addAt(platform::DisplayObjectContainer& parent, const Script::AttachedImage& img, int position) {
    if (position == 2)
        parent.addChildAt(img, 0);
    else
        parent.addChild(img);
}

// Expects image pixels, so callers scale the position first. It goes through the setters and not
// the plain x and y of the display object.
void place(BitmapWrapper& wrapper, double imgX, double imgY) {
    wrapper.set_imgX(imgX);
    wrapper.set_imgY(imgY);
    wrapper.set_smoothing(MyAssets::antialias);
}

// One tween of the image's properties, linear unless an easing is given.
std::shared_ptr<motion::IGenericActuator> tweenImage(const Script::AttachedImage& img, double duration,
                                                     platform::Value properties,
                                                     std::shared_ptr<motion::IEasing> easing) {
    auto actuator = motion::Actuate::tween(motion::TweenTarget(img), duration, properties, true);
    // The actuator can be null, which is passed back, so a caller that chains more onto it must
    // test it first, as moveImageTo does.
    if (actuator) actuator->ease(easing ? std::move(easing) : motion::Linear::easeNone());
    return actuator;
}

void mirror(const Image& img, const platform::Matrix& flip) {
    if (!img) return;
    // The flipped picture is drawn into a separate buffer because the source must stay unchanged
    // while it is read. It starts fully transparent, so transparent parts of the source stay
    // transparent.
    BitmapData copy(img->width(), img->height(), true, 0);
    copy.draw(*img, flip);
    // The result is written back into the same object instead of replacing it, so everything that
    // already holds this image sees the flip.
    img->copyPixels(copy, whole(copy), {0, 0});
}

// Builds a flat list with the filter's name first and its numbers after it, in the order given. A
// filter without parameters is a list of one item.
platform::Value filterValue(const char* kind, std::initializer_list<double> parameters) {
    platform::ValueList items;
    items.reserve(parameters.size() + 1);
    items.emplace_back(std::string(kind));
    for (double v : parameters) items.emplace_back(v);
    return platform::Value::list(std::move(items));
}

}  // namespace

// ---- making and reading images ---------------------------------------------------------------

Image Script::getImageForActor(Actor* actor) {
    if (!actor) return nullptr;
    auto frame = actor->getCurrentImage();
    // The script gets a copy, so drawing on it does not alter the frame the actor is showing.
    return frame ? frame->clone() : nullptr;
}

Image Script::getExternalImage(const std::string& fileName) {
    return platform::Assets::getBitmapData("assets/data/" + fileName, false);
}

void Script::loadImageFromURL(const std::string& url, const std::function<void(Image)>&) {
    platform::trace("loadImageFromURL: no network here; " + url + " is not loaded");
}

Image Script::getSubImage(const Image& img, int x, int y, int width, int height) {
    const int sx = scaled(x), sy = scaled(y), sw = scaled(width), sh = scaled(height);
    // A null image, a start outside the image or an empty size gives a 1 x 1 image and not null,
    // so a script can use the result without a test. A part that starts inside but reaches past
    // the edge is not shortened: from x 20 with width 40 in an image 50 wide, the result is still
    // 40 wide.
    if (!img || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx >= img->width() || sy >= img->height())
        return std::make_shared<BitmapData>(1, 1);
    // Zero and negative sizes are already gone, so only a side above the largest allowed can fail
    // here.
    if (!validSide(sw) || !validSide(sh)) {
        platform::trace("getSubImage: a part of " + std::to_string(sw) + " x " + std::to_string(sh) +
                        " pixels is larger than an image can be");
        return std::make_shared<BitmapData>(1, 1);
    }
    auto part = std::make_shared<BitmapData>(sw, sh, true, 0);
    part->copyPixels(*img, {double(sx), double(sy), double(sw), double(sh)}, {0, 0});
    return part;
}

Image Script::resizeImage(const Image& img, double xScale, double yScale, bool smoothing) {
    if (!img) return nullptr;
    // The sides stay doubles until they are checked, so a huge or NaN product is refused before
    // any cast. A width of 100 at scale 0.005 truncates to 0 and is refused, as is any negative
    // scale.
    const double w = std::trunc(img->width() * xScale), h = std::trunc(img->height() * yScale);
    if (!validSide(w) || !validSide(h)) {
        platform::trace("resizeImage: scales " + std::to_string(xScale) + ", " + std::to_string(yScale) +
                        " give no usable image size");
        return nullptr;
    }
    auto out = std::make_shared<BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
    // The drawing uses the exact scales, not the truncated sides. A width of 64 at 0.3 is drawn
    // 19.2 pixels wide into an image of 19, and the last fraction is cut off.
    out->draw(*img, {xScale, 0, 0, yScale, 0, 0}, platform::BlendMode::NORMAL, smoothing);
    return out;
}

int Script::imageGetPixel(const Image& img, int x, int y) {
    // Reads the one image pixel at the game pixel's corner, the first of the block that
    // imageSetPixel fills. A null image reads as 0.
    return img ? static_cast<int>(img->getPixel(scaled(x), scaled(y))) : 0;
}

std::string Script::imageToText(const Image& img) {
    if (!img) return "";
    // The text is width, height and base64 pixels, parted by semicolons, so a 2 x 3 image starts
    // with "2;3;". imageFromText reads the same layout, and the semicolon is free as a separator
    // because base64 does not use it. The sizes are image pixels, so the text depends on the scale
    // the image was made at.
    return std::to_string(img->width()) + ";" + std::to_string(img->height()) + ";" +
           base64::encode(img->getPixels(whole(*img)));
}

Image Script::imageFromText(const std::string& text) {
    const auto parts = splitText(text, ";");
    // A missing height counts as 0, so text without a second part is refused by the size check
    // below.
    const int w = parseInt(parts[0]), h = parts.size() > 1 ? parseInt(parts[1]) : 0;
    if (!validSide(w) || !validSide(h)) {
        // Only the first 40 characters are logged, since the pixel data can be very long.
        platform::trace("imageFromText: \"" + text.substr(0, 40) + "\" gives the size " + std::to_string(w) +
                        " x " + std::to_string(h) + ", which no image can have");
        return nullptr;
    }
    const auto bytes = base64::decode(parts.size() > 2 ? parts[2] : std::string());
    if (!bytes) return nullptr;
    // Four bytes are needed for each pixel, so a 16 x 16 image needs 1024. The sides are widened
    // before multiplying so that the product is not computed in int. Longer data passes the check
    // below; shorter data is refused before setPixels would read it.
    const size_t needed = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (bytes->size() < needed) {
        platform::trace("imageFromText: " + std::to_string(bytes->size()) + " bytes of pixels for a " +
                        std::to_string(w) + " x " + std::to_string(h) + " image, which needs " +
                        std::to_string(needed));
        return nullptr;
    }
    auto img = std::make_shared<BitmapData>(w, h, true, 0);
    img->setPixels(whole(*img), *bytes);
    return img;
}

// ---- changing pixels ---------------------------------------------------------------------------

void Script::clearImage(const Image& img) {
    // A fill of 0 clears the alpha as well, so the image becomes transparent and not black.
    if (img) img->fillRect(whole(*img), 0);
}

void Script::clearImagePartially(const Image& img, int x, int y, int width, int height) {
    // Position and size are each scaled and truncated on their own, so at scale 1.5 a width of 3
    // clears 4 image pixels.
    if (img)
        img->fillRect({double(scaled(x)), double(scaled(y)), double(scaled(width)), double(scaled(height))},
                      0);
}

void Script::fillImage(const Image& img, int color) {
    // Any alpha bits in the script's colour are dropped and full opacity is set, so 0xFF8800 fills
    // with 0xFFFF8800.
    if (img) img->fillRect(whole(*img), (static_cast<uint32_t>(color) & 0xFFFFFF) | 0xFF000000u);
}

void Script::imageSetPixel(const Image& img, int x, int y, int color) {
    if (!img) return;
    // The image pixels from this game pixel's corner up to the next one's: the S × S block at
    // a whole scale, and at least one pixel at any scale.
    const int x0 = scaled(x), y0 = scaled(y);
    // The end is the next game pixel's start, so neighbouring blocks meet without gaps. At scale
    // 1.5, x 0 covers image column 0 and x 1 covers columns 1 and 2. At scale 0.5, x 0 would start
    // and end at 0, and the max keeps one column.
    const int x1 = std::max(x0 + 1, scaled(x + 1.0)), y1 = std::max(y0 + 1, scaled(y + 1.0));
    // The block is clipped to the image once, so the loops visit only real pixels. A block wholly
    // outside leaves them nothing to do.
    const int clipX1 = std::min(x1, img->width()), clipY1 = std::min(y1, img->height());
    for (int py = std::max(0, y0); py < clipY1; ++py)
        for (int px = std::max(0, x0); px < clipX1; ++px) img->setPixel(px, py, static_cast<uint32_t>(color));
}

void Script::imageSwapColor(const Image& img, int oldColor, int newColor) {
    if (!img) return;
    // Both colours are made fully opaque and the comparison below uses all 32 bits, so only opaque
    // pixels of the old colour change. With red as the old colour, a half-transparent 0x80FF0000
    // stays as it is.
    const uint32_t from = (static_cast<uint32_t>(oldColor) & 0xFFFFFF) | 0xFF000000u;
    const uint32_t to = (static_cast<uint32_t>(newColor) & 0xFFFFFF) | 0xFF000000u;
    img->threshold(*img, whole(*img), {0, 0}, "==", from, to, 0xFFFFFFFF, false);
}

void Script::drawImageOnImage(const Image& source, const Image& dest, int x, int y,
                              platform::BlendMode blendMode) {
    if (!source || !dest) return;
    const double dx = scaled(x), dy = scaled(y);
    // Normal drawing is a plain pixel copy with alpha blending turned on. Other blend modes need
    // draw, whose matrix here only moves the source and does not scale it.
    if (blendMode == platform::BlendMode::NORMAL)
        dest->copyPixels(*source, whole(*source), {dx, dy}, true);
    else
        dest->draw(*source, {1, 0, 0, 1, dx, dy}, blendMode);
}

void Script::drawTextOnImage(const Image& img, const std::string& text, int x, int y, Font* font) {
    if (!img) return;
    // The whole chain from font to glyphs to tile sheet is checked here because the references
    // below are taken from it without further tests.
    if (!font || !font->font || !font->font->tileSheet()) {
        platform::trace("drawTextOnImage: no font with glyphs to draw \"" + text + "\" in");
        return;
    }
    const int dx = scaled(x), dy = scaled(y);
    const BitmapFont& glyphs = *font->font;
    const platform::Tilesheet& sheet = *glyphs.tileSheet();
    if (!sheet.bitmapData()) return;
    // Glyph records of x, y and tile only: the glyphs are laid over the image unscaled, each at
    // its pen position.
    const bool skipped = BitmapFont::skipFlags;
    // This flag is static and shared with all other text rendering. It is set for this one render
    // and then put back to its earlier value, not simply cleared; left on, it would change the
    // record layout for later renders. The loop's step of 3 relies on it.
    BitmapFont::skipFlags = true;
    std::vector<double> drawData;
    font->font->render(drawData, text, 0, 1, 0, 0, 0, font->fontScale);
    BitmapFont::skipFlags = skipped;
    // The bound stops before an incomplete last record, and text that yields no glyphs draws
    // nothing.
    for (size_t i = 0; i + 2 < drawData.size(); i += 3) {
        const int tile = static_cast<int>(drawData[i + 2]);
        // A tile number outside the sheet is skipped, so the lookups of its centre and rectangle
        // get valid numbers only.
        if (tile < 0 || tile >= sheet.numTiles()) continue;
        const platform::Point centre = sheet.tileCentre(tile);
        // The copy wants a top left corner, so the tile's centre offset is taken off. With dx 10,
        // a record x of 20 and a centre x of 8, the glyph starts at column 22. Blending is on so
        // that a glyph's transparent edges do not wipe out the picture or the glyph before it.
        img->copyPixels(*sheet.bitmapData(), sheet.tileRect(tile),
                        {dx + drawData[i] - centre.x, dy + drawData[i + 1] - centre.y}, true);
    }
}

void Script::clearImageUsingMask(const Image& img, const Image& mask, int x, int y) {
    if (!img || !mask) return;
    // Erasing lowers the image's alpha by the mask's, so an opaque mask pixel makes a hole
    // whatever its colour. Image pixels not under the mask are unchanged.
    img->draw(*mask, {1, 0, 0, 1, double(scaled(x)), double(scaled(y))}, platform::BlendMode::ERASE);
}

void Script::retainImageUsingMask(const Image& img, const Image& mask, int x, int y) {
    if (!img || !mask) return;
    // The mask's alpha replaces the image's alpha and is not multiplied with it, while the colours
    // stay. Only the area under the mask's rectangle is touched; pixels beyond it keep their
    // alpha.
    img->copyChannel(*mask, whole(*mask), {double(scaled(x)), double(scaled(y))}, BitmapData::ALPHA,
                     BitmapData::ALPHA);
}

void Script::flipImageHorizontal(const Image& img) {
    // A scale of -1 alone would put the picture left of the origin, so it is moved back by its
    // width. In an image 100 wide, the left edge goes from 0 to 100 and the right edge from 100 to
    // 0.
    if (img) mirror(img, {-1, 0, 0, 1, double(img->width()), 0});
}

void Script::flipImageVertical(const Image& img) {
    if (img) mirror(img, {1, 0, 0, -1, 0, double(img->height())});
}

void Script::filterImage(const Image&, const platform::Value&) {}

// ---- attached images -----------------------------------------------------------------------------

void Script::attachImageToActor(const AttachedImage& img, Actor* actor, int x, int y, int position) {
    BitmapWrapper* wrapper = wrapperOf(img, "attachImageToActor");
    if (!wrapper) return;
    if (!actor) {
        platform::trace("attachImageToActor: no actor to attach the image to");
        return;
    }
    // The position set next is in the actor's scaled pixels. At scale 2, an x of 5 on an actor 40
    // wide gives 10 - 40 = -30.
    addAt(*actor, img, position);
    // Relative to the actor's centre, which lies half the actor's scaled size in.
    place(*wrapper, scaled(x) - actor->getWidth() * Engine::SCALE * 0.5,
          scaled(y) - actor->getHeight() * Engine::SCALE * 0.5);
    // The actor keeps its own list of attached images beside its children. removeImage has to take
    // the entry out again, so the two must change together.
    actor->attachedImages.push_back(img);
}

void Script::attachImageToHUD(const AttachedImage& img, int x, int y) {
    BitmapWrapper* wrapper = wrapperOf(img, "attachImageToHUD");
    if (!wrapper) return;
    Engine* e = Engine::engine;
    if (!e || !e->hudLayer) {
        platform::trace("attachImageToHUD: there is no HUD layer");
        return;
    }
    // There is no choice of order here: a new HUD image goes on top of the earlier ones, and
    // setOrderForImage can move it afterwards.
    e->hudLayer->addChild(img);
    place(*wrapper, scaled(x), scaled(y));
}

void Script::attachImageToLayer(const AttachedImage& img, int refType, const std::string& ref, int x, int y,
                                int position) {
    BitmapWrapper* wrapper = wrapperOf(img, "attachImageToLayer");
    if (!wrapper) return;
    // A refType of 0 means ref is a layer ID; other values mean a layer name. A missing engine
    // ends in the same log line as an unknown layer.
    RegularLayer* layer = Engine::engine ? Engine::engine->getLayer(refType, ref) : nullptr;
    if (!layer) {
        platform::trace("attachImageToLayer: no layer " + std::string(refType == 0 ? "with ID " : "named ") +
                        ref);
        return;
    }
    addAt(*layer, img, position);
    place(*wrapper, scaled(x), scaled(y));
}

void Script::removeImage(const AttachedImage& img) {
    if (!wrapperOf(img, "removeImage")) return;
    platform::DisplayObjectContainer* parent = img->parent();
    if (!parent) return;
    // Images on an actor are also in its attachedImages, so that entry is dropped along with the
    // child. For other parents the cast gives null and only the child is removed.
    if (auto* actor = dynamic_cast<Actor*>(parent)) std::erase(actor->attachedImages, img);
    parent->removeChild(img.get());
}

void Script::setOrderForImage(const AttachedImage& img, int order) {
    if (!wrapperOf(img, "setOrderForImage")) return;
    platform::DisplayObjectContainer* parent = img->parent();
    // An order outside the parent's children is ignored and not clamped. bringImageForward relies
    // on this for an image already on top.
    if (parent && order >= 0 && order < parent->numChildren()) parent->setChildIndex(img.get(), order);
}

int Script::getOrderForImage(const AttachedImage& img) {
    // Returns -1 for an image that is null, of another kind or not attached. Valid orders start at
    // 0, the back.
    if (!wrapperOf(img, "getOrderForImage") || !img->parent()) return -1;
    return img->parent()->getChildIndex(img.get());
}

void Script::bringImageBack(const AttachedImage& img) {
    const int order = getOrderForImage(img);
    // Both an image already at the back, order 0, and one that is not attached, order -1, are left
    // alone.
    if (order > 0) setOrderForImage(img, order - 1);
}

void Script::bringImageForward(const AttachedImage& img) {
    const int order = getOrderForImage(img);
    // No test for the top is needed: with 5 children the top image has order 4, and the request
    // for 5 is refused by setOrderForImage.
    if (order >= 0) setOrderForImage(img, order + 1);
}

void Script::bringImageToBack(const AttachedImage& img) {
    setOrderForImage(img, 0);
}

void Script::bringImagetoFront(const AttachedImage& img) {
    // The order check also proves that the image and its parent exist, so the parent can be used
    // to find the last index.
    if (getOrderForImage(img) >= 0) setOrderForImage(img, img->parent()->numChildren() - 1);
}

void Script::setXForImage(const AttachedImage& img, double value) {
    // The fraction is kept here, while attaching truncates it: at scale 1.5 an x of 3 becomes 4.5
    // here and 4 when the image is attached.
    if (BitmapWrapper* wrapper = wrapperOf(img, "setXForImage")) wrapper->set_imgX(value * Engine::SCALE);
}

void Script::setYForImage(const AttachedImage& img, double value) {
    if (BitmapWrapper* wrapper = wrapperOf(img, "setYForImage")) wrapper->set_imgY(value * Engine::SCALE);
}

void Script::setOriginForImage(const AttachedImage& img, double x, double y) {
    // The origin is handed on as given, without the scale that setXForImage and setYForImage
    // apply.
    if (BitmapWrapper* wrapper = wrapperOf(img, "setOriginForImage")) wrapper->setOrigin(x, y);
}

void Script::fadeImageTo(const AttachedImage& img, double opacity, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    if (!wrapperOf(img, "fadeImageTo")) return;
    tweenImage(img, duration, motion::Actuate::properties({{"alpha", opacity}}), std::move(easing));
}

void Script::growImageTo(const AttachedImage& img, double scaleX, double scaleY, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    if (!wrapperOf(img, "growImageTo")) return;
    tweenImage(img, duration, motion::Actuate::properties({{"scaleX", scaleX}, {"scaleY", scaleY}}),
               std::move(easing));
}

void Script::spinImageTo(const AttachedImage& img, double angle, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    if (!wrapperOf(img, "spinImageTo")) return;
    tweenImage(img, duration, motion::Actuate::properties({{"rotation", angle}}), std::move(easing));
}

void Script::spinImageBy(const AttachedImage& img, double angle, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    if (!wrapperOf(img, "spinImageBy")) return;
    // The angle is added to the rotation at the moment of the call. If a spin to 90 has reached
    // 30, a further spin by 90 aims for 120 and not 180.
    spinImageTo(img, img->rotation + angle, duration, std::move(easing));
}

void Script::moveImageTo(const AttachedImage& img, double x, double y, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    BitmapWrapper* wrapper = wrapperOf(img, "moveImageTo");
    if (!wrapper) return;
    // imgX and imgY are in image pixels, so the targets are scaled before the tween starts.
    auto actuator =
        tweenImage(img, duration,
                   motion::Actuate::properties({{"imgX", x * Engine::SCALE}, {"imgY", y * Engine::SCALE}}),
                   std::move(easing));
    // The tween writes through the accessors already; the update keeps the sprite in step with
    // imgX and imgY as the Part's callers expect, without holding the image alive.
    std::weak_ptr<platform::DisplayObject> weak = img;
    if (actuator)
        actuator->onUpdate([weak](const platform::ValueList&) {
            if (auto held = weak.lock()) {
                // The unchecked cast is valid because wrapperOf has already confirmed the object's
                // type. Once the image is gone the lock fails and the update does nothing.
                auto& w = static_cast<BitmapWrapper&>(*held);
                w.set_imgX(w.get_imgX());
                w.set_imgY(w.get_imgY());
            }
            return platform::Value();
        });
}

void Script::moveImageBy(const AttachedImage& img, double x, double y, double duration,
                         std::shared_ptr<motion::IEasing> easing) {
    BitmapWrapper* wrapper = wrapperOf(img, "moveImageBy");
    if (!wrapper) return;
    // The current position is turned back into game pixels because moveImageTo scales its
    // arguments again. At scale 2, an imgX of 60 moved by 10 gives 40, which ends at imgX 80.
    moveImageTo(img, wrapper->get_imgX() / Engine::SCALE + x, wrapper->get_imgY() / Engine::SCALE + y,
                duration, std::move(easing));
}

void Script::setFilterForImage(const AttachedImage&, const platform::Value&) {}

void Script::clearFiltersForImage(const AttachedImage& img) {
    if (wrapperOf(img, "clearFiltersForImage")) img->filters.clear();
}

// ---- colour filters ----------------------------------------------------------------------------

platform::Value Script::createGrayscaleFilter() {
    return filterValue("GrayscaleFilter", {});
}

platform::Value Script::createNegativeFilter() {
    return filterValue("NegativeFilter", {});
}

platform::Value Script::createTintFilter(int color, double amount) {
    // The colour's red, green and blue bytes become fractions from 0 to 1, so 0xFF8000 gives 1,
    // about 0.502 and 0. The amount follows as given.
    return filterValue("TintFilter", {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                      (color & 0xFF) / 255.0, amount});
}

platform::Value Script::createSepiaFilter() {
    // Laid out as a colour matrix with one row each for red, green, blue and alpha, the fifth
    // number being an offset. The weights in each colour row add up to 1, so a grey of 100 keeps
    // its brightness and the offsets tint it to 130, 120, 100. The last row leaves alpha
    // unchanged.
    return filterValue("SepiaFilter", {0.34, 0.33, 0.33, 0, 30,  //
                                       0.33, 0.34, 0.33, 0, 20,  //
                                       0.33, 0.33, 0.34, 0, 0,   //
                                       0,    0,    0,    1, 0});
}

}  // namespace zentrel
