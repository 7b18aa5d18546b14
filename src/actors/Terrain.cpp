/*
 * Builds a stationary, solid area from a list of shapes. The constructor first hands AreaActor a
 * set of arguments, then quiets the body and adds the fixtures. Construction and resizing share
 * material(), so both give the same surface and group.
 */
#include "actors/Terrain.h"

#include "core/Engine.h"

namespace zentrel {

namespace {

ActorArgs terrainArgs(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes, int groupID) {
    ActorArgs a;
    a.engine = engine;
    a.ID = Terrain::UNSET_ID;
    a.groupID = groupID;
    a.x = x;
    a.y = y;
    a.layerID = engine ? engine->getTopLayer() : 0;
    a.width = a.height = 1;
    a.isStationary = true;
    // Only the first shape travels with the arguments; the constructor passes the whole list to
    // buildFromShapes().
    if (!shapes.empty()) a.shape = shapes.front();
    a.kind = BodyOwner::Kind::Terrain;
    return a;
}

}  // namespace

std::shared_ptr<Terrain> Terrain::create(Engine* engine, double x, double y,
                                         const std::vector<ShapeDef>& shapes, int groupID, int fillColor) {
    return std::make_shared<Terrain>(engine, x, y, shapes, groupID, fillColor);
}

Terrain::Terrain(Engine* engine, double x, double y, const std::vector<ShapeDef>& shapes, int groupID,
                 int color)
    : AreaActor(terrainArgs(engine, x, y, shapes, groupID)), fillColor(color) {
    alwaysSimulate = true;
    // The body starts asleep and ignores gravity; the check covers a terrain made without a body.
    if (body) {
        body.setSleepingAllowed(true);
        body.setAwake(false);
        body.setIgnoreGravity(true);
    }
    buildFromShapes(shapes, material());
}

FixtureDef Terrain::material() const {
    FixtureDef fd;
    fd.friction = 1.0;
    fd.density = 0.1;
    fd.restitution = 0;
    fd.isSensor = false;
    // Names the group outright instead of using the inherit marker, so the contact filter reads it
    // from the fixture itself.
    fd.groupID = groupID;
    return fd;
}

FixtureDef Terrain::resizedFixture() const {
    return material();
}

}  // namespace zentrel
