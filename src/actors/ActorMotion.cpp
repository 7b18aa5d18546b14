// Position, motion, forces and material of an actor: through the body in physics mode 0, on the
// actor's own fields (pixels, degrees) otherwise.

#include <cmath>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"

namespace zentrel {

namespace {

double toPixels(double v) {
    return Engine::toPixelUnits(v);
}

// The direction scaled to length 1; a zero direction stays zero.
Vec2 normalised(double dx, double dy) {
    const double length = std::sqrt(dx * dx + dy * dy);
    // Without this test a zero direction would divide 0 by 0, and the NaN would reach the
    // velocities that push and applyImpulse add to.
    if (length == 0) return {0, 0};
    return {dx / length, dy / length};
}

}  // namespace

// Decides where the getters look: true means the body holds the motion state, false means the
// actor's own fields do. Negative modes pass as well, which is why getX and getY test for them
// again before they read the body.
bool Actor::hasBody() const {
    return body && physicsMode <= 0 && !Engine::NO_PHYSICS;
}

// ---- position ---------------------------------------------------------------------------------

double Actor::getX(bool round) const {
    double value;
    if (hasBody()) {
        if (physicsMode < 0) return -1;
        // The body position is the middle of the actor, so half the width comes off to reach the
        // left edge. Regions use the exact half and no offset, other actors the floored half: at
        // width 33, offset 0 and a body at 100 pixels, a region gives 83.5 and an ordinary actor
        // 84.
        const double bx = toPixels(body.getPosition().x);
        value = isRegion || isTerrainRegion ? bx - cacheWidth / 2
                                            : bx - std::floor(cacheWidth / 2) - currOffset.x;
    } else {
        value = realX - std::floor(cacheWidth / 2) - currOffset.x;
    }
    // Adding 0.5 before the floor rounds halves upwards on both sides of zero: 2.5 becomes 3 and
    // -2.5 becomes -2.
    return round ? std::floor(value + 0.5) : value;
}

double Actor::getY(bool round) const {
    double value;
    if (hasBody()) {
        if (physicsMode < 0) return -1;
        const double by = toPixels(body.getPosition().y);
        value = isRegion || isTerrainRegion ? by - cacheHeight / 2
                                            : by - std::floor(cacheHeight / 2) - currOffset.y;
    } else {
        value = realY - std::floor(cacheHeight / 2) - currOffset.y;
    }
    return round ? std::floor(value + 0.5) : value;
}

double Actor::getXCenter() const {
    // With a body the centre is its centre of mass, rounded to whole pixels; the field branch
    // below returns its value unrounded.
    if (hasBody()) return std::floor(toPixels(body.getWorldCenter().x) - currOffset.x + 0.5);
    return realX - currOffset.x;
}

double Actor::getYCenter() const {
    if (hasBody()) return std::floor(toPixels(body.getWorldCenter().y) - currOffset.y + 0.5);
    return realY - currOffset.y;
}

double Actor::getScreenX() const {
    // HUD actors ignore the camera. For the others only the actor's own position is rounded, so
    // the sum can still carry a fraction from the camera term.
    return isHUD ? getX(true) : getX(true) + Engine::cameraX / Engine::SCALE;
}

double Actor::getScreenY() const {
    return isHUD ? getY(true) : getY(true) + Engine::cameraY / Engine::SCALE;
}

void Actor::setX(double x, bool resetSpeed, bool noCollision) {
    // Turns a left edge into a centre with the same floored half and offset that getX takes off,
    // so the two must change together. At width 33 and offset 0, x = 84 gives 100, and getX turns
    // 100 back into 84.
    const double target = std::floor(cacheWidth * 0.5) + x + currOffset.x;
    if (physicsMode == 0) {
        if (body) {
            const double px = isRegion || isTerrainRegion ? x : target;
            body.setPosition({Engine::toPhysicalUnits(px), body.getPosition().y});
            // Clears the velocity on both axes, although only x was set. The flag has no effect
            // outside mode 0.
            if (resetSpeed) body.setLinearVelocity({0, 0});
        }
    } else if (physicsMode == 1) {
        // Mode 1 moves by the remaining distance instead of assigning the position. The collision
        // groups go along only if continuousCollision is on and the caller did not ask for
        // noCollision.
        moveActorBy(target - realX, 0, !noCollision && continuousCollision ? groupsToCollideWith : nullptr);
    } else {
        resetReal(target, realY);
    }
    updateMatrix = true;
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::setY(double y, bool resetSpeed, bool noCollision) {
    const double target = std::floor(cacheHeight * 0.5) + y + currOffset.y;
    if (physicsMode == 0) {
        if (body) {
            const double py = isRegion || isTerrainRegion ? y : target;
            body.setPosition({body.getPosition().x, Engine::toPhysicalUnits(py)});
            if (resetSpeed) body.setLinearVelocity({0, 0});
        }
    } else if (physicsMode == 1) {
        moveActorBy(0, target - realY, !noCollision && continuousCollision ? groupsToCollideWith : nullptr);
    } else {
        resetReal(realX, target);
    }
    updateMatrix = true;
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::setLocation(double x, double y) {
    // Writing the fields first shortens the step that setX and setY take in mode 1: target - realX
    // is then just half the width plus the offset, 16 pixels at width 32 and offset 0, however far
    // away the actor was.
    realX = x;
    realY = y;
    setX(x, false, true);
    setY(y, false, true);
}

void Actor::resetReal(double x, double y) {
    realX = x;
    realY = y;
    // realX is the centre with the offset included, colX the left edge derived from it by the
    // formula of getX. Setting realX alone would leave colX at the old place.
    colX = x - std::floor(cacheWidth * 0.5) - currOffset.x;
    colY = y - std::floor(cacheHeight * 0.5) - currOffset.y;
}

void Actor::follow(Actor* leader) {
    if (!leader) return;
    if (hasBody() && leader->body)
        body.setPosition(leader->body.getWorldCenter());
    else
        resetReal(leader->getXCenter(), leader->getYCenter());
}

void Actor::followWithOffset(Actor* leader, int ox, int oy) {
    if (!leader) return;
    if (hasBody() && leader->body) {
        Vec2 p = leader->body.getWorldCenter();
        // The offsets arrive in pixels and the body works in physical units, so they are converted
        // before the sum.
        body.setPosition({p.x + Engine::toPhysicalUnits(ox), p.y + Engine::toPhysicalUnits(oy)});
    } else {
        resetReal(leader->getXCenter() + ox, leader->getYCenter() + oy);
    }
}

// ---- velocities, angle, forces ------------------------------------------------------------

double Actor::getXVelocity() const {
    return hasBody() ? body.getLinearVelocity().x : xSpeed;
}

double Actor::getYVelocity() const {
    return hasBody() ? body.getLinearVelocity().y : ySpeed;
}

void Actor::setXVelocity(double v) {
    if (physicsMode != 0) {
        xSpeed = v;
    } else if (body) {
        // Reads the whole vector first, so that the y velocity survives the write.
        Vec2 velocity = body.getLinearVelocity();
        velocity.x = v;
        body.setLinearVelocity(velocity);
        body.setAwake(true);
    }
}

void Actor::setYVelocity(double v) {
    if (physicsMode != 0) {
        ySpeed = v;
    } else if (body) {
        Vec2 velocity = body.getLinearVelocity();
        velocity.y = v;
        body.setLinearVelocity(velocity);
        body.setAwake(true);
    }
}

// Splits a speed into its axes, with the angle in degrees: 90 at speed 10 gives about 0 in x and
// 10 in y.
void Actor::setVelocity(double angle, double speed) {
    const double r = angle * DEG_TO_RAD;
    setXVelocity(std::cos(r) * speed);
    setYVelocity(std::sin(r) * speed);
}

void Actor::accelerateX(double dx) {
    setXVelocity(getXVelocity() + dx);
}

void Actor::accelerateY(double dy) {
    setYVelocity(getYVelocity() + dy);
}

void Actor::accelerate(double angle, double speed) {
    const double a = angle * DEG_TO_RAD;
    setXVelocity(getXVelocity() + std::cos(a) * speed);
    setYVelocity(getYVelocity() + std::sin(a) * speed);
}

double Actor::getAngle() const {
    return hasBody() ? body.getAngle() : realAngle * DEG_TO_RAD;
}

double Actor::getAngleInDegrees() const {
    return hasBody() ? body.getAngle() * RAD_TO_DEG : realAngle;
}

// The body stores radians and realAngle degrees, so the two branches convert in opposite cases: 90
// with inRadians false stays 90 in realAngle but becomes about 1.571 for the body.
void Actor::setAngle(double angle, bool inRadians) {
    if (physicsMode != 0)
        realAngle = inRadians ? angle * RAD_TO_DEG : angle;
    else if (body)
        body.setAngle(inRadians ? angle : angle * DEG_TO_RAD);
    updateMatrix = true;
}

void Actor::rotate(double angle, bool inRadians) {
    if (physicsMode != 0)
        realAngle += inRadians ? angle * RAD_TO_DEG : angle;
    else if (body)
        body.setAngle(body.getAngle() + (inRadians ? angle : angle * DEG_TO_RAD));
}

double Actor::getAngularVelocity() const {
    return hasBody() ? body.getAngularVelocity() : rSpeed * DEG_TO_RAD;
}

void Actor::setAngularVelocity(double w) {
    if (physicsMode != 0) {
        // Callers pass radians in every mode, while rSpeed is kept in degrees; getAngularVelocity
        // converts back.
        rSpeed = w * RAD_TO_DEG;
    } else if (body) {
        body.setAngularVelocity(w);
        body.setAwake(true);
    }
}

void Actor::changeAngularVelocity(double dw) {
    if (hasBody()) {
        body.setAngularVelocity(body.getAngularVelocity() + dw);
        body.setAwake(true);
    } else {
        rSpeed += dw * RAD_TO_DEG;
    }
}

void Actor::push(double dirX, double dirY, double magnitude) {
    if (physicsMode != 0) {
        dummy = normalised(dirX, dirY);
        // Without a body a push becomes a direct change of speed, scaled to a hundredth: direction
        // (3, 4) with magnitude 100 normalises to (0.6, 0.8) and adds 0.6 and 0.8.
        accelerateX(dummy.x * magnitude * 0.01);
        accelerateY(dummy.y * magnitude * 0.01);
        return;
    }
    if (!body || (dirX == 0 && dirY == 0)) return;
    dummy = normalised(dirX, dirY);
    body.applyForce({dummy.x * magnitude, dummy.y * magnitude});
}

void Actor::pushInDirection(double angle, double magnitude) {
    const double r = angle * DEG_TO_RAD;
    push(std::cos(r), std::sin(r), magnitude);
}

void Actor::applyImpulse(double dirX, double dirY, double strength) {
    if (hasBody()) {
        if (dirX == 0 && dirY == 0) return;
        dummy = normalised(dirX, dirY);
        body.applyLinearImpulse({dummy.x * strength, dummy.y * strength});
    } else {
        // Works like push without a body but at full strength and regardless of mass: direction
        // (3, 4) with strength 10 adds 6 and 8 to the speeds.
        dummy = normalised(dirX, dirY);
        accelerateX(dummy.x * strength);
        accelerateY(dummy.y * strength);
    }
}

void Actor::applyImpulseInDirection(double angle, double strength) {
    const double a = angle * DEG_TO_RAD;
    applyImpulse(std::cos(a), std::sin(a), strength);
}

void Actor::applyTorque(double torque) {
    if (hasBody()) {
        body.applyTorque(torque);
        // fixedRotation stops only torque in this file: setAngularVelocity and rotate change the
        // fields without looking at it.
        body.setAwake(true);
    } else if (!fixedRotation) {
        rSpeed -= torque;
    }
}

void Actor::enableRotation() {
    if (hasBody())
        body.setFixedRotation(false);
    else
        fixedRotation = false;
}

void Actor::disableRotation() {
    if (hasBody())
        body.setFixedRotation(true);
    else
        fixedRotation = true;
}

// ---- gravity and material -------------------------------------------------------------------

void Actor::setIgnoreGravity(bool on) {
    // The flag is stored in every mode and copied to a mode 0 body, which is the one
    // ignoresGravity then asks.
    ignoreGravity = on;
    if (physicsMode == 0 && body) body.setIgnoreGravity(on);
}

bool Actor::ignoresGravity() const {
    if (physicsMode == 0 && body) return body.isIgnoringGravity();
    return ignoreGravity;
}

double Actor::getPhysicsWidth() const {
    // Uses the same fixed scale of 10 pixels to a unit as createBox: 32 pixels give 3.2.
    return cacheWidth / 10;
}

double Actor::getPhysicsHeight() const {
    return cacheHeight / 10;
}

double Actor::getFriction() const {
    return hasBody() ? body.getFriction() : 0;
}

double Actor::getBounciness() const {
    return hasBody() ? body.getBounciness() : 0;
}

double Actor::getMass() const {
    // Reads the cached md, not the body, so the result is 0 as long as md is empty.
    return hasBody() && md ? md->mass : 0;
}

double Actor::getAngularMass() const {
    return hasBody() && md ? md->I : 0;
}

double Actor::getLinearDamping() const {
    return hasBody() ? body.getLinearDamping() : 0;
}

double Actor::getAngularDamping() const {
    return hasBody() ? body.getAngularDamping() : 0;
}

void Actor::setFriction(double f) {
    if (physicsMode == 0 && body) body.setFriction(f);
}

void Actor::setBounciness(double b) {
    if (physicsMode == 0 && body) body.setBounciness(b);
}

void Actor::setMass(double m) {
    if (physicsMode != 0 || !body) return;
    // setMassData takes the whole struct, so md remembers the values between calls: setMass(2)
    // followed by setAngularMass(5) sends mass 2 together with I 5.
    if (!md) md = PhysicsBody::MassData{};
    md->mass = m;
    body.setMassData(*md);
}

void Actor::setAngularMass(double i) {
    if (physicsMode != 0 || !body) return;
    if (!md) md = PhysicsBody::MassData{};
    md->I = i;
    body.setMassData(*md);
}

void Actor::setLinearDamping(double d) {
    if (physicsMode == 0 && body) body.setLinearDamping(d);
}

void Actor::setAngularDamping(double d) {
    if (physicsMode == 0 && body) body.setAngularDamping(d);
}

// ---- tweens -----------------------------------------------------------------------------------

void Actor::fadeTo(double value, double duration, motion::Ease easing) {
    auto tween = motion::Actuate::tween(static_cast<platform::MemberObject*>(this), duration,
                                        motion::Actuate::properties({{"alpha", value}}));
    // An empty easing falls back to linear, and a null tween is left alone.
    if (tween) tween->ease(easing ? easing : motion::Linear::easeNone());
}

void Actor::growTo(double scaleX, double scaleY, double duration, motion::Ease easing) {
    auto tween =
        motion::Actuate::tween(static_cast<platform::MemberObject*>(this), duration,
                               motion::Actuate::properties({{"realScaleX", scaleX}, {"realScaleY", scaleY}}));
    if (tween) tween->ease(easing ? easing : motion::Linear::easeNone());
}

void Actor::cancelTweens() {
    using motion::Actuate;
    // Tweens are stopped by property name, so a property newly animated by fadeTo or growTo has to
    // be added to this list too.
    Actuate::stop(static_cast<platform::MemberObject*>(this),
                  platform::Value::list({"alpha", "realScaleX", "realScaleY"}), false, false);
    // Angle and position are tweened on objects of their own, which the stop on the actor does not
    // reach. Their counters are then zeroed by hand.
    Actuate::stop(tweenAngle.get(), {}, false, false);
    Actuate::stop(tweenLoc.get(), {}, false, false);
    activeAngleTweens = 0;
    activePositionTweens = 0;
    Actuate::unloadForTarget(static_cast<platform::MemberObject*>(this));
    Actuate::unloadForTarget(tweenAngle.get());
    Actuate::unloadForTarget(tweenLoc.get());
}

}  // namespace zentrel
