#pragma once
// Reads a scene's description ("assets/data/scene-<ID>.xml") and, through SceneTileFile, its
// tile-layer file into the Scene: size, gravity, layers, actor placements, scene behaviours,
// regions, terrain regions, joints, terrain outlines and atlases. Both files are read anew on
// every entry of the scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/SceneDescription.h"
#include "io/XmlView.h"
#include "models/Scene.h"
#include "models/SceneTileLayer.h"
#include "platform/BitmapData.h"

namespace zentrel {

class SceneReader {
public:
    using PieceCallback = std::function<void(const std::vector<Vec2>& piece)>;
    // Splits a polygon outline (pixels, as written) into convex pieces, calling piece once per
    // piece; false when the outline cannot be split.
    using PolygonDecomposer =
        std::function<bool(const std::vector<Vec2>& outline, const PieceCallback& piece)>;
    // The seam to the engine's polygon decomposition, which lives above the data readers: the
    // engine installs it at start-up. Without one an outline is taken as a single piece.
    static inline PolygonDecomposer decomposePolygon;

    static std::string descriptionFile(int sceneID) {
        return "assets/data/scene-" + std::to_string(sceneID) + ".xml";
    }
    static std::string tileFile(int sceneID) {
        return "assets/data/scene-" + std::to_string(sceneID) + ".scn";
    }

    // Reads and parses the scene's description file; a parser's fault is logged with its line.
    static SceneDescription readDescription(int sceneID);

    explicit SceneReader(Scene& scene) : scene(scene) {}

    // Fills the scene from both files, field by field in a fixed order. False when a file is
    // missing or faulty; the log names the file and the fault.
    bool load() { return load(readDescription(scene.ID)); }
    // The same from a description already read; the tile-layer file is read now.
    bool load(const SceneDescription& description);
    // The log line with which load would refuse the scene as a whole: a size beyond the bounds of
    // readSize, a gravity that is not a finite number. None for a sound description, and for the
    // faults with which a switch enters the scene all the same, as far as the load read it, the
    // load's own line naming them: a missing or unreadable file, a missing attribute (a size or
    // the gravity). Writes no line of its own.
    static std::optional<std::string> refusal(const SceneDescription& description);
    // The scene element's gravity; raises SceneFileError naming the attribute for one that is
    // not a finite number.
    static Vec2 readGravity(const XmlView& root);

    // The largest side of a scene and of its tiles, in pixels: the largest image the game can use,
    // so that no sum or product of the sizes comes near the int range. A picture of the whole
    // scene can still be larger: the darkness spans the scene and its margins at the screen's
    // scale, and is held to this side, covering the scene from its top left only as far as it
    // reaches. A level is one 864 x 480 screen; only broken data goes beyond this.
    static constexpr int MAX_SCENE_SIDE = platform::BitmapData::maxImageSide;
    // A scene's size as its description gives it, in pixels.
    struct Size {
        int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    };
    // The scene element's size; raises SceneFileError naming the attribute and its value for one
    // below 0 or above MAX_SCENE_SIDE.
    static Size readSize(const XmlView& root);
    // " (scene W x H, tiles W x H)", for the lines that refuse a scene for its size.
    static std::string sizeText(const Size& size);

    OrderedTable<int, ActorInstance> readActors(const std::vector<XmlView>& elements);
    // None when no resource has the placement's "id".
    std::optional<ActorInstance> readActorInstance(const XmlView& e);
    std::vector<int> readAtlases(const XmlView& e);
    // Sets scene.colorBackground as a side effect. A "layer" takes the first tile layer of the
    // same id from the tile-layer file, or an empty one of the scene's grid size. Raises
    // SceneFileError, before making it, for a grid that would take the scene past its cell bound.
    std::vector<LayerDef> readAllLayers(const std::vector<XmlView>& elements,
                                        const std::vector<std::shared_ptr<SceneTileLayer>>& rawLayers);

    OrderedTable<int, RegionDef> readRegions(const std::vector<XmlView>& elements);
    // None for a polygon that gives no shape.
    std::optional<RegionDef> readRegion(const XmlView& e);
    // False, with a log line naming the file and the item, when a size is not above 0.
    static bool hasSize(const XmlView& e, const std::string& kind, int id, const std::string& name,
                        const std::vector<double>& sizes);
    OrderedTable<int, TerrainDef> readTerrainRegions(const std::vector<XmlView>& elements);
    std::optional<TerrainDef> readTerrainRegion(const XmlView& e);
    // One convex piece (pixels) of the polygon being read, made into a shape of shapeList.
    void addPolygonRegion(const std::vector<Vec2>& points);
    void addPolygonTerrain(const std::vector<Vec2>& points) { addPolygonRegion(points); }
    OrderedTable<int, JointDef> readJoints(const std::vector<XmlView>& elements);
    // None for an element name that is no joint type.
    std::optional<JointDef> readJoint(const XmlView& e);
    // Always empty in the simple-collision mode; outlines without points, or with a position or
    // point that is not a number or lies far outside the scene, are left out with a log line.
    std::vector<Wireframe> readWireframes(const std::vector<XmlView>& elements);
    // How far beyond the scene's edges an outline point may lie, in pixels.
    static constexpr double OUTLINE_REACH = 100000;
    // The first point of an outline at `position` (physics units) that lies more than
    // OUTLINE_REACH beyond the scene's edges, in pixels; none when all lie within.
    std::optional<Vec2> farOutside(Vec2 position, const std::vector<EdgeDef>& edges) const;

    // Work values while one definition is read: its shapes, and the polygon's position (physics
    // units) and size (pixels).
    std::vector<ShapeDef> shapeList;
    double currX = 0, currY = 0, currW = 0, currH = 0;

private:
    // "FILE: scene ID not loaded: FAULT", the line of a refused load.
    static std::string notLoaded(const std::string& file, int sceneID, const std::string& fault);
    // Decomposes "pts" into shapeList; false (logged) when it gives no shape.
    bool readPolygon(const std::string& pts, const XmlView& e);
    Scene& scene;
    std::string where;  // the element being read, for log lines of the piece builder
};

}  // namespace zentrel
