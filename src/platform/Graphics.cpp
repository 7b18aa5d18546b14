/*
 * Turns drawing calls into coloured or textured triangles at once, so that rendering and hit
 * testing only walk finished batches. While a fill is active, lineTo gathers corners in `path` and
 * outline triangles in `pathLines`; flushPath turns them into batches, the fill first so that the
 * outline lies on top. Calls that replace the fill or start another shape must flush first,
 * because the fill is read only at that moment. Batches stay in drawing order, and only the last
 * one may grow. Colours are stored in the vertices, so a later style change leaves earlier shapes
 * alone.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Renderer.h"
#include "platform/Tilesheet.h"

namespace platform {

namespace {

// The casts keep the low 8 bits: 0xFF8000 gives 255, 128, 0, and bits above the red byte are
// ignored.
void unpackRGB(uint32_t color, uint8_t& r, uint8_t& g, uint8_t& b) {
    r = static_cast<uint8_t>(color >> 16);
    g = static_cast<uint8_t>(color >> 8);
    b = static_cast<uint8_t>(color);
}

// Splits the quad along v0-v2, so the corners must be given in order round the outline.
void pushQuad(Graphics::Vertices& out, const Vertex& v0, const Vertex& v1, const Vertex& v2,
              const Vertex& v3) {
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line o-a the
// point b lies, and 0 means on it.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(Point p, Point a, Point b, Point c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // Outside points see edges with both signs. Either winding works, and a point on an edge
    // counts as inside.
    return !(neg && pos);
}

// Ear clipping for a simple polygon; falls back to a fan when the outline crosses itself.
std::vector<int> triangulate(const std::vector<Point>& pts) {
    std::vector<int> tris;
    int n = static_cast<int>(pts.size());
    if (n < 3) return tris;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Point &p = pts[i], &q = pts[(i + 1) % n];
        // Sums to twice the signed area; only the sign matters. The square (0,0) (1,0) (1,1) (0,1)
        // gives 2.
        area += p.x * q.y - q.x * p.y;
    }
    std::vector<int> idx(n);
    // Outlines with a negative area are read backwards, so that a convex corner has a positive
    // cross product in the loop below.
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise in y-up terms
    int guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            if (cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            // An ear may be cut off only when no other remaining corner lies in it or on its edge;
            // otherwise the triangle could cover ground outside the polygon.
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (inTriangle(pts[j], pts[ia], pts[ib], pts[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        // Without an ear another pass would find the same, so the remaining corners go to the fan.
        if (!clipped) break;
    }
    if (idx.size() == 3) {
        tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    } else {
        // A fan over k corners gives k - 2 triangles, so the total is n - 2 either way: 5 points
        // make 3 triangles, or 9 indices.
        for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
    }
    return tris;
}

}  // namespace

// Discards an unfinished path instead of flushing it, and resets both styles and the pen.
void Graphics::clear() {
    items.clear();
    path.clear();
    pathLines.clear();
    fill = Fill{};
    line = Line{};
    penX = penY = 0;
}

void Graphics::lineStyle() {
    line = Line{};
}

// Needs no flush: segments already made carry their own colour and width, so a change in mid-path
// affects only later ones. A negative or non-finite thickness becomes 0, which addSegment still
// draws one unit wide.
void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    line.on = true;
    line.thickness = std::isfinite(thickness) ? std::max(0.0, thickness) : 0.0;
    unpackRGB(color, line.r, line.g, line.b);
    line.a = toByte(alpha);
}

void Graphics::beginFill(uint32_t color, double alpha) {
    // Must come before the fill is replaced, or the pending path would be painted with the new
    // one.
    flushPath();
    fill = Fill{};
    fill.kind = FillKind::Solid;
    unpackRGB(color, fill.r, fill.g, fill.b);
    fill.a = toByte(alpha);
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat,
                               bool smooth) {
    flushPath();
    fill = Fill{};
    // A null bitmap leaves the default fill in place, after the old path has been finished.
    if (!bitmap) return;
    fill.kind = FillKind::Bitmap;
    fill.r = fill.g = fill.b = fill.a = 255;
    fill.bitmap = std::move(bitmap);
    fill.inverse = matrix.inverted();
    fill.repeat = repeat;
    fill.smooth = smooth;
}

void Graphics::endFill() {
    flushPath();
    fill = Fill{};
}

// Ends the current outline, so each part of a shape is filled on its own; an inner outline paints
// over the outer one and cuts no hole.
void Graphics::moveTo(double x, double y) {
    flushPath();
    penX = x;
    penY = y;
    if (fill.kind != FillKind::None) path.push_back({x, y});
}

void Graphics::lineTo(double x, double y) {
    if (fill.kind != FillKind::None) {
        // Without a moveTo after beginFill, the outline starts at the pen's present position.
        if (path.empty()) path.push_back({penX, penY});
        path.push_back({x, y});
        // The outline waits in its own list until the fill beneath it is known. Nothing is added
        // while no line style is on.
        addSegment(penX, penY, x, y, pathLines);
    } else if (line.on) {
        Vertices seg;
        addSegment(penX, penY, x, y, seg);
        auto& b = batchFor(nullptr, false, false, std::nullopt).vertices;
        b.insert(b.end(), seg.begin(), seg.end());
    }
    penX = x;
    penY = y;
}

// The outline is centred on the edge, so half its thickness lies outside the rectangle. The pen
// ends at (x, y).
void Graphics::drawRect(double x, double y, double width, double height) {
    flushPath();
    std::vector<Point> poly{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    if (fill.kind != FillKind::None) fillPolygon(poly, items);
    if (line.on) {
        Vertices out;
        for (int i = 0; i < 4; ++i)
            addSegment(poly[i].x, poly[i].y, poly[(i + 1) % 4].x, poly[(i + 1) % 4].y, out);
        auto& b = batchFor(nullptr, false, false, std::nullopt).vertices;
        b.insert(b.end(), out.begin(), out.end());
    }
    penX = x;
    penY = y;
}

void Graphics::drawCircle(double x, double y, double radius) {
    flushPath();
    // Written as a negation so that NaN is refused too. The pen then stays where it was.
    if (!(radius > 0) || !std::isfinite(radius)) return;
    // Bigger circles get more sides, within 12..128: radius 10 gives 12, 40 gives 30, 200 gives
    // 128.
    int n = std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 12, 128);
    std::vector<Point> poly;
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        poly.push_back({x + radius * std::cos(a), y + radius * std::sin(a)});
    }
    drawClosed(poly);
    // The polygon starts at angle 0, so this is its first point.
    penX = x + radius;
    penY = y;
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    flushPath();
    // The ellipse sizes are full diameters, capped at the side: 20 on a width of 100 gives a
    // radius of 10, 200 gives 50. Non-finite sizes give 0 and so a plain rectangle.
    double rx = std::isfinite(ellipseWidth) ? std::min(std::abs(ellipseWidth), std::abs(width)) / 2 : 0;
    double ry = std::isfinite(ellipseHeight) ? std::min(std::abs(ellipseHeight), std::abs(height)) / 2 : 0;
    if (!(rx > 0 && ry > 0)) {
        drawRect(x, y, width, height);
        return;
    }
    // Work on the normalised rectangle so that negative sizes draw the same shape.
    double left = std::min(x, x + width), top = std::min(y, y + height);
    double right = std::max(x, x + width), bottom = std::max(y, y + height);
    int n = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) * 0.5)), 3, 32);  // segments per corner
    // Centres in the order the angle sweeps with y pointing down: bottom right, bottom left, top
    // left, top right. Both arrays must keep this order.
    const double cx[4] = {right - rx, left + rx, left + rx, right - rx};
    const double cy[4] = {bottom - ry, bottom - ry, top + ry, top + ry};
    std::vector<Point> poly;
    for (int corner = 0; corner < 4; ++corner) {
        // Includes both ends of the arc, n + 1 points per corner; the straight sides arise from
        // joining one arc's end to the next one's start.
        for (int i = 0; i <= n; ++i) {
            double a = std::numbers::pi / 2 * (corner + static_cast<double>(i) / n);
            poly.push_back({cx[corner] + rx * std::cos(a), cy[corner] + ry * std::sin(a)});
        }
    }
    drawClosed(poly);
    penX = x;
    penY = y;
}

void Graphics::drawClosed(const std::vector<Point>& poly) {
    const size_t n = poly.size();
    if (fill.kind != FillKind::None) fillPolygon(poly, items);
    if (line.on) {
        Vertices out;
        // The modulo joins the last point to the first, closing the outline.
        for (size_t i = 0; i < n; ++i)
            addSegment(poly[i].x, poly[i].y, poly[(i + 1) % n].x, poly[(i + 1) % n].y, out);
        auto& b = batchFor(nullptr, false, false, std::nullopt).vertices;
        b.insert(b.end(), out.begin(), out.end());
    }
}

Graphics::Batch& Graphics::batchFor(const std::shared_ptr<BitmapData>& texture, bool smooth, bool repeat,
                                    std::optional<BlendMode> blend) {
    // Only the last batch is considered: adding to an earlier one would paint the new triangles
    // beneath what came between. The returned reference holds only until `items` grows again.
    if (!items.empty()) {
        Batch& last = items.back();
        if (last.texture == texture && last.smooth == smooth && last.repeat == repeat && last.blend == blend)
            return last;
    }
    items.push_back(Batch{texture, smooth, repeat, blend, {}});
    return items.back();
}

// Fewer than three points enclose nothing, but their lines are still drawn. The fill closes itself
// from the last point to the first, while the outline gets no closing segment.
void Graphics::flushPath() {
    if (path.size() >= 3) fillPolygon(path, items);
    if (!pathLines.empty()) {
        auto& b = batchFor(nullptr, false, false, std::nullopt).vertices;
        b.insert(b.end(), pathLines.begin(), pathLines.end());
    }
    path.clear();
    pathLines.clear();
}

// Writes to the list it is given, not to `items`, so the const methods can also use it on a path
// that is still open.
void Graphics::fillPolygon(const std::vector<Point>& polygon, Batches& out) const {
    std::vector<int> tris = triangulate(polygon);
    if (tris.empty()) return;
    Batch* b = nullptr;
    std::shared_ptr<BitmapData> tex = fill.kind == FillKind::Bitmap ? fill.bitmap : nullptr;
    bool smooth = fill.kind == FillKind::Bitmap && fill.smooth;
    bool repeat = fill.kind == FillKind::Bitmap && fill.repeat;
    if (!out.empty() && out.back().texture == tex && out.back().smooth == smooth &&
        out.back().repeat == repeat && !out.back().blend)
        b = &out.back();
    else {
        out.push_back(Batch{tex, smooth, repeat, std::nullopt, {}});
        b = &out.back();
    }
    // At least 1, so that an empty bitmap causes no division by zero below.
    double bw = tex ? std::max(1, tex->width()) : 1, bh = tex ? std::max(1, tex->height()) : 1;
    for (int i : tris) {
        Point p = polygon[i];
        float u = 0, v = 0;
        if (tex) {
            // Goes back from shape to bitmap pixels, then to a fraction of the bitmap: with a
            // matrix that scales by 2 and a bitmap 64 wide, x = 32 becomes pixel 16 and u = 0.25.
            Point t = fill.inverse.transformPoint(p);
            u = toFloat(t.x / bw);
            v = toFloat(t.y / bh);
        }
        b->vertices.push_back({toFloat(p.x), toFloat(p.y), u, v, fill.r, fill.g, fill.b, fill.a});
    }
}

void Graphics::addSegment(double x0, double y0, double x1, double y1, Vertices& out) const {
    if (!line.on) return;
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no direction to widen it along; the test also drops NaN and
    // infinite coordinates.
    if (!(len > 0) || !std::isfinite(len)) return;
    double half = std::max(1.0, line.thickness) / 2;
    // The normal scaled to half the width: from (0,0) to (10,0) with thickness 4 it is (0, 2), so
    // the quad spans y -2..2. Ends are cut square, with no joins between segments.
    double nx = -dy / len * half, ny = dx / len * half;
    auto v = [&](double px, double py) {
        return Vertex{toFloat(px), toFloat(py), 0, 0, line.r, line.g, line.b, line.a};
    };
    pushQuad(out, v(x0 + nx, y0 + ny), v(x1 + nx, y1 + ny), v(x1 - nx, y1 - ny), v(x0 - nx, y0 - ny));
}

void Graphics::drawTiles(const Tilesheet& sheet, std::span<const double> data, bool smooth, int flags,
                         int count) {
    drawTilesImpl(sheet, data, smooth, flags, count);
}

void Graphics::drawTiles(const Tilesheet& sheet, std::span<const float> data, bool smooth, int flags,
                         int count) {
    drawTilesImpl(sheet, data, smooth, flags, count);
}

template <typename T>
void Graphics::drawTilesImpl(const Tilesheet& sheet, std::span<const T> data, bool smooth, int flags,
                             int count) {
    // Puts a pending shape into the batches first, so the tiles lie on top of it.
    flushPath();
    const auto& image = sheet.bitmapData();
    if (!image || image->width() <= 0 || image->height() <= 0) return;
    // A matrix replaces scale and rotation: with it set, their flags are ignored and their values
    // must not be in the data either.
    bool useTrans = flags & Tilesheet::TILE_TRANS_2x2;
    bool useScale = !useTrans && (flags & Tilesheet::TILE_SCALE);
    bool useRotation = !useTrans && (flags & Tilesheet::TILE_ROTATION);
    bool useRGB = flags & Tilesheet::TILE_RGB, useAlpha = flags & Tilesheet::TILE_ALPHA;
    // A record begins with x, y and tile number; the optional values follow in the order of the
    // tests below. Scale and alpha give a stride of 5 with scale at 3 and alpha at 4; matrix and
    // RGB give 10, at 3 and 7.
    size_t stride = 3, scaleAt = 0, rotationAt = 0, transAt = 0, rgbAt = 0, alphaAt = 0;
    if (useScale) scaleAt = stride++;
    if (useRotation) rotationAt = stride++;
    if (useTrans) transAt = stride, stride += 4;
    if (useRGB) rgbAt = stride, stride += 3;
    if (useAlpha) alphaAt = stride++;
    std::optional<BlendMode> blend;
    // With several blend flags the first match wins. With none, `blend` stays empty and the batch
    // takes the blend mode of the render state.
    if (flags & Tilesheet::TILE_BLEND_ADD)
        blend = BlendMode::ADD;
    else if (flags & Tilesheet::TILE_BLEND_MULTIPLY)
        blend = BlendMode::MULTIPLY;
    else if (flags & Tilesheet::TILE_BLEND_SCREEN)
        blend = BlendMode::SCREEN;

    size_t n = data.size();
    // The count is in values, not records, and a negative one means the whole span. An incomplete
    // last record is dropped: 17 values with a stride of 5 give 3 tiles.
    if (count >= 0) n = std::min(n, static_cast<size_t>(count));
    size_t records = n / stride;
    // Leaves before batchFor, which could otherwise add an empty batch.
    if (records == 0) return;
    auto& out = batchFor(image, smooth, false, blend).vertices;
    // Grow geometrically: many small batches appended to one (a line of text each) would
    // otherwise copy the whole batch on every call.
    const size_t need = out.size() + records * 6;
    if (out.capacity() < need) out.reserve(std::max(need, out.capacity() * 2));
    const double iw = 1.0 / image->width(), ih = 1.0 / image->height();
    const int tiles = sheet.numTiles();
    for (size_t rec = 0; rec < records; ++rec) {
        const T* d = data.data() + rec * stride;
        double id = d[2];
        if (!(id >= 0 && id < tiles)) continue;  // also rejects NaN
        // Cast only after the range test; a fraction is cut off, so 2.7 selects tile 2.
        int tile = static_cast<int>(id);
        const Rectangle& r = sheet.tileRect(tile);
        Point c = sheet.tileCentre(tile);
        double a = 1, b = 0, cc = 0, dd = 1;
        if (useTrans) {
            a = d[transAt], b = d[transAt + 1], cc = d[transAt + 2], dd = d[transAt + 3];
        } else {
            double s = useScale ? static_cast<double>(d[scaleAt]) : 1.0;
            double cs = 1, sn = 0;
            if (useRotation) {
                const double rot = d[rotationAt];
                cs = std::cos(rot), sn = std::sin(rot);
            }
            // Rotation in radians times one scale for both axes. Scale 2 and a quarter turn give
            // about a = 0, b = 2, cc = -2, dd = 0, so a point 10 to the right of the centre lands
            // 20 below it.
            a = s * cs, b = s * sn, cc = -s * sn, dd = s * cs;
        }
        uint8_t cr = 255, cg = 255, cb = 255, ca = 255;
        if (useRGB) cr = toByte(d[rgbAt]), cg = toByte(d[rgbAt + 1]), cb = toByte(d[rgbAt + 2]);
        if (useAlpha) ca = toByte(d[alphaAt]);
        double x = d[0], y = d[1];
        // Texture coordinates are fractions of the whole image: a tile at x = 32, 32 wide, in an
        // image 128 wide spans u 0.25..0.5.
        double u0 = r.x * iw, v0 = r.y * ih, u1 = (r.x + r.width) * iw, v1 = (r.y + r.height) * ih;
        auto corner = [&](double ox, double oy, double u, double v) {
            // Offsets are taken from the tile's centre point, so that point lands on (x, y) and is
            // the pivot of the transform.
            ox -= c.x;
            oy -= c.y;
            return Vertex{toFloat(x + a * ox + cc * oy),
                          toFloat(y + b * ox + dd * oy),
                          toFloat(u),
                          toFloat(v),
                          cr,
                          cg,
                          cb,
                          ca};
        };
        pushQuad(out, corner(0, 0, u0, v0), corner(r.width, 0, u1, v0), corner(r.width, r.height, u1, v1),
                 corner(0, r.height, u0, v1));
    }
}

// Takes the point in the coordinates of the drawing calls, before any render matrix. It tests
// triangles, not pixels, so a transparent part of a tile counts as a hit.
bool Graphics::hitTest(double x, double y) const {
    auto inside = [&](const Vertices& v) {
        const Point p{x, y};
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
            // More than a shortcut: in a triangle collapsed to a point, as from a tile of scale 0,
            // the cross products are 0 and inTriangle accepts any point. The box confines such a
            // hit to the triangle's own extent.
            if (x < std::min({a.x, b.x, c.x}) || x > std::max({a.x, b.x, c.x}) ||
                y < std::min({a.y, b.y, c.y}) || y > std::max({a.y, b.y, c.y}))
                continue;
            if (inTriangle(p, {a.x, a.y}, {b.x, b.y}, {c.x, c.y})) return true;
        }
        return false;
    };
    for (const Batch& b : items)
        if (inside(b.vertices)) return true;
    // The unfinished path counts as well, since render shows it.
    if (inside(pathLines)) return true;
    if (path.size() >= 3) {
        Batches pending;
        fillPolygon(path, pending);
        for (const Batch& b : pending)
            if (inside(b.vertices)) return true;
    }
    return false;
}

void Graphics::render(Renderer& renderer, const RenderState& state) const {
    for (const Batch& b : items) {
        // A batch's own blend mode, set by tile flags, goes before that of the render state.
        renderer.drawTriangles(b.texture.get(), b.smooth, b.repeat, b.blend.value_or(state.blend), b.vertices,
                               state.matrix, state.color);
    }
    if (path.size() >= 3 || !pathLines.empty()) {
        // A fill that was never ended is still shown.
        Batches pending;
        // Built anew in a temporary list on each render; the path stays open, so later lineTo
        // calls can still extend it.
        if (path.size() >= 3) fillPolygon(path, pending);
        for (const Batch& b : pending)
            renderer.drawTriangles(b.texture.get(), b.smooth, b.repeat, state.blend, b.vertices, state.matrix,
                                   state.color);
        // Comes last, so the outline covers the fill just as it does after flushPath.
        if (!pathLines.empty())
            renderer.drawTriangles(nullptr, false, false, state.blend, pathLines, state.matrix, state.color);
    }
}

}  // namespace platform
