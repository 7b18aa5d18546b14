// The actor's members by name: what scripts, tweens and messages read, write and call.

#include "actors/Actor.h"
#include "graphics/AbstractAnimation.h"
#include "graphics/ScriptCalls.h"

namespace zentrel {

using platform::Member;
using platform::MemberObject;
using platform::Value;
using platform::ValueList;
using scriptcalls::call;
using scriptcalls::integer;
using scriptcalls::num;

namespace {

Actor& self(MemberObject& o) {
    return static_cast<Actor&>(o);
}
const Actor& self(const MemberObject& o) {
    return static_cast<const Actor&>(o);
}

bool flag(const ValueList& args, size_t i, bool fallback) {
    return i < args.size() && !args[i].isNull() ? args[i].asBool() : fallback;
}

// A field the actor inherits from a base that is not a member object (ActorBase, the display
// object): the generic thunks cast to the member's own class, which these bases are not.
template <auto F>
Member inherited(std::string_view name) {
    using T = std::remove_cvref_t<decltype(std::declval<Actor&>().*F)>;
    Member m{name};
    m.get = [](const MemberObject& o) { return platform::detail::toValue<T>(self(o).*F); };
    m.set = [](MemberObject& o, const Value& v) { self(o).*F = platform::detail::fromValue<T>(v); };
    return m;
}

Actor* actorArg(const ValueList& args, size_t i) {
    return i < args.size() ? dynamic_cast<Actor*>(args[i].objectRef().get()) : nullptr;
}

}  // namespace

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

const platform::MemberTable& Actor::members() {
    using platform::field;
    using platform::operation;
    using platform::property;
    static const platform::MemberTable table(
        MemberObject::members(),
        {
            // Fields, in declaration order.
            field<&Actor::createTime>("createTime"),
            field<&Actor::ID>("ID"),
            field<&Actor::groupID>("groupID"),
            inherited<&Actor::layerID>("layerID"),
            field<&Actor::typeID>("typeID"),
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
            inherited<&Actor::colX>("colX"),
            inherited<&Actor::colY>("colY"),
            field<&Actor::xSpeed>("xSpeed"),
            field<&Actor::ySpeed>("ySpeed"),
            field<&Actor::rSpeed>("rSpeed"),
            field<&Actor::continuousCollision>("continuousCollision"),
            property<&Actor::tweenAngle>("tweenAngle"),
            field<&Actor::activeAngleTweens>("activeAngleTweens"),
            field<&Actor::activePositionTweens>("activePositionTweens"),
            inherited<&Actor::cacheWidth>("cacheWidth"),
            inherited<&Actor::cacheHeight>("cacheHeight"),
            Member{"currAnimation",
                   [](const MemberObject& o) {
                       return Value(std::dynamic_pointer_cast<platform::Object>(self(o).currAnimation));
                   }},
            field<&Actor::currAnimationName>("currAnimationName"),
            field<&Actor::animsBackedUp>("animsBackedUp"),
            field<&Actor::tint>("tint"),
            field<&Actor::defaultAnim>("defaultAnim"),
            field<&Actor::updateMatrix>("updateMatrix"),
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
            field<&Actor::handlesCollisions>("handlesCollisions"),
            inherited<&Actor::contactCount>("contactCount"),
            field<&Actor::collisionsCount>("collisionsCount"),
            field<&Actor::_x>("_x"),
            field<&Actor::_y>("_y"),
            field<&Actor::_moveX>("_moveX"),
            field<&Actor::_moveY>("_moveY"),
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
                     self(o).fadeTo(num(a, 0), a.size() > 1 ? num(a, 1) : 1.0);
                     return Value();
                 }),
            call("growTo",
                 [](MemberObject& o, const ValueList& a) {
                     self(o).growTo(a.size() > 0 ? num(a, 0) : 1.0, a.size() > 1 ? num(a, 1) : 1.0,
                                    a.size() > 2 ? num(a, 2) : 1.0);
                     return Value();
                 }),
            operation<&Actor::enableActorDrawing>("enableActorDrawing"),
            operation<&Actor::disableActorDrawing>("disableActorDrawing"),
            operation<&Actor::drawsImage>("drawsImage"),
            operation<&Actor::clearFilters>("clearFilters"),
            operation<&Actor::enableAllBehaviors>("enableAllBehaviors"),
            operation<&Actor::getValue>("getValue"),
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

}  // namespace zentrel
