// The actor's members by name: what scripts, tweens and messages read, write and call.

#include <unordered_map>

#include "actors/Actor.h"
#include "actors/ActorArg.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "graphics/ScriptCalls.h"
#include "models/Sprite.h"

namespace zentrel {

using platform::Member;
using platform::MemberObject;
using platform::Value;
using platform::ValueList;
using scriptcalls::call;
using scriptcalls::integer;
using scriptcalls::num;

namespace {

// The cast is unchecked, so every thunk built on it relies on being handed an object that really
// is an Actor. The tables here keep to that by serving only Actor::members().
Actor& self(MemberObject& o) {
    return static_cast<Actor&>(o);
}
const Actor& self(const MemberObject& o) {
    return static_cast<const Actor&>(o);
}

// A missing argument and an explicit null both give the fallback. With a fallback of true, a call
// without arguments reads as true and only a given false value turns it off.
bool flag(const ValueList& args, size_t i, bool fallback) {
    return i < args.size() && !args[i].isNull() ? args[i].asBool() : fallback;
}

// A field the actor inherits from a base that is not a member object (ActorBase, the display
// object): the generic thunks cast to the member's own class, which these bases are not.
template <auto F>
Member inherited(std::string_view name) {
    using T = std::remove_cvref_t<decltype(std::declval<Actor&>().*F)>;
    // T is the field's own type without const or reference, and it picks the conversion in both
    // directions. F is a template argument, so the two functions capture nothing and work on
    // whichever actor they are passed.
    Member m{name};
    m.get = [](const MemberObject& o) { return platform::detail::toValue<T>(self(o).*F); };
    m.set = [](MemberObject& o, const Value& v) { self(o).*F = platform::detail::fromValue<T>(v); };
    return m;
}

// An object the actor refers to but does not own (the engine, a resource, another actor): the
// value refers to it without keeping it alive.
Value objectValue(platform::Object* object) {
    // A null pointer becomes an empty value, so a reader can test for it instead of receiving a
    // reference to nothing.
    if (!object) return {};
    // The aliasing constructor with an empty owner stores the pointer without a use count, so
    // dropping the last copy deletes nothing. The object has to outlive every use of the value,
    // because nothing in the value tells when it is gone.
    return Value(std::shared_ptr<platform::Object>(std::shared_ptr<platform::Object>(), object));
}

// Gives null when the value's reference is null or its object is of another class. A setter that
// uses it therefore clears the field on an unsuitable object instead of storing a pointer of the
// wrong type.
template <class T>
T* refArg(const Value& v) {
    return dynamic_cast<T*>(v.objectRef().get());
}

// Points, vectors and matrices read as records of their numbers ({x, y}; {a, b, c, d, tx, ty})
// and are written from any record or map holding those names.
template <class P>
Value pointValue(const P& p) {
    // The record is a copy of the numbers. A script that changes x in it leaves the actor's point
    // alone until it assigns the record back to the field.
    platform::ValueMap m;
    m.set("x", p.x);
    m.set("y", p.y);
    return Value::record(std::move(m));
}

// A value that holds no map leaves p as it was, so callers can set a default first and read over
// it. When there is a map, both coordinates are replaced together: {x: 3} does not keep the old y.
template <class P>
void readPoint(const Value& v, P& p) {
    if (auto m = v.mapRef()) p = {m->get("x").asFloat(), m->get("y").asFloat()};
}

// Serves any field with x and y, including inherited ones, because it goes through self() and not
// through the member's own class. Both functions are stateless, like those of inherited.
template <auto F>
Member pointField(std::string_view name) {
    Member m{name};
    m.get = [](const MemberObject& o) { return pointValue(self(o).*F); };
    m.set = [](MemberObject& o, const Value& v) { readPoint(v, self(o).*F); };
    return m;
}

// The counterpart of pointField for the six numbers of a matrix. Reading makes a fresh record and
// writing replaces the whole matrix, so a script that wants to change tx alone reads the record,
// changes it and writes it back.
template <auto F>
Member matrixField(std::string_view name) {
    Member m{name};
    m.get = [](const MemberObject& o) {
        const platform::Matrix& x = self(o).*F;
        platform::ValueMap r;
        // Only the first entry spells out std::pair; it fixes the element type that the remaining
        // braces are converted to.
        for (auto [n, v] :
             {std::pair{"a", x.a}, {"b", x.b}, {"c", x.c}, {"d", x.d}, {"tx", x.tx}, {"ty", x.ty}})
            r.set(n, v);
        return Value::record(std::move(r));
    };
    m.set = [](MemberObject& o, const Value& v) {
        auto r = v.mapRef();
        // A value without a map is ignored and the matrix stays as it was.
        if (!r) return;
        platform::Matrix& x = self(o).*F;
        // The braces are positional, so the order here has to follow the matrix's a, b, c, d, tx,
        // ty. A swap would still compile, since all six are plain numbers.
        x = {r->get("a").asFloat(), r->get("b").asFloat(),  r->get("c").asFloat(),
             r->get("d").asFloat(), r->get("tx").asFloat(), r->get("ty").asFloat()};
    };
    return m;
}

// A shape as a record: {type: "circle", radius, x, y} or {type: "polygon", vertices: [{x, y}...]}.
Value shapeValue(const ShapeDef& shape) {
    // The shape is a variant, so each get_if yields null unless that kind is held and at most one
    // branch fills the record. The names written here are the ones shapeOf reads back; a new kind
    // of shape needs a branch in both.
    platform::ValueMap r;
    if (const auto* circle = std::get_if<CircleDef>(&shape)) {
        r.set("type", "circle");
        r.set("radius", circle->radius);
        r.set("x", circle->p.x);
        r.set("y", circle->p.y);
    } else if (const auto* polygon = std::get_if<PolygonDef>(&shape)) {
        ValueList vertices;
        // The vertices keep their order, so the outline comes back unchanged when shapeOf reads
        // the list.
        for (const Vec2& v : polygon->vertices) vertices.push_back(pointValue(v));
        r.set("type", "polygon");
        r.set("vertices", Value::list(std::move(vertices)));
    } else {
        // Any other kind of shape has no record form and gives an empty value.
        return {};
    }
    return Value::record(std::move(r));
}

// The inverse of shapeValue, used to take a script's record through scaleShape. For example {type:
// "circle", radius: 5, x: 10, y: 20} gives a CircleDef of radius 5 centred at (10, 20). A value
// without a map, or a type that is neither word, gives a default ShapeDef.
ShapeDef shapeOf(const Value& v) {
    auto r = v.mapRef();
    if (!r) return {};
    const std::string& type = r->get("type").asString();
    if (type == "circle")
        return CircleDef{r->get("radius").asFloat(), {r->get("x").asFloat(), r->get("y").asFloat()}};
    if (type != "polygon") return {};
    PolygonDef polygon;
    // The vertex is added before its entry is read, so an entry that is not a record still takes
    // its place in the outline, with the vertex's initial numbers. Without a list the polygon is
    // returned with no vertices.
    if (auto list = r->get("vertices").listRef())
        for (const Value& p : *list) readPoint(p, polygon.vertices.emplace_back());
    return polygon;
}

// Copies one fixture definition into a record, with the shape nested as shapeValue writes it. It
// is used for reading shapeMap, which has no setter, so changes to the record do not reach the
// actor.
Value fixtureValue(const FixtureDef& f) {
    platform::ValueMap r;
    r.set("shape", shapeValue(f.shape));
    r.set("friction", f.friction);
    r.set("restitution", f.restitution);
    r.set("density", f.density);
    r.set("isSensor", f.isSensor);
    r.set("groupID", f.groupID);
    return Value::record(std::move(r));
}

// Only the reading direction exists: the bodyDef member has no setter, and changing this record
// does not change the definition.
Value bodyDefValue(const BodyDef& d) {
    platform::ValueMap r;
    // The enumeration is passed on as its number, so scripts compare it with numbers and
    // reordering the enumerators would change what they see.
    r.set("type", static_cast<int>(d.type));
    r.set("position", pointValue(d.position));
    r.set("angle", d.angle);
    r.set("linearVelocity", pointValue(d.linearVelocity));
    r.set("angularVelocity", d.angularVelocity);
    r.set("linearDamping", d.linearDamping);
    r.set("angularDamping", d.angularDamping);
    r.set("allowSleep", d.allowSleep);
    r.set("awake", d.awake);
    r.set("fixedRotation", d.fixedRotation);
    r.set("bullet", d.bullet);
    r.set("active", d.active);
    r.set("inertiaScale", d.inertiaScale);
    r.set("groupID", d.groupID);
    r.set("ignoreGravity", d.ignoreGravity);
    r.set("friction", d.friction);
    r.set("bounciness", d.bounciness);
    r.set("mass", d.mass);
    r.set("aMass", d.aMass);
    return Value::record(std::move(r));
}

Value massValue(const PhysicsBody::MassData& md) {
    platform::ValueMap r;
    r.set("mass", md.mass);
    r.set("center", pointValue(md.center));
    r.set("I", md.I);
    return Value::record(std::move(r));
}

// Pairs with the setter of the static manifold entry, which reads normal and points. A manifold
// without points gives an empty list, not an empty value.
Value manifoldValue(const WorldManifold& wm) {
    ValueList points;
    for (const Vec2& p : wm.points) points.push_back(pointValue(p));
    platform::ValueMap r;
    r.set("normal", pointValue(wm.normal));
    r.set("points", Value::list(std::move(points)));
    return Value::record(std::move(r));
}

// A table of the actor's by name, its values converted one by one.
template <class Table, class Convert>
Value mapValue(const Table& table, Convert convert) {
    // Makes a new map on each read. Adding or removing a name in the result does not touch the
    // actor's table, though an item that is itself an object reference still leads to the actor's
    // own object.
    platform::ValueMap m;
    for (const auto& [name, item] : table) m.set(name, convert(item));
    return Value::map(std::move(m));
}

}  // namespace

// Plain names, kept apart from the table in members(): adding one here does not make it readable.
// The two lists differ in places; body, shape and HITBOX are named here without an entry of their
// own below, while name, alpha and visible have entries below and are not named here. The views
// point at string literals, so they stay valid for the whole run.
const std::vector<std::string_view>& Actor::fieldNames() {
    static const std::vector<std::string_view> names = {
        "engine",
        "createTime",
        "ID",
        "groupID",
        "layerID",
        "typeID",
        "type",
        "groupsToCollideWith",
        "recycled",
        "paused",
        "isRegion",
        "isTerrainRegion",
        "isTerrain",
        "destroyed",
        "drawActor",
        "isHUD",
        "alwaysSimulate",
        "isCamera",
        "killLeaveScreen",
        "physicsMode",
        "autoScale",
        "dead",
        "dying",
        "fixedRotation",
        "ignoreGravity",
        "defaultGravity",
        "collidable",
        "solid",
        "resetOrigin",
        "originX",
        "originY",
        "realX",
        "realY",
        "realAngle",
        "realScaleX",
        "realScaleY",
        "lastX",
        "lastY",
        "lastAngle",
        "lastScale",
        "colX",
        "colY",
        "xSpeed",
        "ySpeed",
        "rSpeed",
        "continuousCollision",
        "tweenLoc",
        "tweenAngle",
        "activeAngleTweens",
        "activePositionTweens",
        "cacheWidth",
        "cacheHeight",
        "currAnimation",
        "currAnimationName",
        "animationMap",
        "backupAnimationMap",
        "animsBackedUp",
        "tint",
        "sprite",
        "shapeMap",
        "originMap",
        "defaultAnim",
        "currOrigin",
        "currOffset",
        "transformObj",
        "transformPoint",
        "transformMatrix",
        "updateMatrix",
        "drawMatrix",
        "label",
        "attachedImages",
        "smoothMove",
        "firstMove",
        "snapOnSet",
        "drawX",
        "drawY",
        "moveMultiplier",
        "moveXDistance",
        "moveYDistance",
        "minMove",
        "maxMove",
        "behaviors",
        "registry",
        "allListeners",
        "allListenerReferences",
        "whenCreatedListeners",
        "whenUpdatedListeners",
        "whenDrawingListeners",
        "whenKilledListeners",
        "mouseOverListeners",
        "positionListeners",
        "collisionListeners",
        "positionListenerCount",
        "collisionListenerCount",
        "mouseState",
        "lastScreenState",
        "lastSceneState",
        "isOnScreenCache",
        "body",
        "bodyDef",
        "md",
        "bodyScale",
        "handlesCollisions",
        "contacts",
        "regionContacts",
        "collisions",
        "dummy",
        "zero",
        "contactCount",
        "collisionsCount",
        "shape",
        "HITBOX",
        "_mask",
        "colMask",
        "_x",
        "_y",
        "_moveX",
        "_moveY",
        "_point",
        "simpleCollisions",
        "collidedList",
        "listChecked",
    };
    return names;
}

// Builds one table at the first call and shares it among all actors, since every entry takes the
// object as an argument. MemberObject's own members are passed in as the base. Fields go through
// field or property, or through the helpers above when they come from another base or hold a point
// or matrix. A hand-written Member with a single function provides reading only. Operations use
// operation, or call when arguments need defaults or conversion.
const platform::MemberTable& Actor::members() {
    using platform::field;
    using platform::operation;
    using platform::property;
    static const platform::MemberTable table(
        MemberObject::members(),
        {
            // Fields, in declaration order.
            Member{"engine", [](const MemberObject& o) { return objectValue(self(o).engine); },
                   [](MemberObject& o, const Value& v) { self(o).engine = refArg<Engine>(v); }},
            field<&Actor::createTime>("createTime"),
            field<&Actor::ID>("ID"),
            field<&Actor::groupID>("groupID"),
            inherited<&Actor::layerID>("layerID"),
            field<&Actor::typeID>("typeID"),
            Member{"type", [](const MemberObject& o) { return objectValue(self(o).type); },
                   [](MemberObject& o, const Value& v) { self(o).type = refArg<ActorType>(v); }},
            Member{"groupsToCollideWith",
                   [](const MemberObject& o) {
                       // The field is a pointer to a list, so there are two different empty
                       // results: no list at all gives an empty value, and a list without groups
                       // gives an empty list.
                       const std::vector<int>* groups = self(o).groupsToCollideWith;
                       if (!groups) return Value();
                       // Copies the ids, each turned into a value, so a script cannot change the
                       // groups through the result.
                       return Value::list(ValueList(groups->begin(), groups->end()));
                   }},
            field<&Actor::recycled>("recycled"),
            field<&Actor::paused>("paused"),
            field<&Actor::isRegion>("isRegion"),
            field<&Actor::isTerrainRegion>("isTerrainRegion"),
            field<&Actor::isTerrain>("isTerrain"),
            field<&Actor::destroyed>("destroyed"),
            field<&Actor::drawActor>("drawActor"),
            field<&Actor::isHUD>("isHUD"),
            field<&Actor::alwaysSimulate>("alwaysSimulate"),
            field<&Actor::isCamera>("isCamera"),
            field<&Actor::killLeaveScreen>("killLeaveScreen"),
            field<&Actor::physicsMode>("physicsMode"),
            field<&Actor::autoScale>("autoScale"),
            field<&Actor::dead>("dead"),
            field<&Actor::dying>("dying"),
            field<&Actor::fixedRotation>("fixedRotation"),
            field<&Actor::ignoreGravity>("ignoreGravity"),
            field<&Actor::defaultGravity>("defaultGravity"),
            field<&Actor::collidable>("collidable"),
            field<&Actor::solid>("solid"),
            field<&Actor::resetOrigin>("resetOrigin"),
            field<&Actor::originX>("originX"),
            field<&Actor::originY>("originY"),
            field<&Actor::realX>("realX"),
            field<&Actor::realY>("realY"),
            field<&Actor::realAngle>("realAngle"),
            field<&Actor::realScaleX>("realScaleX"),
            field<&Actor::realScaleY>("realScaleY"),
            field<&Actor::lastX>("lastX"),
            field<&Actor::lastY>("lastY"),
            field<&Actor::lastAngle>("lastAngle"),
            pointField<&Actor::lastScale>("lastScale"),
            inherited<&Actor::colX>("colX"),
            inherited<&Actor::colY>("colY"),
            field<&Actor::xSpeed>("xSpeed"),
            field<&Actor::ySpeed>("ySpeed"),
            field<&Actor::rSpeed>("rSpeed"),
            field<&Actor::continuousCollision>("continuousCollision"),
            property<&Actor::tweenLoc>("tweenLoc"),
            property<&Actor::tweenAngle>("tweenAngle"),
            field<&Actor::activeAngleTweens>("activeAngleTweens"),
            field<&Actor::activePositionTweens>("activePositionTweens"),
            inherited<&Actor::cacheWidth>("cacheWidth"),
            inherited<&Actor::cacheHeight>("cacheHeight"),
            Member{"currAnimation",
                   [](const MemberObject& o) {
                       // The cast asks at run time whether the animation is also a platform object
                       // and gives null if it is not. Unlike objectValue it passes a pointer that
                       // shares ownership, because the actor owns its animations jointly and may
                       // let go of this one, as destroy() does.
                       return Value(std::dynamic_pointer_cast<platform::Object>(self(o).currAnimation));
                   }},
            field<&Actor::currAnimationName>("currAnimationName"),
            Member{"animationMap",
                   [](const MemberObject& o) {
                       // An animation that is not a platform object still keeps its name in the
                       // map, with a null reference behind it, so the names always match those of
                       // animationMap.
                       return mapValue(self(o).animationMap, [](const std::shared_ptr<AbstractAnimation>& a) {
                           return Value(std::dynamic_pointer_cast<platform::Object>(a));
                       });
                   }},
            field<&Actor::animsBackedUp>("animsBackedUp"),
            field<&Actor::tint>("tint"),
            Member{"sprite", [](const MemberObject& o) { return objectValue(self(o).sprite); },
                   [](MemberObject& o, const Value& v) { self(o).sprite = refArg<zentrel::Sprite>(v); }},
            Member{"shapeMap",
                   [](const MemberObject& o) {
                       // One name can hold several fixtures, so each item of the map is a list of
                       // fixture records, in the order of the definitions.
                       return mapValue(self(o).shapeMap, [](const std::vector<FixtureDef>& list) {
                           ValueList fixtures;
                           for (const FixtureDef& f : list) fixtures.push_back(fixtureValue(f));
                           return Value::list(std::move(fixtures));
                       });
                   }},
            Member{"originMap",
                   [](const MemberObject& o) {
                       // pointValue is a template, so its bare name would not let the compiler
                       // deduce the converter's type; the lambda settles it for Vec2.
                       return mapValue(self(o).originMap, [](const Vec2& v) { return pointValue(v); });
                   }},
            field<&Actor::defaultAnim>("defaultAnim"),
            pointField<&Actor::currOrigin>("currOrigin"),
            pointField<&Actor::currOffset>("currOffset"),
            pointField<&Actor::transformPoint>("transformPoint"),
            matrixField<&Actor::transformMatrix>("transformMatrix"),
            field<&Actor::updateMatrix>("updateMatrix"),
            matrixField<&Actor::drawMatrix>("drawMatrix"),
            Member{"attachedImages",
                   [](const MemberObject& o) {
                       ValueList images;
                       // Every attached image gets an entry, with a null reference when it is not
                       // a platform object, so positions in the result match those in
                       // attachedImages.
                       for (const auto& image : self(o).attachedImages)
                           images.push_back(Value(std::dynamic_pointer_cast<platform::Object>(image)));
                       return Value::list(std::move(images));
                   }},
            field<&Actor::smoothMove>("smoothMove"),
            field<&Actor::firstMove>("firstMove"),
            field<&Actor::snapOnSet>("snapOnSet"),
            field<&Actor::drawX>("drawX"),
            field<&Actor::drawY>("drawY"),
            field<&Actor::moveMultiplier>("moveMultiplier"),
            field<&Actor::moveXDistance>("moveXDistance"),
            field<&Actor::moveYDistance>("moveYDistance"),
            field<&Actor::minMove>("minMove"),
            field<&Actor::maxMove>("maxMove"),
            Member{"registry", [](const MemberObject& o) { return Value::map(self(o).registry); }},
            field<&Actor::positionListenerCount>("positionListenerCount"),
            field<&Actor::collisionListenerCount>("collisionListenerCount"),
            field<&Actor::mouseState>("mouseState"),
            field<&Actor::lastScreenState>("lastScreenState"),
            field<&Actor::lastSceneState>("lastSceneState"),
            field<&Actor::isOnScreenCache>("isOnScreenCache"),
            Member{"bodyDef",
                   [](const MemberObject& o) {
                       // There may be no definition, for instance after destroy() has reset it;
                       // the member then reads as an empty value.
                       const auto& def = self(o).bodyDef;
                       return def ? bodyDefValue(*def) : Value();
                   }},
            Member{"md",
                   [](const MemberObject& o) {
                       // Reads as an empty value while no mass data is stored, which is also the
                       // state that writing a value without a map brings back.
                       const auto& md = self(o).md;
                       return md ? massValue(*md) : Value();
                   },
                   [](MemberObject& o, const Value& v) {
                       // Unlike the point and matrix setters, which ignore a value without a map,
                       // this one takes it as a request to clear the stored mass data.
                       auto r = v.mapRef();
                       if (!r) {
                           self(o).md.reset();
                           return;
                       }
                       // The braces are positional: mass, then the centre, then I. The centre
                       // starts out empty and is filled by the next line, so a record without a
                       // center entry keeps that initial centre.
                       PhysicsBody::MassData md{r->get("mass").asFloat(), {}, r->get("I").asFloat()};
                       readPoint(r->get("center"), md.center);
                       // The record is read into a local first and stored in one step, so nothing
                       // of the earlier mass data is mixed into the new one.
                       self(o).md = md;
                   }},
            pointField<&Actor::bodyScale>("bodyScale"),
            field<&Actor::handlesCollisions>("handlesCollisions"),
            pointField<&Actor::dummy>("dummy"),
            pointField<&Actor::zero>("zero"),
            inherited<&Actor::contactCount>("contactCount"),
            field<&Actor::collisionsCount>("collisionsCount"),
            field<&Actor::_x>("_x"),
            field<&Actor::_y>("_y"),
            field<&Actor::_moveX>("_moveX"),
            field<&Actor::_moveY>("_moveY"),
            pointField<&Actor::_point>("_point"),
            Member{"collidedList",
                   [](const MemberObject& o) {
                       // A snapshot of the list at the time of reading. The entries refer to the
                       // actors without owning them, so a script that stores the list does not
                       // keep a collided actor alive.
                       ValueList actors;
                       for (Actor* a : self(o).collidedList) actors.push_back(objectValue(a));
                       return Value::list(std::move(actors));
                   }},
            field<&Actor::listChecked>("listChecked"),
            // The display object's own members.
            inherited<&Actor::name>("name"),
            inherited<&Actor::alpha>("alpha"),
            inherited<&Actor::visible>("visible"),

            // Operations.
            operation<&Actor::addAnimation>("addAnimation"),
            operation<&Actor::getAnimation>("getAnimation"),
            operation<&Actor::setAnimation>("setAnimation"),
            operation<&Actor::switchToDefaultAnimation>("switchToDefaultAnimation"),
            operation<&Actor::isAnimationPlaying>("isAnimationPlaying"),
            operation<&Actor::getCurrentFrame>("getCurrentFrame"),
            operation<&Actor::setCurrentFrame>("setCurrentFrame"),
            operation<&Actor::getNumFrames>("getNumFrames"),
            operation<&Actor::switchAnimation>("switchAnimation"),
            operation<&Actor::scaleBody>("scaleBody"),
            operation<&Actor::getID>("getID"),
            operation<&Actor::getName>("getName"),
            operation<&Actor::getGroupID>("getGroupID"),
            operation<&Actor::getLayerID>("getLayerID"),
            operation<&Actor::getLayerOrder>("getLayerOrder"),
            operation<&Actor::isPaused>("isPaused"),
            operation<&Actor::pause>("pause"),
            operation<&Actor::unpause>("unpause"),
            operation<&Actor::getIsRegion>("getIsRegion"),
            operation<&Actor::getIsTerrainRegion>("getIsTerrainRegion"),
            operation<&Actor::bringToFront>("bringToFront"),
            operation<&Actor::bringForward>("bringForward"),
            operation<&Actor::getZIndex>("getZIndex"),
            operation<&Actor::enableSmoothMotion>("enableSmoothMotion"),
            call("getX",
                 [](MemberObject& o, const ValueList& a) { return Value(self(o).getX(flag(a, 0, true))); }),
            call("getY",
                 [](MemberObject& o, const ValueList& a) { return Value(self(o).getY(flag(a, 0, true))); }),
            operation<&Actor::getXCenter>("getXCenter"),
            operation<&Actor::getYCenter>("getYCenter"),
            operation<&Actor::getScreenX>("getScreenX"),
            operation<&Actor::getScreenY>("getScreenY"),
            operation<&Actor::setX>("setX"),
            operation<&Actor::setY>("setY"),
            call("follow",
                 [](MemberObject& o, const ValueList& a) {
                     // Written by hand because the argument has to pass through actorArg to become
                     // an actor. The method's result is not used; the empty value is what the
                     // script receives.
                     self(o).follow(actorArg(a, 0));
                     return Value();
                 }),
            call("followWithOffset",
                 [](MemberObject& o, const ValueList& a) {
                     self(o).followWithOffset(actorArg(a, 0), integer(a, 1), integer(a, 2));
                     return Value();
                 }),
            operation<&Actor::setOriginPoint>("setOriginPoint"),
            operation<&Actor::getXVelocity>("getXVelocity"),
            operation<&Actor::getYVelocity>("getYVelocity"),
            operation<&Actor::setXVelocity>("setXVelocity"),
            operation<&Actor::setYVelocity>("setYVelocity"),
            operation<&Actor::setVelocity>("setVelocity"),
            operation<&Actor::accelerateX>("accelerateX"),
            operation<&Actor::accelerateY>("accelerateY"),
            operation<&Actor::accelerate>("accelerate"),
            operation<&Actor::getAngle>("getAngle"),
            operation<&Actor::getAngleInDegrees>("getAngleInDegrees"),
            call("setAngle",
                 [](MemberObject& o, const ValueList& a) {
                     // Default arguments are not part of a method pointer's type, so an entry made
                     // from the pointer alone could not supply one. The default is therefore given
                     // here: setAngle(2) calls setAngle(2, true), and only an explicit false
                     // changes that.
                     self(o).setAngle(num(a, 0), flag(a, 1, true));
                     return Value();
                 }),
            call("rotate",
                 [](MemberObject& o, const ValueList& a) {
                     self(o).rotate(num(a, 0), flag(a, 1, true));
                     return Value();
                 }),
            operation<&Actor::getAngularVelocity>("getAngularVelocity"),
            operation<&Actor::setAngularVelocity>("setAngularVelocity"),
            operation<&Actor::changeAngularVelocity>("changeAngularVelocity"),
            operation<&Actor::push>("push"),
            operation<&Actor::pushInDirection>("pushInDirection"),
            operation<&Actor::applyImpulse>("applyImpulse"),
            operation<&Actor::applyImpulseInDirection>("applyImpulseInDirection"),
            operation<&Actor::applyTorque>("applyTorque"),
            operation<&Actor::getWidth>("getWidth"),
            operation<&Actor::getHeight>("getHeight"),
            operation<&Actor::getPhysicsWidth>("getPhysicsWidth"),
            operation<&Actor::getPhysicsHeight>("getPhysicsHeight"),
            operation<&Actor::enableRotation>("enableRotation"),
            operation<&Actor::disableRotation>("disableRotation"),
            operation<&Actor::setIgnoreGravity>("setIgnoreGravity"),
            operation<&Actor::ignoresGravity>("ignoresGravity"),
            operation<&Actor::getFriction>("getFriction"),
            operation<&Actor::getBounciness>("getBounciness"),
            operation<&Actor::getMass>("getMass"),
            operation<&Actor::getAngularMass>("getAngularMass"),
            operation<&Actor::getLinearDamping>("getLinearDamping"),
            operation<&Actor::getAngularDamping>("getAngularDamping"),
            operation<&Actor::setFriction>("setFriction"),
            operation<&Actor::setBounciness>("setBounciness"),
            operation<&Actor::setMass>("setMass"),
            operation<&Actor::setAngularMass>("setAngularMass"),
            operation<&Actor::setLinearDamping>("setLinearDamping"),
            operation<&Actor::setAngularDamping>("setAngularDamping"),
            operation<&Actor::cancelTweens>("cancelTweens"),
            call("fadeTo",
                 [](MemberObject& o, const ValueList& a) {
                     // The size test covers a missing argument only: fadeTo(0.5) passes 0.5 and
                     // 1.0, while an explicit null in second place goes through num and does not
                     // get the 1.0. This differs from flag, which treats both alike.
                     self(o).fadeTo(num(a, 0), a.size() > 1 ? num(a, 1) : 1.0);
                     return Value();
                 }),
            call("growTo",
                 [](MemberObject& o, const ValueList& a) {
                     // Each argument has its own default and none is derived from another. Called
                     // with 2 alone it passes 2, 1.0 and 1.0, so the first number is not repeated
                     // for the second.
                     self(o).growTo(a.size() > 0 ? num(a, 0) : 1.0, a.size() > 1 ? num(a, 1) : 1.0,
                                    a.size() > 2 ? num(a, 2) : 1.0);
                     return Value();
                 }),
            operation<&Actor::enableActorDrawing>("enableActorDrawing"),
            operation<&Actor::disableActorDrawing>("disableActorDrawing"),
            operation<&Actor::drawsImage>("drawsImage"),
            operation<&Actor::clearFilters>("clearFilters"),
            call("setBlendMode",
                 [](MemberObject& o, const ValueList& a) {
                     // The method takes a string, so each kind of argument is turned into one: no
                     // argument becomes the word "null", a string is passed unchanged and anything
                     // else goes by its text form. The result ends up as the blend name of the
                     // actor's sheet animations.
                     self(o).setBlendMode(a.empty() ? std::string("null") : a[0].isString() ? a[0].asString() : a[0].toString());
                     return Value();
                 }),
            operation<&Actor::resetBlendMode>("resetBlendMode"),
            call("setFilter",
                 [](MemberObject& o, const ValueList& a) {
                     // setFilter expects a list whose first entry is itself a list: the filter's
                     // name followed by its numbers. [["TintFilter", 1, 0, 0, 1]], for example,
                     // gives red 1, green 0 and blue 0, because the last 1 leaves nothing to add
                     // to the channels.
                     auto list = a.empty() ? nullptr : a[0].listRef();
                     // An argument that is not a list becomes an empty one, for which setFilter
                     // writes its message to the log and changes nothing.
                     self(o).setFilter(list ? *list : ValueList{});
                     return Value();
                 }),
            operation<&Actor::removeAttachedImages>("removeAttachedImages"),
            operation<&Actor::moveToLayer>("moveToLayer"),
            operation<&Actor::sendToBack>("sendToBack"),
            operation<&Actor::sendBackward>("sendBackward"),
            operation<&Actor::setZIndex>("setZIndex"),
            operation<&Actor::moveToBottom>("moveToBottom"),
            operation<&Actor::moveToTop>("moveToTop"),
            operation<&Actor::moveDown>("moveDown"),
            operation<&Actor::moveUp>("moveUp"),
            operation<&Actor::enableAllBehaviors>("enableAllBehaviors"),
            operation<&Actor::getValue>("getValue"),
            operation<&Actor::say>("say"),
            operation<&Actor::shout>("shout"),
            operation<&Actor::setValue>("setValue"),
            operation<&Actor::hasBehavior>("hasBehavior"),
            operation<&Actor::enableBehavior>("enableBehavior"),
            operation<&Actor::disableBehavior>("disableBehavior"),
            operation<&Actor::isBehaviorEnabled>("isBehaviorEnabled"),
            operation<&Actor::getActorValue>("getActorValue"),
            operation<&Actor::alwaysSimulates>("alwaysSimulates"),
            operation<&Actor::isAlive>("isAlive"),
            operation<&Actor::addRectangularShape>("addRectangularShape"),
            operation<&Actor::addCircularShape>("addCircularShape"),
            operation<&Actor::setLocation>("setLocation"),
            operation<&Actor::resetReal>("resetReal"),
            operation<&Actor::toString>("toString"),
        });
    return table;
}

namespace {

// Both members are plain function pointers, so an entry cannot capture anything and has to reach
// its static directly. The setter's result tells whether the value was accepted, and setStatic
// hands it on to its caller.
struct StaticEntry {
    Value (*get)();
    bool (*set)(const Value&);  // null when it cannot be written
};

// The single table behind getStatic and setStatic, built at first use. A new static needs only an
// entry here; its key has to be a literal or something equally lasting, because the map stores
// views and not copies of the names.
const std::unordered_map<std::string_view, StaticEntry>& statics() {
    static const std::unordered_map<std::string_view, StaticEntry> table = {
        {"GROUP_OFFSET",
         {[] { return Value(Actor::GROUP_OFFSET); },
          [](const Value& v) {
              // The offset is added to a group id to form its key in the listener maps that types
              // and groups share. With an offset of 1000, group 5 is looked up under 1005; after a
              // change to 2000 the lookup goes to 2005 and no longer finds what is stored under
              // 1005. Change it only before listeners are registered.
              Actor::GROUP_OFFSET = v.asInt();
              return true;
          }}},
        {"lastCollided",
         {[] { return objectValue(Actor::lastCollided); },
          [](const Value& v) {
              // A reference to something other than an actor clears the field, and the write still
              // counts as accepted. handleCollisions sets this field again before each delivery,
              // so a value written by a script lasts until the next one.
              Actor::lastCollided = refArg<Actor>(v);
              return true;
          }}},
        {"manifold",
         {[] { return manifoldValue(Actor::manifold); },
          [](const Value& v) {
              // The manifold is working storage shared by all actors: handleCollisions fills it
              // anew for each contact it processes, so what is written here lasts only until then.
              auto r = v.mapRef();
              // A value that is not a record is refused, and the present manifold stays untouched.
              if (!r) return false;
              // Filled separately and moved in at the end, so the new points replace the old ones
              // and are not added to them.
              WorldManifold wm;
              readPoint(r->get("normal"), wm.normal);
              // As with polygon vertices, each entry adds its point before being read, so the
              // number of points equals the length of the list.
              if (auto points = r->get("points").listRef())
                  for (const Value& p : *points) readPoint(p, wm.points.emplace_back());
              Actor::manifold = std::move(wm);
              return true;
          }}},
        {"createBox",
         {[] {
              // Reading this name yields a function, not a shape; the script calls it with two
              // numbers and gets the box as a shape record. The null setter below keeps scripts
              // from replacing it.
              return Value::function(
                  [](const ValueList& a) { return shapeValue(Actor::createBox(num(a, 0), num(a, 1))); });
          },
          nullptr}},
        // Scales the shape record in place, as it scales a shape.
        {"scaleShape",
         {[] {
              return Value::function([](const ValueList& a) {
                  auto record = a.empty() ? nullptr : a[0].mapRef();
                  // Without a record as the first argument there is nothing to write a result
                  // into, so the call does nothing.
                  if (!record) return Value();
                  // The scaling works on a ShapeDef converted from the record, so the caller's
                  // record is unchanged until the fields are copied back below.
                  ShapeDef shape = shapeOf(a[0]);
                  Vec2 centre;
                  // The centre is optional in effect: a missing or unsuitable second argument
                  // leaves Vec2's initial value. The factor is still read from the third place, so
                  // a caller cannot move it up when leaving the centre out.
                  if (a.size() > 1) readPoint(a[1], centre);
                  Actor::scaleShape(shape, centre, num(a, 2));
                  const Value scaled = shapeValue(shape);
                  // Only the shape's own fields are set, so any other entry the script keeps in
                  // the record survives. A circle gets its type, radius, x and y again; a polygon
                  // gets a new vertices list, so a script still holding the old list does not see
                  // the scaled points there.
                  if (auto fields = scaled.mapRef())
                      for (const auto& [name, value] : *fields) record->set(name, value);
                  return Value();
              });
          },
          nullptr}},
    };
    return table;
}

}  // namespace

// Calls the entry's getter on every read, so the result reflects the static at that moment. An
// unknown name gives an empty value, which looks the same as a known static that is currently
// null, such as lastCollided before any collision.
Value Actor::getStatic(std::string_view name) {
    auto it = statics().find(name);
    return it == statics().end() ? Value() : it->second.get();
}

// The tests run from left to right, so the setter is called only for a known name that has one.
// False can mean three things: an unknown name, a static without a setter such as createBox, or a
// value the setter refused, such as a plain number for manifold.
bool Actor::setStatic(std::string_view name, const Value& value) {
    auto it = statics().find(name);
    return it != statics().end() && it->second.set && it->second.set(value);
}

}  // namespace zentrel
