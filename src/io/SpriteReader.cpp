/*
 * Builds a Sprite with its animations from XML and turns lists of numbers into collision shapes.
 * For each animation the shape children are walked twice: readSimpleShapes keeps four-point boxes
 * in whole pixels, and readShapes passes the same data to createShape for fixtures in physics
 * units, which are pixels divided by EngineConfig::physicsScale. createShape is static and uses no
 * reader state, so other code can call it directly. Short number lists do not stop a read: missing
 * pieces get default values and point counts are cut to the pairs present.
 */
#include "io/SpriteReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "io/DurationList.h"
#include "io/NumberParse.h"
#include "models/EngineConfig.h"
#include "models/Sprite.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace zentrel {

namespace {

double s() {
    return EngineConfig::physicsScale;
}

// A missing piece reads as NaN where a decimal is read and as 0 where an integer is read.
double paramF(const std::vector<std::string>& p, size_t i) {
    return i < p.size() ? parseFloat(p[i]) : std::numeric_limits<double>::quiet_NaN();
}
int paramI(const std::vector<std::string>& p, size_t i) {
    return i < p.size() ? parseInt(p[i]) : 0;
}

// A point count larger than the numbers given would make vertices of nothing; use the pairs there are.
size_t pointCount(double n, const std::vector<std::string>& params, const std::string& type,
                  std::string_view what) {
    // Written as a negated test so that NaN, which paramF returns for a missing count, also gives
    // 0.
    if (!(n > 0)) return 0;
    // The first number is the count itself, so 8 numbers hold (8 - 1) / 2 = 3 pairs and the
    // unpaired last one is ignored.
    size_t available = params.empty() ? 0 : (params.size() - 1) / 2;
    double wanted = std::ceil(n);
    // Compared as doubles before any cast, because converting a huge or infinite count to size_t
    // is undefined. A fractional count has been rounded up, so 2.5 asks for 3 points.
    if (wanted > static_cast<double>(available)) {
        platform::trace(std::string(what.empty() ? std::string_view("shape") : what) + ": " + type +
                        " names " + platform::formatFloat(n) + " points but gives " +
                        std::to_string(available));
        return available;
    }
    return static_cast<size_t>(wanted);
}

// max - min of whole pixel coordinates; far-apart data values would overflow an int.
int span(int min, int max) {
    int64_t d = int64_t(max) - int64_t(min);
    return static_cast<int>(
        std::clamp<int64_t>(d, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::unique_ptr<Resource> SpriteReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                                             const XmlView& xml) {
    int width = xml.intAttr("width");
    int height = xml.intAttr("height");
    int defaultAnimation = xml.has("defaultAnimation") ? xml.intAttr("defaultAnimation") : 0;
    auto sprite = std::make_unique<Sprite>(ID, atlasID, name, width, height, defaultAnimation);
    // Every child is taken as an animation, whatever its element name. The sprite has to exist by
    // now because readAnimation copies its ID and atlasID into the animation.
    for (const XmlView& e : xml.children()) {
        int id = e.intAttr("id");
        sprite->animations.set(id, readAnimation(e, *sprite));
    }
    return sprite;
}

std::unique_ptr<Animation> SpriteReader::readAnimation(const XmlView& xml, Sprite& sprite) {
    int id = xml.intAttr("id");
    std::string animName = xml.attr("name");
    int width = xml.intAttr("width");
    int height = xml.intAttr("height");
    double originX = xml.floatAttr("originx");
    double originY = xml.floatAttr("originy");
    int numFrames = xml.intAttr("numframes");
    int across = xml.intAttr("across");
    int down = xml.intAttr("down");
    // Decimal division: 0 frames across gives an infinite or NaN frame size, as the data says.
    double frameWidth = static_cast<double>(width) / across;
    double frameHeight = static_cast<double>(height) / down;
    OrderedTable<int, HitboxDef> simple = readSimpleShapes(xml, frameWidth, frameHeight);
    OrderedTable<int, FixtureDef> physics = readShapes(xml, frameWidth, frameHeight);
    bool loop = xml.boolAttr("loop");
    bool sync = xml.boolAttr("sync");
    std::vector<int> durations = readDurations(xml.attr("durations"), true);
    return std::make_unique<Animation>(id, animName, sprite.ID, std::move(simple), std::move(physics), loop,
                                       sync, width, height, originX, originY, std::move(durations), numFrames,
                                       across, down, sprite.atlasID);
}

OrderedTable<int, HitboxDef> SpriteReader::readSimpleShapes(const XmlView& xml, double, double) {
    OrderedTable<int, HitboxDef> table;
    for (const XmlView& e : xml.children()) {
        int id = e.intAttr("id");
        int gid = parseInt(e.attr("gid"));
        bool sensor = e.boolAttr("sensor");
        std::string kind = e.name();
        std::vector<std::string> params = splitText(e.attr("data"), ",");
        int count = paramI(params, 0);
        // Other shapes get no box here, but readShapes still makes a table entry for them.
        if (kind != "poly" || count != 4) continue;
        // The data "4,10,20,42,20,42,60,10,60" gives a box at 10, 20 that is 42 - 10 = 32 wide and
        // 60 - 20 = 40 high. The position is taken from the first point listed.
        int minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
        int x0 = paramI(params, 1), y0 = paramI(params, 2);
        for (size_t k = 0; k < 4; ++k) {
            int px = paramI(params, 1 + 2 * k), py = paramI(params, 2 + 2 * k);
            minX = std::min(minX, px);
            minY = std::min(minY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
        HitboxDef box;
        box.width = span(minX, maxX);
        box.height = span(minY, maxY);
        box.x = x0;
        box.y = y0;
        box.solid = !sensor;
        box.groupID = gid;
        table.set(id, box);
    }
    return table;
}

OrderedTable<int, FixtureDef> SpriteReader::readShapes(const XmlView& xml, double frameWidth,
                                                       double frameHeight) {
    OrderedTable<int, FixtureDef> table;
    for (const XmlView& e : xml.children()) {
        int id = e.intAttr("id");
        int gid = e.intAttr("gid");
        bool sensor = e.boolAttr("sensor");
        std::string kind = e.name();
        std::vector<std::string> params = splitText(e.attr("data"), ",");
        BuiltShape built = createShape(kind, params, 0, 0, frameWidth, frameHeight, e.where());
        FixtureDef fixture;
        // Only circles and polygons are stored as a fixture's shape. An outline or an unknown kind
        // is logged and leaves the shape at its default, yet the entry is still added, so the id
        // stays in the table.
        if (auto* c = std::get_if<CircleDef>(&built))
            fixture.shape = *c;
        else if (auto* p = std::get_if<PolygonDef>(&built))
            fixture.shape = std::move(*p);
        else
            platform::trace(e.where() + ": shape kind \"" + kind + "\" gives no physics shape");
        fixture.density = e.floatAttr("density");
        fixture.friction = e.floatAttr("fric");
        fixture.restitution = e.floatAttr("rest");
        fixture.isSensor = sensor;
        fixture.groupID = gid;
        table.set(id, std::move(fixture));
    }
    return table;
}

// Re-bases pixel coordinates on the centre of the image and divides them by s(). The image size
// matters only where it exceeds the shape's own extent for polygons, so the default of -1 skips
// that centring step. x and y are in physics units and affect only "polyregion".
BuiltShape SpriteReader::createShape(const std::string& type, const std::vector<std::string>& params,
                                     double x, double y, double imgWidth, double imgHeight,
                                     std::string_view what) {
    if (type == "circle") {
        double r = paramF(params, 0), cx = paramF(params, 1), cy = paramF(params, 2);
        double d = 2 * r;
        CircleDef c;
        c.radius = r / s();
        // The corner plus the radius is the circle's centre, and half the image size is then taken
        // off. With radius 8, corner 8 and an image 32 wide, 8 - (32 - 16) * 0.5 = 0, the middle
        // of the image.
        c.p = {(cx - (imgWidth - d) * 0.5) / s(), (cy - (imgHeight - d) * 0.5) / s()};
        return c;
    }
    if (type == "poly" || type == "polyregion") {
        const bool region = type == "polyregion";
        size_t n = pointCount(paramI(params, 0), params, type, what);
        // A "poly" extent starts at 0 on both sides and so always includes the origin, while a
        // "polyregion" extent starts at its own smallest point.
        double minX = region ? 10000000 : 0, minY = minX, maxX = 0, maxY = 0;
        for (size_t k = 0; k < n; ++k) {
            double rx = paramF(params, 1 + 2 * k), ry = paramF(params, 2 + 2 * k);
            minX = std::min(minX, rx);
            minY = std::min(minY, ry);
            maxX = std::max(maxX, rx);
            maxY = std::max(maxY, ry);
        }
        double w = maxX - minX, h = maxY - minY;
        double offX = minX - x * s(), offY = minY - y * s();
        double halfW = w * 0.5, halfH = h * 0.5;
        if (imgWidth > w)
            minX += region ? std::abs(imgWidth - w) * 0.5 : (std::abs(imgWidth - w) * 0.5) / s();
        if (imgHeight > h)
            minY += region ? std::abs(imgHeight - h) * 0.5 : (std::abs(imgHeight - h) * 0.5) / s();
        PolygonDef poly;
        // For a "poly" with x from 8 to 24 in a frame 32 wide, w is 24, halfW is 12 and the
        // centring adds 4 pixels, so the points land at -8 and 8 pixels, divided by s(). For a
        // "polyregion" with x from 100 to 140, no image size and x * s() = 100, they land at -20
        // and 20 pixels, again divided by s().
        for (size_t k = 0; k < n; ++k) {
            double rx = paramF(params, 1 + 2 * k), ry = paramF(params, 2 + 2 * k);
            if (region)
                poly.vertices.push_back({(rx - halfW - minX + offX) / s(), (ry - halfH - minY + offY) / s()});
            else
                poly.vertices.push_back({(rx - halfW) / s() - minX, (ry - halfH) / s() - minY});
        }
        // Makes the winding independent of the order in the data: a polygon whose first real turn
        // has a negative cross product is reversed.
        if (!CheckVertexDirection(poly.vertices)) ReverseVertices(poly.vertices);
        return poly;
    }
    if (type == "wireframe") {
        size_t n = pointCount(paramF(params, 0), params, type, what);
        std::vector<Vec2> v;
        for (size_t k = 0; k < n; ++k)
            v.push_back({paramF(params, 1 + 2 * k) / s(), paramF(params, 2 + 2 * k) / s()});
        if (v.empty()) {
            // An outline needs at least one point; the edge walk takes indices modulo the count.
            platform::trace(std::string(what.empty() ? std::string_view("shape") : what) +
                            ": wireframe without points, no outline made");
            return std::monostate{};
        }
        OutlineDef outline;
        outline.width = getWidth(v);
        outline.height = getHeight(v);
        const size_t m = v.size();
        for (size_t j = 0; j <= m; ++j) {
            // Each edge also carries the points before and after it, with indices wrapping round
            // the outline. With 3 points and j = 2, the edge runs from point 2 to point 0, and
            // both neighbours are point 1.
            EdgeDef e;
            e.v1 = v[j % m];
            e.v2 = v[(j + 1) % m];
            // j is unsigned, so j - 1 would wrap to a huge value at 0; the first edge takes the
            // last point instead.
            e.v0 = j == 0 ? v[m - 1] : v[(j - 1) % m];
            e.v3 = v[(j + 2) % m];
            e.hasVertex0 = true;
            e.hasVertex3 = true;
            outline.edges.push_back(e);
        }
        return outline;
    }
    return std::monostate{};
}

bool SpriteReader::CheckVertexDirection(const std::vector<Vec2>& v) {
    const size_t m = v.size();
    if (m <= 2) return true;
    double r = 0;
    // Collinear triples have a cross product of 0 and are passed over until one turns. For (0,0),
    // (1,0), (1,1) the result is 1 * 1 - 0 * 0 = 1, so the order is kept; listed backwards it is
    // -1.
    for (size_t i = 2; r == 0 && i < m; ++i) {
        const Vec2 &a = v[i - 2], &b = v[i - 1], &c = v[i];
        double ux = b.x - a.x, uy = b.y - a.y, wx = c.x - b.x, wy = c.y - b.y;
        r = ux * wy - uy * wx;
    }
    return r >= 0;
}

bool SpriteReader::EnsureCorrectVertexDirection(std::vector<Vec2>& v) {
    if (CheckVertexDirection(v)) return true;
    ReverseVertices(v);
    return false;
}

void SpriteReader::ReverseVertices(std::vector<Vec2>& v) {
    // Without this return, size() - 1 would wrap on an empty list and the loop would index far
    // outside it.
    if (v.empty()) return;
    for (size_t i = 0, j = v.size() - 1; i < j; ++i, --j) std::swap(v[i], v[j]);
}

double SpriteReader::getWidth(const std::vector<Vec2>& v) {
    double max = 0, min = 10000000;
    for (const Vec2& p : v) {
        min = std::min(min, p.x);
        max = std::max(max, p.x);
    }
    return max - min;
}

double SpriteReader::getHeight(const std::vector<Vec2>& v) {
    double max = 0, min = 10000000;
    for (const Vec2& p : v) {
        min = std::min(min, p.y);
        max = std::max(max, p.y);
    }
    return max - min;
}

}  // namespace zentrel
