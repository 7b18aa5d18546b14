/*
 * Builds a Scene from its XML description and its tile-layer file. readDescription turns the XML
 * into a SceneDescription, which refusal can judge without touching a scene and load then reads
 * into the Scene field by field. Faults in the scene as a whole are thrown and end the load with
 * one log line, while many faults in a single region, joint or outline cost just that element.
 * Polygon reading passes its work through the members shapeList, currX to currH and where, so a
 * reader handles one definition at a time, and these must be set before the outline is split.
 */
#include "io/SceneReader.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "io/ActorTypeReader.h"
#include "io/BackgroundReader.h"
#include "io/GameModel.h"
#include "io/NumberParse.h"
#include "io/SceneTileFile.h"
#include "io/SpriteReader.h"
#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "models/Sprite.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace zentrel {

namespace {

double phys(double v) {
    return EngineConfig::toPhysicalUnits(v);
}

// The polygon of a box of half extents hx, hy around the origin.
PolygonDef box(double hx, double hy) {
    // The corners run around the outline in order, so consecutive vertices form its edges.
    PolygonDef p;
    p.vertices = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return p;
}

CircleDef circle(double radius) {
    CircleDef c;
    c.radius = radius;
    return c;
}

// The scene element's size attributes, in the order they are read, and what each one sizes.
struct SizeField {
    // The member pointer lets readSize, refusal and checkSize walk one table, so a new size
    // attribute is added in one place.
    const char* attribute;
    int SceneReader::Size::*field;
    const char* sized;
};
// The order decides which fault is named: with both width and tilew out of bounds, the message
// names width.
constexpr SizeField SIZE_FIELDS[] = {{"width", &SceneReader::Size::width, "a scene"},
                                     {"height", &SceneReader::Size::height, "a scene"},
                                     {"tilew", &SceneReader::Size::tileWidth, "a tile"},
                                     {"tileh", &SceneReader::Size::tileHeight, "a tile"}};

// Raises SceneFileError for the first size beyond the bounds. Checked before anything is made
// from the sizes: the grids, and everything the engine and the scripts size from the scene.
void checkSize(const std::string& element, const SceneReader::Size& size) {
    for (const auto& [attribute, field, sized] : SIZE_FIELDS) {
        const int v = size.*field;
        // Both bounds are inclusive, so a size of 0 passes here.
        if (v >= 0 && v <= SceneReader::MAX_SCENE_SIDE) continue;
        throw SceneFileError(element + " attribute " + attribute + " is " + std::to_string(v) + " pixels, " +
                             (v < 0 ? std::string("below 0")
                                    : "more than the " + std::to_string(SceneReader::MAX_SCENE_SIDE) + " " +
                                          sized + " may span") +
                             SceneReader::sizeText(size));
    }
}

}  // namespace

// Does not report a failure to the caller by throwing a std::exception: a missing file, a null
// parse result and an exception all end as a null doc with the reason in fault, which load later
// puts in its log line.
SceneDescription SceneReader::readDescription(int sceneID) {
    const std::string file = descriptionFile(sceneID);
    SceneDescription d;
    d.sceneID = sceneID;
    try {
        std::optional<std::string> text = platform::Assets::getText(file);
        if (!text) {
            d.fault = "the description file is missing";
            return d;
        }
        d.doc = XmlDocument::parse(*text, file);
        if (!d.doc) d.fault = "the description is not an XML document";
    } catch (const std::exception& e) {
        // The assignment to doc did not complete if the parser threw, so doc is still null here,
        // as the fault text requires.
        d.fault = e.what();
    }
    return d;
}

// The file names come from scene.ID and not from the description, so the description passed in
// must belong to the same scene. The order of the steps matters: sizes are stored before the tile
// file is read and the layers are made, because both work from the scene.
bool SceneReader::load(const SceneDescription& description) {
    const std::string xmlFile = descriptionFile(scene.ID), scnFile = tileFile(scene.ID);
    // Names the file being read at the moment, so that the shared catch block blames the right
    // one.
    std::string file = xmlFile;
    try {
        if (!description.doc) {
            platform::trace(notLoaded(xmlFile, scene.ID, description.fault));
            return false;
        }
        const XmlView root = description.doc->root();

        const int depth = root.intAttr("depth");
        // Checked before the scene takes them: a refused scene keeps the size it had.
        const Size size = readSize(root);
        scene.sceneWidth = size.width;
        scene.sceneHeight = size.height;
        scene.tileWidth = size.tileWidth;
        scene.tileHeight = size.tileHeight;
        const Vec2 gravity = readGravity(root);
        scene.gravityX = gravity.x;
        scene.gravityY = gravity.y;
        // Cleared so that loading into a Scene that was filled before does not start with its old
        // entries.
        scene.animatedTiles.clear();
        scene.actors = readActors(root.child("actors").children());
        // Assigns the whole table, so it must come before the event behaviour is added below,
        // which would otherwise be lost.
        scene.behaviorValues = ActorTypeReader::readBehaviors(root.child("snippets"));

        // The scene's event behaviour, stored under its id as written.
        if (std::optional<std::string> ev = root.optAttr("eventsnippetid"); ev && !ev->empty()) {
            // A missing or empty attribute leaves eventID as it was. A negative id is stored but
            // gets no behaviour entry.
            scene.eventID = parseInt(*ev);
            if (scene.eventID >= 0) scene.behaviorValues.set(*ev, BehaviorInstance(scene.eventID, {}));
        }

        scene.joints = readJoints(root.child("joints").children());
        scene.regions = readRegions(root.child("regions").children());
        scene.terrainRegions = readTerrainRegions(root.child("terrainRegions").children());
        scene.wireframes = readWireframes(root.child("terrain").children());

        // Faults thrown while the tile file is read are logged under its name; the name is
        // switched back afterwards for the layers and atlases, which come from the XML again.
        file = scnFile;
        std::optional<platform::Bytes> bytes = platform::Assets::getBytes(scnFile);
        std::vector<std::shared_ptr<SceneTileLayer>> raw = SceneTileFile(scene).readRawLayers(bytes, depth);
        file = xmlFile;

        scene.layers = readAllLayers(root.child("layers").children(), raw);

        // Without an "atlases" element the scene keeps whatever is loaded.
        XmlView atlasesXml;
        // The first "atlases" element counts; later ones are ignored.
        for (const XmlView& c : root.children())
            if (c.name() == "atlases") {
                atlasesXml = c;
                break;
            }
        // When the element exists, anything but the exact text "true" means the scene does not
        // retain atlases, and its own list is read.
        scene.retainsAtlases = atlasesXml.valid() ? parseBool(atlasesXml.attr("retainAtlases")) : true;
        scene.atlases = scene.retainsAtlases ? std::vector<int>{} : readAtlases(atlasesXml);
    } catch (const std::exception& e) {
        // Nothing is rolled back: fields assigned before the fault keep their new values. A faulty
        // tile file, for example, leaves the new actors, joints and regions in the scene, so a
        // caller must not use the scene after false.
        platform::trace(notLoaded(file, scene.ID, e.what()));
        return false;
    }
    return true;
}

// Takes the number at the start of each attribute, so "9.8 down" gives 9.8. Text without a number
// becomes NaN and "1e999" becomes infinity, and both are refused. It is static so that refusal can
// apply the same test without a scene.
Vec2 SceneReader::readGravity(const XmlView& root) {
    Vec2 gravity;
    for (auto [field, value] : {std::pair{"gravx", &gravity.x}, std::pair{"gravy", &gravity.y}}) {
        const std::string text = root.attr(field);
        *value = parseFloat(text);
        // The physics world and every body would take it in: a scene with no gravity to go by
        // is refused whole.
        if (!std::isfinite(*value))
            throw SceneFileError(root.name() + " attribute " + field + " is not a finite number: \"" + text +
                                 "\"");
    }
    return gravity;
}

SceneReader::Size SceneReader::readSize(const XmlView& root) {
    Size size;
    // All four sizes are read before the check, because the error text quotes them all and not
    // just the faulty one.
    for (const SizeField& f : SIZE_FIELDS) size.*f.field = root.intAttr(f.attribute);
    checkSize(root.name(), size);
    return size;
}

std::string SceneReader::sizeText(const Size& size) {
    // Starts with a space so that it can be appended directly to a message.
    return " (scene " + std::to_string(size.width) + " x " + std::to_string(size.height) + ", tiles " +
           std::to_string(size.tileWidth) + " x " + std::to_string(size.tileHeight) + ")";
}

// Repeats load's checks of size and gravity in the same order, size first, so that it names the
// fault load would stop at. The result is built by notLoaded as in load, which keeps the two lines
// alike.
std::optional<std::string> SceneReader::refusal(const SceneDescription& description) {
    if (!description.doc) return std::nullopt;
    const XmlView root = description.doc->root();
    try {
        // Read without the load's lines: a missing or wrong-typed size, and a missing gravity, are
        // the load's to name, and the load stops at a missing size before it reads the gravity.
        Size size;
        for (const SizeField& f : SIZE_FIELDS) {
            const std::optional<std::string> text = root.optAttr(f.attribute);
            // Returns at the first missing size, even if a later one is out of bounds.
            if (!text) return std::nullopt;
            size.*f.field = parseInt(*text);
        }
        checkSize(root.name(), size);
        if (!root.has("gravx") || !root.has("gravy")) return std::nullopt;
        readGravity(root);
    } catch (const SceneFileError& e) {
        // Catches SceneFileError alone; other exceptions go on to the caller.
        return notLoaded(descriptionFile(description.sceneID), description.sceneID, e.what());
    }
    return std::nullopt;
}

std::string SceneReader::notLoaded(const std::string& file, int sceneID, const std::string& fault) {
    return file + ": scene " + std::to_string(sceneID) + " not loaded: " + fault;
}

OrderedTable<int, ActorInstance> SceneReader::readActors(const std::vector<XmlView>& elements) {
    OrderedTable<int, ActorInstance> result;
    // Placements that readActorInstance turns down are skipped, and the rest are keyed by their
    // elementID.
    for (const XmlView& e : elements)
        if (std::optional<ActorInstance> p = readActorInstance(e)) result.set(p->elementID, std::move(*p));
    return result;
}

// Combines the placement's attributes with the actor resource named by "id". The resource is
// looked up last, so the attributes are read even for a placement that is then dropped.
std::optional<ActorInstance> SceneReader::readActorInstance(const XmlView& e) {
    const int aid = e.intAttr("aid");
    const int x = e.intAttr("x");
    const int y = e.intAttr("y");
    // "sy" is only read after "sx": a placement with "sy" alone keeps both scales at 1.
    double scaleX = 1, scaleY = 1;
    if (e.has("sx")) {
        scaleX = e.floatAttr("sx");
        if (e.has("sy")) scaleY = e.floatAttr("sy");
    }
    const int layerID = e.intAttr("z");
    const int angle = e.intAttr("a");
    const int groupID = e.intAttr("group");
    const int actorID = e.intAttr("id");
    const bool customized = parseBool(e.attr("c"));
    std::optional<ActorInstance::BehaviorValues> values;
    // Values stay unset for a placement that is not customized, which keeps that case apart from a
    // customized one with an empty table.
    if (customized) values = ActorTypeReader::readBehaviors(e.child("snippets"));
    // A zero on either axis resets both: sx 0 with sy 2 gives 1 and 1, not 1 and 2.
    if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1;

    DataAccess* data = DataAccess::current();
    // Without a current DataAccess no resource can be found, so the placement is dropped just as
    // for an unknown id.
    if (!data || !data->findResource(actorID)) return std::nullopt;
    ActorInstance p(aid, x, y, scaleX, scaleY, layerID, angle, groupID, actorID, std::move(values),
                    customized);
    // The group of the actor type takes precedence over the placement's own "group", which remains
    // only when there is no type.
    if (p.actorType) p.groupID = p.actorType->groupID;
    return p;
}

std::vector<int> SceneReader::readAtlases(const XmlView& e) {
    std::vector<int> result;
    const std::string members = e.attr("members");
    if (members.empty()) return result;
    GameModel& model = GameModel::get();
    for (const std::string& piece : splitText(members, ",")) {
        // An empty piece, as in "3,,7", would otherwise read as atlas 0.
        if (piece.empty()) continue;
        // Blanks after a comma are harmless, since parseInt skips them. Ids without an atlas in
        // the model are left out.
        const int id = parseInt(piece);
        // Atlases for all scenes stay loaded whatever the scene.
        if (std::unique_ptr<Atlas>* atlas = model.atlases.find(id); atlas && *atlas && !(*atlas)->allScenes)
            result.push_back(id);
    }
    return result;
}

// Goes through the elements in document order and keeps that order in the result; "order" is
// stored, not sorted by. Colour and gradient backgrounds go to the scene instead of the list, and
// elements of other kinds add nothing.
std::vector<LayerDef> SceneReader::readAllLayers(
    const std::vector<XmlView>& elements, const std::vector<std::shared_ptr<SceneTileLayer>>& rawLayers) {
    std::vector<LayerDef> result;
    // Every grid of the scene counts against its bound, also a block no layer names.
    int64_t grids = static_cast<int64_t>(rawLayers.size());
    for (const XmlView& e : elements) {
        const std::string kind = e.name();
        if (kind == "color-bg" || kind == "grad-bg") {
            std::unique_ptr<Resource> r = BackgroundReader().read(0, 0, kind, "", e);
            // The type is tested while r still owns the resource, so one of the wrong type is
            // destroyed with r and the scene keeps its background.
            if (!dynamic_cast<Background*>(r.get())) {
                platform::trace(e.where() + ": " + kind + " gives no colour background");
                continue;
            }
            // Ownership moves from r to the scene. With several such elements the last usable one
            // stays, as reset frees the one before.
            scene.colorBackground.reset(dynamic_cast<Background*>(r.release()));
            continue;
        }
        LayerDef layer;
        layer.ID = e.intAttr("id");
        layer.name = e.attr("name");
        layer.order = e.intAttr("order");
        layer.scrollFactorX = e.floatAttr("scrollFactorX");
        layer.scrollFactorY = e.floatAttr("scrollFactorY");
        // The file gives a percentage: 75 becomes 0.75.
        layer.opacity = e.floatAttr("opacity") / 100;
        layer.blendMode = e.attr("blendMode");
        if (kind == "layer") {
            layer.kind = LayerDef::Kind::Tiles;
            // The pointer is shared, not the grid copied, so two layer elements with the same id
            // refer to the same tiles.
            for (const auto& raw : rawLayers)
                if (raw->layerID == layer.ID) {
                    layer.tiles = raw;
                    break;
                }
            if (!layer.tiles) {
                // The new grid is counted before it is made: with three blocks in the tile file,
                // the first empty layer is checked as the fourth grid.
                if (auto fault = SceneTileFile::cellsFault(scene, ++grids))
                    throw SceneFileError("layer " + std::to_string(layer.ID) + ": " + *fault);
                layer.tiles =
                    std::make_shared<SceneTileLayer>(layer.ID, layer.order, scene.numCols(), scene.numRows());
            }
            result.push_back(std::move(layer));
        } else if (kind == "background") {
            layer.kind = LayerDef::Kind::Background;
            layer.resourceID = e.intAttr("rid");
            layer.customScroll = parseBool(e.attr("customScrollFactor"));
            result.push_back(std::move(layer));
        }
    }
    return result;
}

// Stops at the first bad value and logs that one. The caller is expected to drop the element on
// false.
bool SceneReader::hasSize(const XmlView& e, const std::string& kind, int id, const std::string& name,
                          const std::vector<double>& sizes) {
    // Written as not above 0 so that NaN fails too, since every comparison with NaN is false;
    // infinity needs the separate test.
    for (double v : sizes)
        if (!(v > 0) || !std::isfinite(v)) {
            platform::trace(e.where() + ": " + kind + " " + std::to_string(id) + " \"" + name +
                            "\" has no size (" + platform::formatFloat(v) + "); left out");
            return false;
        }
    return true;
}

OrderedTable<int, RegionDef> SceneReader::readRegions(const std::vector<XmlView>& elements) {
    OrderedTable<int, RegionDef> result;
    for (const XmlView& e : elements)
        if (std::optional<RegionDef> r = readRegion(e)) result.set(r->ID, std::move(*r));
    return result;
}

// Makes a box, a polygon or, for any other type, a circle. Positions are converted with phys;
// widths, heights and radii stay in pixels until a shape is made from them.
std::optional<RegionDef> SceneReader::readRegion(const XmlView& e) {
    const std::string type = e.attr("type");
    const int id = e.intAttr("id");
    const std::string name = e.attr("name");
    const double x = phys(e.floatAttr("x"));
    const double y = phys(e.floatAttr("y"));
    // The list is shared by the definitions read in turn, so shapes of the previous one must go
    // first.
    shapeList.clear();
    const bool simple = EngineConfig::NO_PHYSICS;

    if (type == "box" || type == "poly") {
        const double w = e.floatAttr("w"), h = e.floatAttr("h");
        if (!hasSize(e, "region", id, name, {w, h})) return std::nullopt;
        // This mode makes no shapes: a box or polygon is represented by a w by h rectangle in
        // pixels, and "pts" is not read.
        if (simple) return RegionDef({}, id, name, x, y, 0, platform::Rectangle{0, 0, w, h});
        if (type == "poly") {
            if (std::optional<std::string> pts = e.optAttr("pts")) {
                // addPolygonRegion takes these from the members, so they must be set before
                // readPolygon. The position is in physics units, the size in pixels.
                currX = x;
                currY = y;
                currW = w;
                currH = h;
                if (!readPolygon(*pts, e)) return std::nullopt;
                return RegionDef(shapeList, id, name, x, y);
            }
        }
        // A polygon without points is a box of its size, converted like a box's.
        shapeList.push_back(box(phys(w) * 0.5, phys(h) * 0.5));
        return RegionDef(shapeList, id, name, x, y);
    }
    const double rad = e.floatAttr("rad");
    if (!hasSize(e, "region", id, name, {rad})) return std::nullopt;
    // The circle is represented by the square around it: a radius of 20 gives 40 by 40.
    if (simple) return RegionDef({}, id, name, x, y, 0, platform::Rectangle{0, 0, 2 * rad, 2 * rad});
    shapeList.push_back(circle(phys(rad)));
    return RegionDef(shapeList, id, name, x, y);
}

OrderedTable<int, TerrainDef> SceneReader::readTerrainRegions(const std::vector<XmlView>& elements) {
    OrderedTable<int, TerrainDef> result;
    for (const XmlView& e : elements)
        if (std::optional<TerrainDef> t = readTerrainRegion(e)) result.set(t->ID, std::move(*t));
    return result;
}

// Like readRegion, but with a group and a colour, and without a separate path for the simple mode.
// A polygon here has no box to fall back on: if readPolygon makes no shape, the element is
// dropped.
std::optional<TerrainDef> SceneReader::readTerrainRegion(const XmlView& e) {
    const std::string type = e.attr("type");
    const int id = e.intAttr("id");
    const std::string name = e.attr("name");
    // Text without digits means no group, which the definition keeps as 0.
    const int group = parseInt(e.attr("group"));
    const double x = phys(e.floatAttr("x"));
    const double y = phys(e.floatAttr("y"));
    const int r = e.intAttr("r"), g = e.intAttr("g"), b = e.intAttr("b");
    // Packs the channels as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. Shifting unsigned values avoids
    // overflow of a signed int.
    const int color = static_cast<int>((static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                       static_cast<uint32_t>(b));
    shapeList.clear();
    const bool round = type != "box" && type != "poly";
    // The type decides which attributes are checked, a radius for a round region or width and
    // height otherwise, so a circle is not refused for lacking a width.
    if (!hasSize(e, "terrain region", id, name,
                 round ? std::vector<double>{e.floatAttr("rad")}
                       : std::vector<double>{e.floatAttr("w"), e.floatAttr("h")}))
        return std::nullopt;
    if (type == "box") {
        shapeList.push_back(box(phys(e.floatAttr("w")) * 0.5, phys(e.floatAttr("h")) * 0.5));
    } else if (type == "poly") {
        currW = e.floatAttr("w");
        currH = e.floatAttr("h");
        const std::string pts = e.attr("pts");
        currX = x;
        currY = y;
        if (!readPolygon(pts, e)) return std::nullopt;
    } else {
        shapeList.push_back(circle(phys(e.floatAttr("rad"))));
    }
    return TerrainDef(shapeList, id, name, x, y, group, color);
}

// Reads a count followed by x,y pairs and turns the outline into shapes in shapeList. Callers must
// have cleared shapeList and set currX to currH, because the final test looks at the list and the
// pieces are built from those members.
bool SceneReader::readPolygon(const std::string& pts, const XmlView& e) {
    where = e.where();
    const std::vector<std::string> pieces = splitText(pts, ",");
    const double n = parseFloat(pieces[0]);
    // The first piece is the count and an odd value at the end is dropped. For "4,0,0,10,0,10,10"
    // there are seven pieces and so three pairs; the mismatch is logged and three points are used.
    const size_t pairs = (pieces.size() - 1) / 2;
    // The smaller value is chosen as a double, so a huge count is cut to the pairs present before
    // the conversion to size_t. A count that is NaN, zero or negative gives 0.
    size_t count = n > 0 ? static_cast<size_t>(std::min(std::ceil(n), static_cast<double>(pairs))) : 0;
    if (n > 0 && std::ceil(n) > static_cast<double>(pairs))
        platform::trace(where + ": polygon names " + pieces[0] + " points but gives " +
                        std::to_string(pairs));
    std::vector<Vec2> outline;
    for (size_t i = 0; i < count; ++i) {
        // Piece 0 is the count, so point i lies at 2i + 1 and 2i + 2. As count is at most pairs,
        // both indexes exist.
        Vec2 p{parseFloat(pieces[2 * i + 1]), parseFloat(pieces[2 * i + 2])};
        // One bad coordinate drops the whole polygon, since leaving out a corner would change its
        // outline.
        if (std::isnan(p.x) || std::isnan(p.y)) {
            platform::trace(where + ": polygon point " + std::to_string(i) +
                            " is not a number; no shape made");
            return false;
        }
        outline.push_back(p);
    }
    if (outline.size() < 3) {
        platform::trace(where + ": polygon with " + std::to_string(outline.size()) +
                        " points (3 or more needed); no shape made");
        return false;
    }
    if (decomposePolygon) {
        // The decomposer's result is not used; what counts is whether any piece reached shapeList,
        // which is tested below.
        decomposePolygon(outline, [this](const std::vector<Vec2>& piece) { addPolygonRegion(piece); });
    } else {
        platform::trace(where + ": no polygon decomposer installed; the outline is one piece");
        addPolygonRegion(outline);
    }
    if (shapeList.empty()) {
        platform::trace(where + ": polygon outline gives no convex piece; no shape made");
        return false;
    }
    return true;
}

// Called once for each convex piece. It writes the points back as text in the form of "pts": a
// triangle gives "3" followed by six coordinates, seven entries in all, which is what the reserve
// allows for.
void SceneReader::addPolygonRegion(const std::vector<Vec2>& points) {
    // The shape builder takes the points as the data writes them.
    std::vector<std::string> params;
    params.reserve(1 + 2 * points.size());
    params.push_back(std::to_string(points.size()));
    for (const Vec2& p : points) {
        params.push_back(platform::formatFloat(p.x));
        params.push_back(platform::formatFloat(p.y));
    }
    BuiltShape shape = SpriteReader::createShape("polyregion", params, currX, currY, currW, currH, where);
    // Another kind of shape is logged and skipped, and the pieces already in shapeList stay.
    if (auto* poly = std::get_if<PolygonDef>(&shape))
        shapeList.push_back(std::move(*poly));
    else
        platform::trace(where + ": a polygon piece gives no polygon shape");
}

OrderedTable<int, JointDef> SceneReader::readJoints(const std::vector<XmlView>& elements) {
    OrderedTable<int, JointDef> result;
    for (const XmlView& e : elements)
        if (std::optional<JointDef> j = readJoint(e)) result.set(j->ID, std::move(*j));
    return result;
}

// The element name selects the joint type and with it the set of fields. Numbers are stored as
// read, with no unit conversion at this point.
std::optional<JointDef> SceneReader::readJoint(const XmlView& e) {
    const std::string type = e.name();
    JointDef j;
    j.ID = e.intAttr("id");
    j.actor1 = e.intAttr("a1");
    j.actor2 = e.intAttr("a2");
    j.collideConnected = e.boolAttr("collide");
    if (type == "STICK_JOINT") {
        DistanceJointFields f;
        f.dampingRatio = e.floatAttr("damping");
        f.frequencyHz = e.floatAttr("freq");
        j.fields = f;
    } else if (type == "HINGE_JOINT") {
        RevoluteJointFields f;
        f.enableLimit = e.boolAttr("limit");
        f.enableMotor = e.boolAttr("motor");
        f.lowerAngle = e.floatAttr("lower");
        f.upperAngle = e.floatAttr("upper");
        f.maxMotorTorque = e.floatAttr("torque");
        f.motorSpeed = e.floatAttr("speed");
        j.fields = f;
    } else if (type == "SLIDING_JOINT") {
        LineJointFields f;
        f.enableLimit = e.boolAttr("limit");
        f.enableMotor = e.boolAttr("motor");
        f.motorSpeed = e.floatAttr("speed");
        f.lowerTranslation = e.floatAttr("lower");
        f.upperTranslation = e.floatAttr("upper");
        f.maxMotorForce = e.floatAttr("force");
        f.localAxisA = {e.floatAttr("x"), e.floatAttr("y")};
        j.fields = f;
    } else {
        // An unknown name costs this joint alone; readJoints carries on with the next element.
        platform::trace("Error: unsuppported joint type: " + type);
        return std::nullopt;
    }
    return j;
}

// Tests both ends of every edge, shifted by the outline's position, in physics units and converts
// back to pixels just for the result. For a scene 864 pixels wide, x may run from -100000 to
// 100864.
std::optional<Vec2> SceneReader::farOutside(Vec2 position, const std::vector<EdgeDef>& edges) const {
    // Outlines may lie well beyond a scene's nominal size (walls, pits, a world larger than the
    // scene), but this far out the physics' floats lose the pixel and the size no int holds.
    const double reach = phys(OUTLINE_REACH);
    // A negative scene size counts as 0, so the allowed area never shrinks below the reach itself.
    const double right = phys(std::max(scene.sceneWidth, 0)) + reach,
                 bottom = phys(std::max(scene.sceneHeight, 0)) + reach;
    for (const EdgeDef& edge : edges)
        for (const Vec2& v : {edge.v1, edge.v2}) {
            const Vec2 p{position.x + v.x, position.y + v.y};
            // NaN would pass these comparisons unnoticed, so callers must rule out values that are
            // not finite first.
            if (p.x < -reach || p.x > right || p.y < -reach || p.y > bottom)
                return Vec2{EngineConfig::toPixelUnits(p.x), EngineConfig::toPixelUnits(p.y)};
        }
    return std::nullopt;
}

// Checks each outline in stages: corner count, shape, finite numbers, distance from the scene. One
// that fails is skipped and the others are still read.
std::vector<Wireframe> SceneReader::readWireframes(const std::vector<XmlView>& elements) {
    std::vector<Wireframe> result;
    for (const XmlView& e : elements) {
        const double x = e.floatAttr("x");
        const double y = e.floatAttr("y");
        const std::vector<std::string> pieces = splitText(e.attr("pts"), ",");
        if (EngineConfig::NO_PHYSICS) continue;
        // One or two corners enclose nothing (none at all is the shape builder's to report).
        const double named = pieces.empty() ? 0 : parseFloat(pieces[0]);
        // Takes the smaller of the count named and the pairs given: "4,0,0,5,5" names four points
        // but has two pairs, so it is left out. A count that is NaN stays NaN, fails both
        // comparisons below and goes on to the builder.
        const double given =
            std::min(named, static_cast<double>(pieces.empty() ? 0 : (pieces.size() - 1) / 2));
        if (given > 0 && given < 3) {
            // The number logged is how many outlines were kept so far, not the position of the
            // element in the file.
            platform::trace(e.where() + ": terrain outline " + std::to_string(result.size()) + " at (" +
                            platform::formatFloat(x) + ", " + platform::formatFloat(y) +
                            ") has fewer than 3 points; left out");
            continue;
        }
        // An outline without points is logged by the builder and left out.
        BuiltShape built = SpriteReader::createShape("wireframe", pieces, x, y, -1, -1, e.where());
        // Null when the builder returned something other than an outline.
        auto* outline = std::get_if<OutlineDef>(&built);
        if (!outline) continue;
        // A value that is not a number would reach the physics world as a broken body, and one far
        // beyond the scene overflows its size and the physics' floats.
        const auto broken = [](const Vec2& v) { return !std::isfinite(v.x) || !std::isfinite(v.y); };
        // The position is tested along with the edges, because it is added to every point later.
        bool faulty = broken({x, y});
        for (const EdgeDef& edge : outline->edges) faulty = faulty || broken(edge.v1) || broken(edge.v2);
        if (faulty) {
            platform::trace(e.where() + ": outline position or point is not a number; no outline made");
            continue;
        }
        // Must follow the test for finite numbers, as farOutside does not notice NaN. The position
        // is converted here to match the physics units farOutside works in.
        if (const std::optional<Vec2> far = farOutside({phys(x), phys(y)}, outline->edges)) {
            platform::trace(e.where() + ": outline point (" + platform::formatFloat(far->x) + ", " +
                            platform::formatFloat(far->y) + ") lies far outside the scene; no outline made");
            continue;
        }
        // The edges are moved out of the built shape, so outline must not be used after this.
        result.emplace_back(phys(x), phys(y), outline->width, outline->height, std::move(outline->edges));
    }
    return result;
}

}  // namespace zentrel
