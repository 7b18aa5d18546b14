#pragma once
// Reads "sprite" elements with their animations and collision shapes, and holds the one shape
// builder that sprite shapes, polygon regions, terrain and terrain outlines share.

#include <string>
#include <string_view>
#include <vector>

#include "io/AbstractReader.h"
#include "models/OrderedTable.h"
#include "models/Shapes.h"

namespace zentrel {

class Animation;
class Sprite;

class SpriteReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "sprite"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const XmlView& xml) override;
    virtual std::unique_ptr<Animation> readAnimation(const XmlView& xml, Sprite& sprite);
    // Box masks for the simple-collision mode: only a "poly" of exactly four points gives one.
    virtual OrderedTable<int, HitboxDef> readSimpleShapes(const XmlView& xml, double frameWidth,
                                                          double frameHeight);
    // Fixture definitions for physics mode, keyed by shape id.
    virtual OrderedTable<int, FixtureDef> readShapes(const XmlView& xml, double frameWidth,
                                                     double frameHeight);

    // Builds one shape from its kind and its comma-separated numbers, in physics units:
    // "circle" (radius, x, y of the bounding square's corner), "poly" and "polyregion"
    // (count, then x, y pairs), "wireframe" (count, then pairs). Any other kind gives nothing.
    // `what` names the source in log lines.
    static BuiltShape createShape(const std::string& type, const std::vector<std::string>& params,
                                  double x = 0, double y = 0, double imgWidth = -1, double imgHeight = -1,
                                  std::string_view what = {});
    // True when the first non-collinear triple winds with a cross product >= 0 (or there is none).
    static bool CheckVertexDirection(const std::vector<Vec2>& vertices);
    // Reverses the list when it winds the other way; true when it was already right.
    static bool EnsureCorrectVertexDirection(std::vector<Vec2>& vertices);
    static void ReverseVertices(std::vector<Vec2>& vertices);
    // Spans of the outline builder; the start values (min 10000000, max 0) take part.
    static double getWidth(const std::vector<Vec2>& vertices);
    static double getHeight(const std::vector<Vec2>& vertices);
};

}  // namespace zentrel
