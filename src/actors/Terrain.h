#pragma once
// A terrain region: a static collision area of a scene, built from polygons (or one circle) in
// its collision group, with a fill colour for whoever draws it. It is made only with physics:
// without a body it has neither fixtures nor collisions. x and y are in physics units.

#include <memory>
#include <vector>

#include "actors/AreaActor.h"

namespace zentrel {

class Terrain : public AreaActor {
public:
    static constexpr int UNSET_ID = -1;

    static std::shared_ptr<Terrain> create(Engine* engine, double x, double y,
                                           const std::vector<ShapeDef>& shapes, int groupID,
                                           int fillColor = 0);
    Terrain(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes, int groupID,
            int fillColor = 0);

    int fillColor = 0;  // 0xRRGGBB

    int getFillColor() const { return fillColor; }

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.Terrain"; }

protected:
    // Solid, in the terrain's own group, of the construction's material: a resized terrain
    // still blocks what it blocked.
    FixtureDef resizedFixture() const override;

private:
    FixtureDef material() const;
};

}  // namespace zentrel
