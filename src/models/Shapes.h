#pragma once
// Collision shape and body definitions as the data describes them, in physics units (pixels / 10).
// They are the engine's own records; the actors' physics code turns them into Box2D objects when
// it builds bodies, so nothing here depends on the physics library.

#include <cstdint>
#include <variant>
#include <vector>

namespace zentrel {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct CircleDef {
    double radius = 0;
    Vec2 p;  // centre relative to the body
};

// Vertices wind so that the first non-collinear triple has a cross product >= 0.
struct PolygonDef {
    std::vector<Vec2> vertices;
};

// One edge of a terrain outline from v1 to v2, with its neighbours v0 and v3 (ghost vertices).
struct EdgeDef {
    Vec2 v0, v1, v2, v3;
    bool hasVertex0 = false;
    bool hasVertex3 = false;
};

// A closed outline ("wireframe"): its edges and its extent, all in physics units.
struct OutlineDef {
    std::vector<EdgeDef> edges;
    double width = 0;
    double height = 0;
};

// A fixture's shape; monostate means the data gave none.
using ShapeDef = std::variant<std::monostate, CircleDef, PolygonDef>;
// What the shape builder makes of one shape description.
using BuiltShape = std::variant<std::monostate, CircleDef, PolygonDef, OutlineDef>;

struct FixtureDef {
    ShapeDef shape;
    double friction = 0.2;
    double restitution = 0;
    double density = 0;
    bool isSensor = false;
    uint16_t categoryBits = 1;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
    int groupID = 3;  // collision group; -1000 takes the body's group
};

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Static;
    Vec2 position;
    double angle = 0;
    Vec2 linearVelocity;
    double angularVelocity = 0;
    double linearDamping = 0;
    double angularDamping = 0;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool active = true;
    double inertiaScale = 1;
    // The engine's own additions.
    int groupID = 3;  // GameModel::ACTOR_ID
    bool ignoreGravity = false;
    double friction = 0;
    double bounciness = 0;
    double mass = 0;
    double aMass = 0;
};

// An axis-aligned box mask for the simple-collision mode, in pixels.
struct HitboxDef {
    int width = 1;
    int height = 1;
    int x = 0;
    int y = 0;
    bool solid = true;
    int groupID = 0;
};

}  // namespace zentrel
