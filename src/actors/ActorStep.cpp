// The actor's step: its mouse state, movement, per-step listeners, and once per frame its display
// transform; also the screen, scene and mouse tests.

#include <cmath>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/AbstractAnimation.h"
#include "input/Input.h"
#include "io/MyAssets.h"

namespace zentrel {

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundPixel(double v) {
    return std::floor(v + 0.5);
}

// While it lives, the left button's press and release of this step are not seen; both come back
// when it ends, for the actors after it.
class MouseEdgesWithheld {
public:
    // The two edges are copied before they are cleared, as the members are initialised ahead of
    // the body. The destructor then has the true values to put back.
    explicit MouseEdgesWithheld(bool withhold)
        : withhold(withhold), pressed(Input::mousePressed), released(Input::mouseReleased) {
        if (withhold) Input::mousePressed = Input::mouseReleased = false;
    }
    ~MouseEdgesWithheld() {
        if (!withhold) return;
        Input::mousePressed = pressed;
        Input::mouseReleased = released;
    }
    MouseEdgesWithheld(const MouseEdgesWithheld&) = delete;
    MouseEdgesWithheld& operator=(const MouseEdgesWithheld&) = delete;

private:
    bool withhold, pressed, released;
};

}  // namespace

// The states are 0 outside, -1 just left, 1 just entered, 2 resting over the actor, 3 pressed, 4
// held and 5 released. Entering and leaving last one step each and come before the buttons, so a
// press in the step of entry gives 1. A click runs for example 0, 1, 2, 3, 4, 5, 2, and a release
// wins over a press in the same step.
int Actor::nextMouseState(int current, bool over, bool pressed, bool down, bool released) {
    if (!over) return current >= 1 ? -1 : 0;
    if (current <= 0) return 1;
    int state = 2;
    if (pressed)
        state = 3;
    else if (down)
        state = 4;
    if (released) state = 5;
    return state;
}

void Actor::innerUpdate(double elapsed, bool hudSkip) {
    if (paused || isCamera || dying || dead || destroyed) return;
    if (hudSkip && (isHUD || alwaysSimulate)) return;
    // An actor the pause stops hears no mouse edge of a step that began paused, though the pause
    // ended in it: a release that closed the menu is not a click in the level.
    const MouseEdgesWithheld withheld(Engine::mouseHeldByPause && isPausable());
    // The state advances only while somebody listens, one transition per step.
    if (!mouseOverListeners.empty()) {
        mouseState = nextMouseState(mouseState, isMouseOver(), Input::mousePressed, Input::mouseDown,
                                    Input::mouseReleased);
        Engine::invokeListeners(mouseOverListeners, mouseState);
    }
    // Physics contacts are delivered before the move.
    if (physicsMode == 0 && wantsCollisionEvents()) handleCollisions();
    internalUpdate(elapsed, true);
    // Mask-mode records of the move are delivered after it.
    if (physicsMode == 1 &&
        (collisionListenerCount > 0 || (engine && (engine->hasCollisionListeners(typeID) ||
                                                   engine->hasCollisionListeners(groupID + GROUP_OFFSET)))))
        handleCollisionsSimple();
    if (physicsMode < 2) Engine::invokeListeners(whenUpdatedListeners, elapsed);
    // The screen state is checked only if somebody wants to know. Types and groups share one table
    // of listeners, in which GROUP_OFFSET is added to the group's key.
    if (positionListenerCount > 0 ||
        (engine && (engine->typeGroupPositionListeners.contains(typeID) ||
                    engine->typeGroupPositionListeners.contains(groupID + GROUP_OFFSET))))
        checkScreenState();
}

// Brings the real position and angle up to date, from the speeds in the simple modes or from the
// body in mode 0, then notes whether the drawing has to change, and last advances animation and
// tweens.
void Actor::internalUpdate(double elapsed, bool animate) {
    if (paused) return;
    if (physicsMode > 0) {
        if (physicsMode == 1 && !ignoreGravity && !isHUD && engine) {
            // The step is in milliseconds, so gravity counts per second: a value of 50 over 20 ms
            // adds 1 to the speed. A speed of 30 then moves the actor 30 * 20 * 0.01 = 6 pixels in
            // that step.
            xSpeed += engine->gravityX * elapsed * 0.001;
            ySpeed += engine->gravityY * elapsed * 0.001;
        }
        // A speed of 1 is 10 pixels a second, as a body's velocity in physics units.
        if (xSpeed != 0 || ySpeed != 0) {
            resetReal(realX, realY);
            moveActorBy(xSpeed * elapsed * 0.01, ySpeed * elapsed * 0.01, groupsToCollideWith);
        }
        if (rSpeed != 0) realAngle += rSpeed * elapsed * 0.001;
        // Comes after the spin, so that an angle added just above is taken back as well.
        if (fixedRotation) {
            realAngle = 0;
            rSpeed = 0;
        }
    } else if (body) {
        const Vec2 at = body.getPosition();
        resetReal(at.x * Engine::physicsScale, at.y * Engine::physicsScale);
        realAngle = body.getAngle() * RAD_TO_DEG;
    }
    // Has to stand before the last values are overwritten below. The flag is only ever raised
    // here, not lowered.
    if (realX != lastX || realY != lastY || realAngle != lastAngle || realScaleX != lastScale.x ||
        realScaleY != lastScale.y)
        updateMatrix = true;
    lastX = realX;
    lastY = realY;
    lastAngle = realAngle;
    lastScale = {realScaleX, realScaleY};
    if (animate && currAnimation) currAnimation->update(elapsed);
    updateTweenProperties();
}

// Moves the drawn coordinate a share of the gap towards the real one. With a multiplier of 0.25, a
// minimum of 1 and a maximum of 100, a gap of 40 moves it by 10. A gap of 3 moves it by 1, since
// 0.75 is below the minimum, and gaps of 0.5 and 200 go straight to the real value. The minimum
// step keeps the approach from slowing down without end.
double Actor::smoothedStep(double drawn, double real) const {
    const double d = real - drawn, m = moveMultiplier, lo = minMove, hi = maxMove;
    if (d > lo) return d * m > lo ? (d > hi ? real : drawn + d * m) : drawn + lo;
    if (d < -lo) return d * m < -lo ? (d < -hi ? real : drawn + d * m) : drawn - lo;
    return real;
}

void Actor::updateDrawingMatrix() {
    if (paused) return;
    if (smoothMove) {
        // The first drawing starts at the real position, so that the actor does not glide in from
        // wherever drawX and drawY began.
        if (!firstMove) {
            drawX = realX;
            drawY = realY;
            firstMove = true;
        }
        moveXDistance = realX - drawX;
        moveYDistance = realY - drawY;
        drawX = smoothedStep(drawX, realX);
        drawY = smoothedStep(drawY, realY);
    } else if (physicsMode == 0 && body) {
        const Vec2 at = body.getPosition();
        drawX = at.x * Engine::physicsScale;
        drawY = at.y * Engine::physicsScale;
    } else {
        drawX = realX;
        drawY = realY;
    }
    const double scale = Engine::SCALE;
    transformPoint = {currOrigin.x - cacheWidth * scale * 0.5, currOrigin.y - cacheHeight * scale * 0.5};
    double dx = drawX * scale, dy = drawY * scale;
    // Snapped after scaling, so that the result is a whole pixel of the screen: 10.3 at scale 2 is
    // 20.6 and becomes 21.
    if (MyAssets::pixelsnap) {
        dx = roundPixel(dx);
        dy = roundPixel(dy);
    }
    transformMatrix.identity();
    // The order matters: the pivot is brought to the origin first, so that scale and rotation work
    // about it, and the position is added last so that neither affects it.
    transformMatrix.translate(-transformPoint.x * scale, -transformPoint.y * scale);
    transformMatrix.scale(realScaleX, realScaleY);
    if (realAngle != 0) transformMatrix.rotate(realAngle * DEG_TO_RAD);
    transformMatrix.translate(dx, dy);
    // The display object composes scale, rotation and then its position: the same transform.
    x = transformMatrix.tx;
    y = transformMatrix.ty;
    scaleX = realScaleX;
    scaleY = realScaleY;
    rotation = realAngle;
}

bool Actor::isOnScreen() const {
    if (physicsMode == 0 && !(body && body.isEnabled())) return false;
    const double ax = roundPixel(getX(false)), ay = roundPixel(getY(false));
    // The camera offset is negative when the view has moved right or down: cameraX -200 at scale 2
    // puts the left edge of the view at 100. The left and top limits are inside the range, the
    // right and bottom ones outside.
    const double cx = -Engine::cameraX / Engine::SCALE, cy = -Engine::cameraY / Engine::SCALE;
    return ax >= cx - Engine::paddingLeft && ay >= cy - Engine::paddingTop &&
           ax < cx + Engine::screenWidth + Engine::paddingRight &&
           ay < cy + Engine::screenHeight + Engine::paddingBottom;
}

bool Actor::isInScene() const {
    if (physicsMode == 0 && !(body && body.isEnabled())) return false;
    const double ax = roundPixel(getX(false)), ay = roundPixel(getY(false));
    return ax >= 0 && ax < Engine::sceneWidth && ay >= 0 && ay < Engine::sceneHeight;
}

bool Actor::isMouseOver() const {
    const double scale = Engine::SCALE;
    double mx = isHUD ? Input::mouseX / scale : (Input::mouseX - Engine::cameraX) / scale;
    double my = isHUD ? Input::mouseY / scale : (Input::mouseY - Engine::cameraY) / scale;
    // Growth on each side when scaled about the middle: a width of 32 at scaleX 1.5 gives 16 * 0.5
    // = 8, so left moves out by 8 and the width becomes 48.
    const double gx = std::floor(cacheWidth * 0.5) * (scaleX - 1);
    const double gy = std::floor(cacheHeight * 0.5) * (scaleY - 1);
    const double left = colX - gx, top = colY - gy;
    const double width = cacheWidth + 2 * gx, height = cacheHeight + 2 * gy;
    if (rotation != 0) {
        // Into the actor's own unrotated frame, about its pivot.
        const double px = currOrigin.x + left, py = currOrigin.y + top;
        // The mouse is turned back by the angle instead of turning the box. At 90 degrees a point
        // 1 below the pivot comes out 1 to its right, and the plain rectangle test below still
        // serves.
        const double t = rotation * DEG_TO_RAD, dx = mx - px, dy = my - py;
        mx = px + std::cos(t) * dx + std::sin(t) * dy;
        my = py - std::sin(t) * dx + std::cos(t) * dy;
    }
    return mx >= left && mx < left + width && my >= top && my < top + height;
}

bool Actor::isMouseHover() const {
    return isMouseOver() && Input::mouseUp;
}
bool Actor::isMouseDown() const {
    return isMouseOver() && Input::mouseDown;
}
bool Actor::isMousePressed() const {
    // Reads the shared Input flag, so the answer is false while MouseEdgesWithheld hides the press
    // during this actor's step.
    return isMouseOver() && Input::mousePressed;
}
bool Actor::isMouseReleased() const {
    return isMouseOver() && Input::mouseReleased;
}

}  // namespace zentrel
