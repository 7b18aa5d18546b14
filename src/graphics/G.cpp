/*
 * Draws shapes, polygons, text and images for listeners, turning game-pixel arguments into target
 * pixels with the scale and the origin (x, y). translateToScreen and translateToActor choose what
 * the origin belongs to; moveTo and translate then shift it. Shapes are drawn between
 * startGraphics and endGraphics, which put the camera offset into x and y and take it out again,
 * while drawString and drawImage add the offset to the position they compute. A polygon spans
 * several calls: a begin method, its points, then endDrawingPolygon. The member table at the end
 * opens the fields and operations to scripts by name.
 */
#include "graphics/G.h"

#include <cmath>

#include "graphics/Numbers.h"
#include "graphics/ScriptCalls.h"
#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "graphics/fonts/FontBuilder.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"
#include "models/Font.h"
#include "platform/Tilesheet.h"

namespace zentrel {

using platform::Graphics;

// `font` only borrows the Font that defaultFont owns, so text can be drawn before setFont is ever
// called.
G::G() : scaleX(EngineConfig::SCALE), scaleY(EngineConfig::SCALE) {
    // The default font's glyphs are built by the graphics code; make sure it is installed.
    if (!Font::builder) FontBuilder::install();
    defaultFont = std::make_unique<Font>(-1, 0, "", true);
    font = defaultFont.get();
}

// Defined here because deleting the unique_ptr's Font needs the complete type, and the header only
// forward-declares it.
G::~G() = default;

platform::Point G::camera() const {
    // Calling an empty std::function would throw, hence the test.
    return cameraOffset ? cameraOffset() : platform::Point{};
}

// A null actor counts as one in the scene, so the camera applies to it; only an actor that reports
// isHUD opts out.
bool G::cameraApplies() const {
    return drawActor && (!actor || !actor->placement().isHUD);
}

// The origin, the scale and the current actor are left alone, so a reset in the middle of drawing
// does not move anything.
void G::resetGraphicsSettings() {
    alpha = 1;
    strokeSize = 0;
    fillColor = 0;
    strokeColor = 0;
    font = defaultFont.get();
}

void G::setFont(Font* f) {
    if (!f || f == font) return;
    font = f;
}

// Changes x and y themselves, so code that reads them afterwards gets shifted values: with x = 40
// and a camera offset of -15, x is 25 until endGraphics makes it 40 again. Each call needs its own
// endGraphics; a second start in between would add the offset twice.
void G::startGraphics() {
    if (cameraApplies()) {
        platform::Point c = camera();
        x += c.x;
        y += c.y;
    }
    // The return comes after the shift because endGraphics takes the offset out whether or not
    // there is a target.
    if (!graphics) return;
    if (strokeSize == 0)
        graphics->lineStyle();
    else
        graphics->lineStyle(strokeSize, static_cast<uint32_t>(strokeColor), alpha);
}

// Tests the camera rule and reads the offset afresh, so the origin is restored exactly only if
// drawActor, actor and the camera have not changed since startGraphics.
void G::endGraphics() {
    if (cameraApplies()) {
        platform::Point c = camera();
        x -= c.x;
        y -= c.y;
    }
    // Drops the stroke so that it does not carry over into whatever is drawn next on the same
    // target.
    if (graphics) graphics->lineStyle();
}

void G::translate(double tx, double ty) {
    x += scaleX * tx;
    y += scaleY * ty;
}

// Overwrites the origin. In the smooth case half the cached size is floored before scaling: drawX
// 100, cacheWidth 33, currOffsetX 4 and scaleX 2 give 2 * (100 - 16 - 4) = 160.
void G::placeAtActor(const PlacedActor& a) {
    ActorPlacement p = a.placement();
    if (p.smoothMove) {
        x = scaleX * (p.drawX - floorToInt(p.cacheWidth * 0.5) - p.currOffsetX);
        y = scaleY * (p.drawY - floorToInt(p.cacheHeight * 0.5) - p.currOffsetY);
    } else {
        x = p.colX * scaleX;
        y = p.colY * scaleY;
    }
}

void G::moveTo(double tx, double ty) {
    if (!drawActor) {
        x = scaleX * tx;
        y = scaleY * ty;
        return;
    }
    // Starts again from the actor's current position, so repeated moveTo calls do not add up. With
    // drawActor set but no actor, the offset is added to the origin as it stands.
    if (actor) placeAtActor(*actor);
    x += scaleX * tx;
    y += scaleY * ty;
}

// Clearing drawActor also switches the camera offset off for the operations that follow.
void G::translateToScreen() {
    drawActor = false;
    actor = nullptr;
    x = y = 0;
}

// The pointer is kept for later moveTo calls and camera tests, so the actor must stay alive until
// another translate call replaces it. Null leaves the origin where it is but still turns the
// camera rule on.
void G::translateToActor(PlacedActor* a) {
    drawActor = true;
    actor = a;
    if (a) placeAtActor(*a);
}

void G::drawString(const std::string& text, double tx, double ty) {
    if (!font) font = defaultFont.get();
    double px = x + scaleX * tx, py = y + scaleY * ty;
    if (cameraApplies()) {
        platform::Point c = camera();
        px += c.x;
        py += c.y;
    }
    // The buffer is reused between calls; without the clear, glyphs of the previous string could
    // be drawn again.
    drawData.clear();
    // A font whose description or page image could not be read has no glyphs of its own: its
    // text is drawn in the built-in font (the load already logged the fault).
    std::shared_ptr<BitmapFont> glyphs = font ? font->font : nullptr;
    if (!glyphs || !glyphs->tileSheet()) glyphs = DefaultFontGenerator::builtInFont();
    if (!glyphs) return;
    const int spacing = font ? font->letterSpacing : 0;
    const double scale = font ? font->fontScale : 1;
    // The position is cut to whole pixels toward zero, so 12.7 becomes 12 and -3.5 becomes -3.
    glyphs->render(drawData, text, 0, alpha, truncToInt(px), truncToInt(py), spacing, scale, 0, false);
    if (graphics) glyphs->drawText(*graphics, drawData);
}

// Common frame of the outline and fill operations. `draw` must read x and y when it runs, not
// before, since startGraphics has just added the camera to them; the callers' lambdas do so by
// capturing the context. Without a target `draw` is skipped, but start and end still pair up.
template <class Draw>
void G::shape(bool filled, Draw draw) {
    startGraphics();
    if (graphics) {
        if (filled) graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
        draw(*graphics);
        if (filled) graphics->endFill();
    }
    endGraphics();
}

void G::drawLine(double x1, double y1, double x2, double y2) {
    const double sx1 = scaleX * x1, sy1 = scaleY * y1, sx2 = scaleX * x2, sy2 = scaleY * y2;
    shape(false, [&](Graphics& g) {
        g.moveTo(x + sx1, y + sy1);
        g.lineTo(x + sx2, y + sy2);
    });
}

// Works from EngineConfig::SCALE instead of scaleX and scaleY, and cuts offset and side to whole
// pixels: with a SCALE of 2, px = 3.4 gives an offset of 6 and a side of 2.
void G::fillPixel(double px, double py) {
    startGraphics();
    if (graphics) {
        const double s = EngineConfig::SCALE;
        // Cancels the stroke that startGraphics may just have set.
        graphics->lineStyle();
        graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
        graphics->drawRect(x + truncToInt(s * px), y + truncToInt(s * py), truncToInt(s), truncToInt(s));
        graphics->endFill();
    }
    endGraphics();
}

void G::drawRect(double rx, double ry, double w, double h) {
    const double sx = scaleX * rx, sy = scaleY * ry, sw = scaleX * w, sh = scaleY * h;
    shape(false, [&](Graphics& g) { g.drawRect(x + sx, y + sy, sw, sh); });
}

void G::fillRect(double rx, double ry, double w, double h) {
    const double sx = scaleX * rx, sy = scaleY * ry, sw = scaleX * w, sh = scaleY * h;
    shape(true, [&](Graphics& g) { g.drawRect(x + sx, y + sy, sw, sh); });
}

void G::drawRoundRect(double rx, double ry, double w, double h, double r) {
    const double sx = scaleX * rx, sy = scaleY * ry, sw = scaleX * w, sh = scaleY * h;
    shape(false, [&](Graphics& g) { g.drawRoundRect(x + sx, y + sy, sw, sh, r, r); });
}

void G::fillRoundRect(double rx, double ry, double w, double h, double r) {
    const double sx = scaleX * rx, sy = scaleY * ry, sw = scaleX * w, sh = scaleY * h;
    shape(true, [&](Graphics& g) { g.drawRoundRect(x + sx, y + sy, sw, sh, r, r); });
}

// Unequal scales move the centre differently on each axis, but the shape stays a circle because
// one radius serves both.
void G::drawCircle(double cx, double cy, double r) {
    const double sx = scaleX * cx, sy = scaleY * cy, sr = scaleX * r;
    shape(false, [&](Graphics& g) { g.drawCircle(x + sx, y + sy, sr); });
}

void G::fillCircle(double cx, double cy, double r) {
    const double sx = scaleX * cx, sy = scaleY * cy, sr = scaleX * r;
    shape(true, [&](Graphics& g) { g.drawCircle(x + sx, y + sy, sr); });
}

// The fill is not opened here but by the first addPointToPolygon. The camera offset stays in x and
// y while points are added, so other shapes should not be drawn before the polygon is ended.
void G::beginFillPolygon() {
    drawPoly = false;
    startGraphics();
    if (graphics) graphics->moveTo(x, y);
    pointCounter = 0;
}

void G::beginDrawPolygon() {
    drawPoly = true;
    startGraphics();
    if (graphics) graphics->moveTo(x, y);
    pointCounter = 0;
}

void G::addPointToPolygon(double px, double py) {
    const double sx = scaleX * px, sy = scaleY * py;
    // The first vertex is stored without the origin, for the closing edge: the point (5, 3) at
    // scale 2 is kept as (10, 6). The fill begins only after the pen has moved there.
    if (pointCounter == 0) {
        firstX = sx;
        firstY = sy;
        if (graphics) graphics->moveTo(x + sx, y + sy);
        if (!drawPoly && graphics) graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    }
    ++pointCounter;
    if (graphics) graphics->lineTo(x + sx, y + sy);
}

void G::endDrawingPolygon() {
    if (pointCounter < 2) return;
    if (graphics) {
        // Adds the origin to the stored vertex, so this must run before endGraphics takes the
        // camera out of x and y.
        graphics->lineTo(x + firstX, y + firstY);
        if (!drawPoly) graphics->endFill();
    }
    endGraphics();
}

void G::drawImage(std::shared_ptr<platform::BitmapData> img, double ix, double iy, double angle) {
    if (!img) return;
    const double sx = scaleX * ix, sy = scaleY * iy;
    rect = {0, 0, static_cast<double>(img->width()), static_cast<double>(img->height())};
    point = {x + sx, y + sy};
    if (cameraApplies()) {
        platform::Point c = camera();
        point.x += c.x;
        point.y += c.y;
    }
    platform::Tilesheet sheet(img);
    // The sheet lives for this call and holds one tile, the whole image; the 0 in data[2] selects
    // it.
    sheet.addTileRect(rect, point2);
    data.resize(std::max<size_t>(data.size(), angle != 0 ? 5 : 4));
    data[0] = point.x;
    data[1] = point.y;
    data[2] = 0;
    // The tile batch's alpha entry is an opacity 0..1 (not a packed colour).
    int flags;
    // The flags tell drawTiles how to read the record: x, y, tile, angle, alpha with rotation, or
    // x, y, tile, alpha without. Entries and flags must be changed together.
    if (angle != 0) {
        data[3] = angle;
        data[4] = alpha;
        flags = platform::Tilesheet::TILE_ROTATION | platform::Tilesheet::TILE_ALPHA;
    } else {
        data[3] = alpha;
        flags = platform::Tilesheet::TILE_ALPHA;
    }
    if (canvas) sheet.drawTiles(canvas->graphics, data, MyAssets::antialias, flags);
}

// For example, rgb 0x00FF00 with a = 255 gives 0xFF00FF00, which is -16711936 as a signed value.
// Only the low eight bits of `a` survive the shift.
int32_t G::toARGB(int32_t rgb, int32_t a) {
    return packARGB(rgb, a);
}

void G::resetFont() {
    font = defaultFont.get();
}

namespace {

using platform::Value;
using platform::ValueList;

using scriptcalls::call;
using scriptcalls::num;

// The cast is unchecked, so the entries below may only be run on an object that is a G.
G& self(platform::MemberObject& o) {
    return static_cast<G&>(o);
}

}  // namespace

// Built once, on the first call, on top of the base table. `data` and `drawData` are converted to
// new lists when read, so a script that edits such a list must assign it back; assigning something
// that is not a list empties the vector. `fontCache` is static and thus shared by all contexts.
const platform::MemberTable& G::members() {
    using namespace platform;
    static const MemberTable table(
        MemberObject::members(),
        {
            field<&G::x>("x"),
            field<&G::y>("y"),
            field<&G::scaleX>("scaleX"),
            field<&G::scaleY>("scaleY"),
            field<&G::alpha>("alpha"),
            field<&G::blendMode>("blendMode"),
            field<&G::strokeSize>("strokeSize"),
            field<&G::fillColor>("fillColor"),
            field<&G::strokeColor>("strokeColor"),
            field<&G::fontData>("fontData"),
            field<&G::drawPoly>("drawPoly"),
            field<&G::pointCounter>("pointCounter"),
            field<&G::firstX>("firstX"),
            field<&G::firstY>("firstY"),
            field<&G::drawActor>("drawActor"),
            Member{"data", [](const MemberObject& o) { return scriptcalls::listOf(static_cast<const G&>(o).data); },
                   [](MemberObject& o, const Value& v) { self(o).data = scriptcalls::numbersOf(v); }},
            Member{"drawData",
                   [](const MemberObject& o) { return scriptcalls::listOf(static_cast<const G&>(o).drawData); },
                   [](MemberObject& o, const Value& v) { self(o).drawData = scriptcalls::numbersOf(v); }},
            Member{"fontCache", [](const MemberObject&) { return G::fontCache; },
                   [](MemberObject&, const Value& v) { G::fontCache = v; }},
            operation<&G::resetGraphicsSettings>("resetGraphicsSettings"),
            operation<&G::startGraphics>("startGraphics"),
            operation<&G::endGraphics>("endGraphics"),
            operation<&G::translate>("translate"),
            operation<&G::moveTo>("moveTo"),
            operation<&G::translateToScreen>("translateToScreen"),
            call("drawString",
                 [](MemberObject& o, const ValueList& a) -> Value {
                     // The comma operator runs the void drawString and then yields an empty Value.
                     // Text that is not a string is converted with toString, and a call without
                     // arguments passes an empty string at (0, 0).
                     return self(o).drawString(a.empty()         ? std::string()
                                               : a[0].isString() ? a[0].asString()
                                                                 : a[0].toString(),
                                               num(a, 1), num(a, 2)),
                            Value();
                 }),
            operation<&G::drawLine>("drawLine"),
            operation<&G::fillPixel>("fillPixel"),
            operation<&G::drawRect>("drawRect"),
            operation<&G::fillRect>("fillRect"),
            operation<&G::drawRoundRect>("drawRoundRect"),
            operation<&G::fillRoundRect>("fillRoundRect"),
            operation<&G::drawCircle>("drawCircle"),
            operation<&G::fillCircle>("fillCircle"),
            operation<&G::beginFillPolygon>("beginFillPolygon"),
            operation<&G::endDrawingPolygon>("endDrawingPolygon"),
            operation<&G::beginDrawPolygon>("beginDrawPolygon"),
            operation<&G::addPointToPolygon>("addPointToPolygon"),
            call("toARGB",
                 [](MemberObject&, const ValueList& a) -> Value {
                     return Value(G::toARGB(scriptcalls::integer(a, 0), scriptcalls::integer(a, 1)));
                 }),
            operation<&G::resetFont>("resetFont"),
        });
    return table;
}

}  // namespace zentrel
