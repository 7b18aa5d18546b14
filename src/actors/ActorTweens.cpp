// The actor's position and angle tweens: the tween service moves the two holders, and every step
// the actor takes their values.

#include <cmath>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"

namespace zentrel {

void Actor::moveTo(double x, double y, double duration, motion::Ease easing) {
    tweenLoc->x = getX(false);
    tweenLoc->y = getY(false);
    activePositionTweens = 1;
    auto tween =
        motion::Actuate::tween(tweenLoc.get(), duration, motion::Actuate::properties({{"x", x}, {"y", y}}));
    if (tween && duration > 0) {
        tween->ease(easing ? easing : motion::Linear::easeNone());
        tween->onComplete([this] { onTweenPositionComplete(); });
    } else {
        // Applied at once: no completion will come, so it completes here.
        onTweenPositionComplete();
    }
}

void Actor::moveBy(double dx, double dy, double duration, motion::Ease easing) {
    moveTo(getX(false) + dx, getY(false) + dy, duration, easing);
}

void Actor::spinTo(double angle, double duration, motion::Ease easing) {
    tweenAngle->angle = realAngle;
    activeAngleTweens = 1;
    auto tween =
        motion::Actuate::tween(tweenAngle.get(), duration, motion::Actuate::properties({{"angle", angle}}));
    if (tween && duration > 0) {
        tween->ease(easing ? easing : motion::Linear::easeNone());
        tween->onComplete([this] { onTweenAngleComplete(); });
    } else {
        onTweenAngleComplete();
    }
}

void Actor::spinBy(double delta, double duration, motion::Ease easing) {
    spinTo(realAngle + delta, duration, easing);
}

void Actor::onTweenPositionComplete() {
    updateTweenProperties();  // the final value, while the tween still counts
    activePositionTweens = 0;
    resetReal(realX, realY);
}

void Actor::onTweenAngleComplete() {
    updateTweenProperties();
    activeAngleTweens = 0;
}

void Actor::updateTweenProperties() {
    // The scale test first: it is nearly always false, and bodyDef lies far from the fields
    // the step reads.
    if ((bodyScale.x != realScaleX || bodyScale.y != realScaleY) && autoScale && physicsMode == 0 && body &&
        bodyDef && bodyDef->type != BodyType::Static && realScaleX != 0 && realScaleY != 0)
        scaleBody(realScaleX, realScaleY);
    const bool moving = activePositionTweens > 0, spinning = activeAngleTweens > 0;
    if (moving && spinning) {
        if (physicsMode == 0 && body) {
            realX = tweenLoc->x;
            realY = tweenLoc->y;
            realAngle = tweenAngle->angle;
            body.setPositionAndAngle(
                {(realX + std::floor(cacheWidth * 0.5) + currOffset.x) / Engine::physicsScale,
                 (realY + std::floor(cacheHeight * 0.5) + currOffset.y) / Engine::physicsScale},
                realAngle * DEG_TO_RAD);
        } else {
            setX(tweenLoc->x, false, true);
            setY(tweenLoc->y, false, true);
            setAngle(tweenAngle->angle, false);
        }
        updateMatrix = true;
    } else if (moving) {
        if (physicsMode == 0) {
            setX(tweenLoc->x);
            setY(tweenLoc->y);
        } else {
            setX(tweenLoc->x, false, true);
            setY(tweenLoc->y, false, true);
            updateMatrix = true;
        }
    } else if (spinning) {
        setAngle(tweenAngle->angle, false);
    }
}

}  // namespace zentrel
