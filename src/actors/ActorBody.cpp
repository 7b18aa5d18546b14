// The actor's physics body: making it, rebuilding its fixtures on an animation switch, scaling
// it and moving its pivot; and the placement that ends construction.

#include <cmath>

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "io/GameModel.h"
#include "models/Sprite.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Stationary wins: with both flags set the body is static, and with neither it is dynamic.
BodyType bodyTypeOf(bool isStationary, bool isKinematic) {
    return isStationary ? BodyType::Static : isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
}

}  // namespace

// The body's own group is the answer while there is a body and physicsMode is 0 or less; otherwise
// the field is used, so the call also works without a body.
int Actor::getGroupID() const {
    if (body && physicsMode <= 0) return body.getGroupID();
    return groupID;
}

// Ends in one of three ways: a body from a ready definition, a mask and no body, or a body built
// by initBody. In a physicsMode other than 0, an actor without a mask gets neither here.
void Actor::makeBodyOrMask(const ActorArgs& args, const ActorShape& shape) {
    if (args.bodyDef && physicsMode == 0) {
        // A copy, so that setting the group leaves the caller's definition as it was.
        BodyDef def = *args.bodyDef;
        // The flag belongs to the class, not to one world: a single bullet body turns it on, and
        // nothing here turns it off.
        if (def.bullet) PhysicsWorld::continuousPhysics = true;
        def.groupID = groupID;
        initFromBody(def);
        if (body) {
            FixtureDef box;
            box.shape = createBox(20, 20);
            box.density = 0.1;
            body.createFixture(box, this, {}, "the placeholder box");
            // Kept in md as well as set on the body, because rebuildFixtures replaces the fixtures
            // and then applies the same mass again.
            md = PhysicsBody::MassData{def.mass, {}, def.aMass};
            body.setMassData(*md);
        }
        bodyScale = {1, 1};
        return;
    }
    // Copied because an actor without a usable shape, given as nothing or as a bare number, gets a
    // box of its own width and height instead.
    ActorShape made = shape;
    if (std::holds_alternative<std::monostate>(made) || std::holds_alternative<double>(made))
        made = ShapeDef(createBox(args.width, args.height));
    // Reached with a body definition only when physicsMode is not 0, since mode 0 has returned
    // above.
    if (args.bodyDef) continuousCollision = args.bodyDef->bullet;
    bool sensor = args.isSensor, canRotate = args.canRotate;
    // A region is a sensor and cannot rotate, whatever the arguments ask for.
    if (isRegion) {
        sensor = true;
        canRotate = false;
    }
    if (isTerrainRegion) canRotate = false;
    // Holds in every physicsMode: an actor with a mask returns before initBody, so it gets no body
    // even in mode 0.
    if (auto* mask = std::get_if<std::shared_ptr<Mask>>(&made)) {
        set_shape(*mask);
        isTerrain = true;
        return;
    }
    if (physicsMode == 0) initBody(groupID, sensor, args.isStationary, args.isKinematic, canRotate, made);
}

// Only the first matching case applies. A sprite's actor goes through setLocation with scaled
// coordinates, a mask only has its size recorded, and a plain body takes the coordinates unscaled.
void Actor::placeAfterConstruction(const ActorArgs& args, const ActorShape& shape) {
    if (sprite) {
        setLocation(args.x * Engine::physicsScale, args.y * Engine::physicsScale);
    } else if (std::holds_alternative<std::shared_ptr<Mask>>(shape)) {
        cacheWidth = args.width;
        cacheHeight = args.height;
    } else if (physicsMode == 0 && body) {
        body.setPosition({args.x, args.y});
    }
}

void Actor::initFromBody(BodyDef def) {
    def.allowSleep = false;
    bodyDef = def;
    body = makeBody(def);
}

// A list of shapes or edges becomes solid terrain fixtures and ignores isSensor; only a single
// shape honours it. Any other kind of shape leaves the body without fixtures, which is why
// makeBodyOrMask replaces or handles those first.
void Actor::initBody(int group, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                     const ActorShape& shape) {
    BodyDef def;
    def.groupID = group;
    def.position = {Engine::toPhysicalUnits(x), Engine::toPhysicalUnits(y)};
    def.angle = 0;
    def.fixedRotation = !canRotate;
    def.allowSleep = false;
    def.type = bodyTypeOf(isStationary, isKinematic);
    body = makeBody(def);
    bodyDef = def;
    // Without a physics world there is nothing to attach fixtures to; bodyDef is stored all the
    // same.
    if (!body) return;
    FixtureDef fd;
    fd.friction = 1.0;
    fd.density = 0.1;
    fd.restitution = 0;
    if (auto* list = std::get_if<std::vector<BuiltShape>>(&shape)) {
        fd.isSensor = false;
        fd.groupID = GameModel::TERRAIN_ID;
        for (const BuiltShape& built : *list) {
            if (auto* c = std::get_if<CircleDef>(&built))
                fd.shape = *c;
            else if (auto* p = std::get_if<PolygonDef>(&built))
                fd.shape = *p;
            else
                continue;  // an outline comes as its list of edges
            body.createFixture(fd, this, {}, describe("a shape of the list"));
        }
    } else if (auto* edges = std::get_if<std::vector<EdgeDef>>(&shape)) {
        fd.isSensor = false;
        fd.groupID = GameModel::TERRAIN_ID;
        for (const EdgeDef& edge : *edges)
            body.createEdgeFixture(edge, fd, this, describe("an edge of its outline"));
    } else if (auto* one = std::get_if<ShapeDef>(&shape)) {
        fd.isSensor = isSensor;
        fd.groupID = GameModel::INHERIT_ID;
        fd.shape = *one;
        body.createFixture(fd, this, {}, describe("its shape"));
    }
}

void Actor::switchAnimation(const std::string& animName) {
    // Asking for the current animation changes nothing and does not reset it; an unknown name
    // below also leaves the old one in place.
    if (animName == currAnimationName) return;
    auto* found = animationMap.find(animName);
    if (!found || !*found) return;
    std::shared_ptr<AbstractAnimation> anim = *found;
    if (auto display = std::dynamic_pointer_cast<platform::DisplayObject>(currAnimation))
        removeChild(display.get());
    // Must be worked out before the next line overwrites the old name. When the shapes do not
    // differ, the fixtures and their contacts are kept.
    const bool differ = body && physicsMode == 0 && shapesDiffer(currAnimationName, animName);
    currAnimationName = animName;
    currAnimation = anim;
    if (auto display = std::dynamic_pointer_cast<platform::DisplayObject>(anim)) addChild(display);
    const Vec2* originPtr = originMap.find(animName);
    const Vec2 origin = originPtr ? *originPtr : Vec2{};
    const double width = displayWidth(*anim), height = displayHeight(*anim);
    // Distance from the origin to the middle of the picture. With a display width of 100, a SCALE
    // of 2 and an origin at 10 it is 100 / 2 * 0.5 - 10 = 15.
    const double dx = width / Engine::SCALE * 0.5 - origin.x;
    const double dy = height / Engine::SCALE * 0.5 - origin.y;
    if (differ) {
        rebuildFixtures(animName, {dx, dy}, origin);
    } else if (physicsMode == 1) {
        // An animation without a mask keeps the previous one.
        if (auto* mask = maskMap.find(animName); mask && *mask) {
            set_shape(*mask);
            HITBOX = *mask;
        }
    }
    // Set before setOriginPoint, which measures the pivot from half of this size.
    cacheWidth = width / Engine::SCALE;
    cacheHeight = height / Engine::SCALE;
    if (body) body.setSize({Engine::toPhysicalUnits(cacheWidth), Engine::toPhysicalUnits(cacheHeight)});
    if (physicsMode == 0 && body) {
        realX = getX(false);
        realY = getY(false);
    }
    setOriginPoint(static_cast<int>(std::trunc(origin.x)), static_cast<int>(std::trunc(origin.y)));
    updateMatrix = true;
    anim->reset();
}

// Needs a body, which the caller has checked. Begun contacts are ended and the tables emptied
// while the old fixtures still exist; then the new fixtures are made, overlapping regions get the
// actor back and the mass is restored.
void Actor::rebuildFixtures(const std::string& animName, Vec2 offset, Vec2 origin) {
    // Only contacts that began are ended: one that never touched was never recorded, and ending
    // it would report a region exit the actor never entered.
    std::vector<BodyOwner*> regions;
    PhysicsWorld* world = engine ? engine->world.get() : nullptr;
    for (const PhysicsBody::ContactEdge& edge : body.getContactEdges()) {
        // Collected now, because the contact edges are no longer there to ask once the fixtures
        // are gone.
        if (edge.other && edge.other->bodyOwnerKind() == Kind::Region && edge.touching)
            regions.push_back(edge.other);
        if (world && edge.contact.began()) world->endContact(edge.contact);
    }
    // Emptied in place: walks of these tables reuse their one iterator.
    if (contacts) contacts->clear(true);
    if (regionContacts) regionContacts->clear(true);
    collisions.clear(true);
    simpleCollisions.clear(true);
    // The counters go to zero with the tables: removeContact counts down only for an entry it
    // finds, so a leftover count would never be worked off.
    contactCount = 0;
    collisionsCount = 0;
    body.destroyFixtures();
    // An animation without stored shapes leaves the body with no fixtures, and the regions are
    // then not given the actor back.
    if (const auto* defs = shapeMap.find(animName)) {
        for (size_t i = 0; i < defs->size(); ++i) {
            FixtureDef fd;
            // Friction and bounciness are taken together or not at all: a friction at or above
            // this bound leaves both at the fixture's defaults. The stored shape's own friction is
            // not used.
            if (bodyDef && bodyDef->friction < 1.79769313486231e308) {
                fd.friction = bodyDef->friction;
                fd.restitution = bodyDef->bounciness;
            }
            const FixtureDef& def = (*defs)[i];
            fd.density = def.density;
            fd.isSensor = def.isSensor;
            fd.groupID = def.groupID;
            body.setOrigin({Engine::toPhysicalUnits(-origin.x), Engine::toPhysicalUnits(-origin.y)});
            fd.shape = def.shape;
            body.createFixture(fd, this,
                               {Engine::toPhysicalUnits(offset.x), Engine::toPhysicalUnits(offset.y)},
                               describe("animation \"" + animName + "\""));
        }
    }
    if (body.getFixtureCount() > 0) {
        // The new fixtures take their shapes straight from shapeMap, so an earlier scale no longer
        // applies.
        bodyScale = {1, 1};
        // A region the actor still overlaps takes it back at once: its exit is not reported.
        auto mine = body.getFixtureAABB(0);
        for (BodyOwner* region : regions) {
            // An owner that is no Actor yields no box and is skipped. Overlap is judged by the
            // bounding box of the first fixture on each side only.
            auto* other = dynamic_cast<Actor*>(region);
            auto theirs = other ? other->body.getFixtureAABB(0) : std::nullopt;
            if (mine && theirs && mine->overlaps(*theirs)) region->regionAddActor(*this);
        }
    }
    if (md) body.setMassData(*md);
}

// Moves the pivot and shifts the position to match, so the picture stays where it was. The offset
// is the origin less half the size: origin 10 in a width of 50 gives -15.
void Actor::setOriginPoint(int ox, int oy) {
    Vec2 pos = physicsMode == 0 && body
                   ? body.getPosition()
                   : Vec2{Engine::toPhysicalUnits(realX), Engine::toPhysicalUnits(realY)};
    // Copied because currOffset is overwritten before the final shift needs the old value.
    const platform::Point old = currOffset;
    const double a = getAngle();
    // Whole degrees only: a turn of 0.9 degrees counts as none and skips the correction below.
    const double deg = std::trunc(a * RAD_TO_DEG);
    const double rx = std::trunc(ox - cacheWidth * 0.5);
    const double ry = std::trunc(oy - cacheHeight * 0.5);
    if ((std::trunc(currOffset.x) != rx || std::trunc(currOffset.y) != ry) && deg != 0) {
        // The negated offset points from pivot to centre; turning it by the angle shows where the
        // centre lands for each pivot. In a 50 by 50 actor turned 90 degrees, moving the pivot
        // from (25, 25) to (10, 25) puts the centre at (25, 25) before and (10, 40) after. That
        // adds (15, -15), and the plain shift of (-15, 0) below leaves (0, -15).
        const double oldAngle = std::atan2(-currOffset.y, -currOffset.x) + a;
        const double newAngle = std::atan2(-ry, -rx) + a;
        const double oldDist = std::sqrt(currOffset.x * currOffset.x + currOffset.y * currOffset.y);
        const double newDist = std::sqrt(rx * rx + ry * ry);
        const double oldPx = std::floor(std::cos(oldAngle) * oldDist + currOrigin.x + 0.5);
        const double oldPy = std::floor(std::sin(oldAngle) * oldDist + currOrigin.y + 0.5);
        const double newPx = std::floor(std::cos(newAngle) * newDist + ox + 0.5);
        const double newPy = std::floor(std::sin(newAngle) * newDist + oy + 0.5);
        pos.x += Engine::toPhysicalUnits(oldPx - newPx);
        pos.y += Engine::toPhysicalUnits(oldPy - newPy);
    }
    // Stored only now, since the correction above still reads the old origin and offset.
    currOrigin = {static_cast<double>(ox), static_cast<double>(oy)};
    currOffset = {rx, ry};
    originX = rx;
    originY = ry;
    pos.x += Engine::toPhysicalUnits(rx - old.x);
    pos.y += Engine::toPhysicalUnits(ry - old.y);
    // Written back to where it was read from: the body in physical units, or realX and realY in
    // pixels.
    if (physicsMode == 0 && body) {
        body.setPosition(pos);
    } else {
        realX = Engine::toPixelUnits(pos.x);
        realY = Engine::toPixelUnits(pos.y);
    }
    resetOrigin = true;
}

// Takes the corner from the actor's top left and makes it relative to the pivot. With rx 5, a
// width of 50 and an offset of -15, the left edge is 5 - 25 + 15 = -5 pixels.
void Actor::addRectangularShape(double rx, double ry, double w, double h) {
    if (physicsMode != 0 || !body) return;
    const double left = Engine::toPhysicalUnits(rx - std::floor(cacheWidth / 2) - currOffset.x);
    const double top = Engine::toPhysicalUnits(ry - std::floor(cacheHeight / 2) - currOffset.y);
    const double pw = Engine::toPhysicalUnits(w), ph = Engine::toPhysicalUnits(h);
    FixtureDef fd;
    fd.density = 1;
    fd.shape = PolygonDef{{{left, top}, {left + pw, top}, {left + pw, top + ph}, {left, top + ph}}};
    body.createFixture(fd, this, {}, describe("a rectangular shape"));
}

// The centre is taken relative to the body and only converted in unit, without the shift a
// rectangle's corner gets.
void Actor::addCircularShape(double cx, double cy, double r) {
    if (physicsMode != 0 || !body) return;
    FixtureDef fd;
    fd.density = 1;
    fd.shape =
        CircleDef{Engine::toPhysicalUnits(r), {Engine::toPhysicalUnits(cx), Engine::toPhysicalUnits(cy)}};
    body.createFixture(fd, this, {}, describe("a circular shape"));
}

// Does the shift and unit conversion for addPolygonShape, so points should pass through here
// first.
void Actor::addVertex(std::vector<Vec2>& vertices, double vx, double vy) const {
    vertices.push_back({Engine::toPhysicalUnits(vx - std::floor(cacheWidth / 2) - currOffset.x),
                        Engine::toPhysicalUnits(vy - std::floor(cacheHeight / 2) - currOffset.y)});
}

// Uses the vertices as they are, already in physical units.
void Actor::addPolygonShape(const std::vector<Vec2>& vertices) {
    if (physicsMode != 0 || !body) return;
    FixtureDef fd;
    fd.density = 1;
    fd.shape = PolygonDef{vertices};
    body.createFixture(fd, this, {}, describe("a polygon shape"));
}

// By key and contact together: once the keys wrapped, two live contacts may share a key.
void Actor::removeContact(const Contact& contact) {
    dropCollision(contact);
    // Counts down only when the table held the contact, so removing it twice does not lower the
    // count twice.
    if (contacts && contacts->remove(contact)) --contactCount;
}

void Actor::removeRegionContact(const Contact& contact) {
    if (regionContacts) regionContacts->remove(contact);
}

// The region flag is tested first, so an actor with both flags counts as a region.
BodyOwner::Kind Actor::bodyOwnerKind() const {
    return isRegion ? Kind::Region : isTerrainRegion ? Kind::Terrain : Kind::Actor;
}

// Without an engine or world this logs a line and returns an empty body, so callers test the body
// before using it.
PhysicsBody Actor::makeBody(const BodyDef& def) {
    PhysicsWorld* world = engine ? engine->world.get() : nullptr;
    if (!world) {
        platform::trace(describe("no physics world") + "; the actor has no body");
        return {};
    }
    return world->createBody(def, this, describe("its body"));
}

// Gives text such as: Actor 7 of type 3 "Crate": its shape. The quoted name is left out when there
// is no type.
std::string Actor::describe(const std::string& what) const {
    std::string text = "Actor " + std::to_string(ID) + " of type " + std::to_string(typeID);
    if (type) text += " \"" + type->name + "\"";
    return text + ": " + what;
}

}  // namespace zentrel
