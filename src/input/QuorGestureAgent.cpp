/*
 * Watches the pointer events of one display object and sends touch or gesture events back to that
 * same object. In TOUCH_POINT mode mouse events are merely translated; in the other modes they
 * drive a state machine in handleTouch that goes from READY through BEGIN to MOVE or
 * TWO_FINGER_MOVE, and setReady brings it back. The states share touch0, touch1, the list of
 * earlier points and the long-press timer. A handler from getHandler can then apply the gestures
 * to the object's position, scale and rotation. The owner is held as a raw pointer, so detach has
 * to run before the owner is destroyed.
 */
#include "input/QuorGestureAgent.h"

#include <cmath>

#include "motion/Actuate.h"
#include "platform/Clock.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace zentrel {

namespace {

// Seconds, from the platform's millisecond timer; the time limits and speeds below are computed
// from these values.
double now() {
    return platform::getTimer() / 1000.0;
}

// The stage position of a pointer event, and the touch point id (0 for the mouse).
bool pointerOf(const platform::Event& e, double& x, double& y, int& id) {
    if (auto* m = dynamic_cast<const platform::MouseEvent*>(&e)) {
        x = m->stageX;
        y = m->stageY;
        id = 0;
        return true;
    }
    if (auto* t = dynamic_cast<const platform::TouchEvent*>(&e)) {
        x = t->stageX;
        y = t->stageY;
        id = t->touchPointID;
        return true;
    }
    return false;
}

double length(const platform::Point& p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// The angle is in radians, as std::atan2 returns it.
platform::Point polar(double len, double angle) {
    return {len * std::cos(angle), len * std::sin(angle)};
}

}  // namespace

const std::vector<std::string> QuorGestureAgent::touchEvents = {"touchBegin",   "touchEnd", "touchMove",
                                                                "touchOver",    "touchOut", "touchRollOver",
                                                                "touchRollOut", "touchTap"};
const std::vector<std::string> QuorGestureAgent::mouseEvents = {
    "mouseDown", "mouseUp", "mouseMove", "mouseOver", "mouseOut", "rollOver", "rollOut", "click"};
const std::vector<std::string> QuorGestureAgent::geTouchEvents = {"touchBegin", "touchEnd", "touchMove",
                                                                  "touchOut"};
// Taps are worked out from down and up, so "click" is absent; "mouseOut" is present because
// leaving the owner can end a move.
const std::vector<std::string> QuorGestureAgent::geMouseEvents = {"mouseDown", "mouseUp", "mouseMove",
                                                                  "mouseOut"};

// Entry i of mouseEvents, touchEvents and `types` must mean the same action, because the three are
// joined by index. "mouseDown" and "touchBegin" both lead to TOUCH_BEGIN this way, so a change of
// order in one list needs the same change in the others.
const std::map<std::string, std::string>& QuorGestureAgent::typeMap() {
    static const std::map<std::string, std::string> map = [] {
        const char* types[] = {QuorGestureEvent::TOUCH_BEGIN,    QuorGestureEvent::TOUCH_END,
                               QuorGestureEvent::TOUCH_MOVE,     QuorGestureEvent::TOUCH_OVER,
                               QuorGestureEvent::TOUCH_OUT,      QuorGestureEvent::TOUCH_ROLL_OVER,
                               QuorGestureEvent::TOUCH_ROLL_OUT, QuorGestureEvent::TOUCH_TAP};
        std::map<std::string, std::string> m;
        for (size_t i = 0; i < 8; ++i) {
            m[mouseEvents[i]] = types[i];
            m[touchEvents[i]] = types[i];
        }
        return m;
    }();
    return map;
}

// The tolerance is 0.8% of the stage diagonal, kept squared so that it compares directly with
// distSqr. A stage of 800 by 600 has a diagonal of 1000, which gives a tolerance of 8 and a stored
// value of 64.
void QuorGestureAgent::init() {
    initialized = true;
    if (platform::Stage* stage = platform::Stage::current()) {
        const double w = stage->stageWidth(), h = stage->stageHeight();
        const double tolerance = 0.008 * std::sqrt(w * w + h * h);
        moveToleSqr = tolerance * tolerance;
    }
}

QuorGestureAgent::QuorGestureAgent(platform::DisplayObject* owner, int mode) : mode(mode), owner(owner) {
    if (!initialized) init();
    if (owner) {
        owner->mouseEnabled = true;
        // Must be set before listen, which registers one listener for each name in it.
        listenEvents = mode == TOUCH_POINT ? mouseEvents : geMouseEvents;
        listen(*owner, ownerListeners);
    }
    // Dropping the overlay makes the next touch build one that fits the new stage size.
    if (mode == GESTURE_CAPTURE)
        if (platform::Stage* stage = platform::Stage::current())
            resizeListener =
                stage->addEventListener("resize", [this](platform::Event&) { overlay = nullptr; });
    setReady();
}

QuorGestureAgent::~QuorGestureAgent() {
    *alive = false;
    detach();
    if (resizeListener)
        if (platform::Stage* stage = platform::Stage::current())
            stage->removeEventListener("resize", resizeListener);
}

// The ids are appended in the order of listenEvents, and unlisten depends on that. The listeners
// capture `this`, so they have to be removed before the agent goes away.
void QuorGestureAgent::listen(platform::EventDispatcher& target, std::vector<platform::ListenerId>& ids) {
    for (const std::string& type : listenEvents)
        ids.push_back(target.addEventListener(type, [this](platform::Event& e) {
            if (mode == TOUCH_POINT)
                convertMouse(e);
            else
                onMouse(e);
        }));
}

// Pairs each id with the event name at the same index, so listenEvents must still be the list that
// was used for listen. Clearing the ids makes a second call do nothing.
void QuorGestureAgent::unlisten(platform::EventDispatcher& target, std::vector<platform::ListenerId>& ids) {
    for (size_t i = 0; i < ids.size() && i < listenEvents.size(); ++i)
        target.removeEventListener(listenEvents[i], ids[i]);
    ids.clear();
}

// Order matters: setReady needs the overlay to take it off the stage, and unlisten needs the
// owner, so both pointers are cleared last. With no owner, later events and sends are dropped, and
// a repeated call is harmless.
void QuorGestureAgent::detach() {
    stopTween();
    setReady();
    if (owner) unlisten(*owner, ownerListeners);
    owner = nullptr;
    overlay = nullptr;
}

void QuorGestureAgent::send(const char* type, const platform::Point& local, const platform::Point& stage,
                            QuorGestureEvent::Extra extra) {
    if (!owner) return;
    QuorGestureEvent e(type, false, false, local.x, local.y, stage.x, stage.y, 0, this, extra);
    owner->dispatchEvent(e);
}

void QuorGestureAgent::send(const char* type, const TouchPoint& at, QuorGestureEvent::Extra extra) {
    send(type, at.lpt, at.spt, extra);
}

// Down, up and click always pass; the other types pass just while the button is held, as a finger
// has no hovering state. The local position is taken relative to the owner, whichever object the
// event came from.
void QuorGestureAgent::convertMouse(platform::Event& event) {
    auto* m = dynamic_cast<platform::MouseEvent*>(&event);
    if (!m || !owner) return;
    if (event.type != "mouseDown" && event.type != "mouseUp" && event.type != "click" && !m->buttonDown)
        return;
    auto it = typeMap().find(event.type);
    if (it == typeMap().end()) return;
    const platform::Point local = owner->globalToLocal({m->stageX, m->stageY});
    QuorGestureEvent e(it->second, event.bubbles, false, local.x, local.y, m->stageX, m->stageY, 0, this);
    owner->dispatchEvent(e);
}

void QuorGestureAgent::convertTouch(platform::Event& event) {
    auto* t = dynamic_cast<platform::TouchEvent*>(&event);
    if (!t || !owner) return;
    auto it = typeMap().find(event.type);
    if (it == typeMap().end()) return;
    const platform::Point local = owner->globalToLocal({t->stageX, t->stageY});
    QuorGestureEvent e(it->second, event.bubbles, false, local.x, local.y, t->stageX, t->stageY,
                       t->touchPointID, this);
    owner->dispatchEvent(e);
}

// Moves and outs without a pressed button are dropped here. The mouse counts as the primary touch
// with id 0.
void QuorGestureAgent::onMouse(platform::Event& event) {
    auto* m = dynamic_cast<platform::MouseEvent*>(&event);
    if (!m) return;
    auto it = typeMap().find(event.type);
    if (it == typeMap().end()) return;
    if (event.type == "mouseDown" || event.type == "mouseUp" || m->buttonDown)
        handleTouch(it->second, event, true, 0);
}

void QuorGestureAgent::onTouch(platform::Event& event) {
    auto* t = dynamic_cast<platform::TouchEvent*>(&event);
    if (!t) return;
    auto it = typeMap().find(event.type);
    if (it == typeMap().end()) return;
    const int id = t->touchPointID;
    const bool primary = !touch0 || id == touch0->tid;
    if (primary || (touch1 && id == touch1->tid) || (touch0 && !touch1 && id != touch0->tid))
        handleTouch(it->second, event, primary, id);
}

// Feeds one pointer event into the state machine and returns whether it was used. The caller
// decides whether the point belongs to the first finger (touch0) or the second (touch1).
bool QuorGestureAgent::handleTouch(const std::string& type, platform::Event& event, bool isPrimary, int id) {
    double x = 0, y = 0;
    int ignored = 0;
    if (!owner || !pointerOf(event, x, y, ignored)) return false;
    const TouchPoint pt(*owner, x, y, id, now());
    const std::optional<TouchPoint>& prev = isPrimary ? touch0 : touch1;
    // A dropped move does not replace the previous point, so slow movement adds up. With a
    // tolerance of 8, a move of 5 is ignored, and a later one 9 away from the same start passes
    // with the full 9.
    if (type == QuorGestureEvent::TOUCH_MOVE && prev && prev->distSqr(pt) < moveToleSqr) return false;

    switch (state) {
        case READY: {
            if (!isPrimary || type != QuorGestureEvent::TOUCH_BEGIN) return false;
            state = BEGIN;
            touch0 = pt;
            // The timer callback may outlive the agent; it holds a weak reference and does nothing
            // once the agent's `alive` is gone. The point is captured by value because touch0 can
            // change in the meantime.
            std::weak_ptr<bool> agentAlive = alive;
            longPressTimer = motion::Actuate::timer(longPressDelay);
            longPressTimer->onComplete([this, agentAlive, pt] {
                if (agentAlive.lock()) sendLongPress(pt);
            });
            // A new touch halts an object that is still sliding from an earlier swipe.
            stopTween();
            if (mode == GESTURE_CAPTURE) {
                platform::Stage* stage = platform::Stage::current();
                // The nearly transparent sheet covers the whole stage, so the drag is still
                // followed when the pointer leaves the owner. It is created once and reused;
                // setReady takes it off the stage but keeps the object.
                if (!overlay && stage) {
                    overlay = std::make_shared<platform::Sprite>();
                    overlay->name = "overlay";
                    overlay->graphics.beginFill(0xFFFFFF, 1.0 / 255);
                    overlay->graphics.drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
                    overlay->graphics.endFill();
                }
                if (overlay && stage) {
                    stage->addChild(overlay);
                    listen(*overlay, overlayListeners);
                }
            }
            return true;
        }
        case BEGIN:
            // Reaching the end while still in BEGIN means that no move passed the tolerance and
            // the long press has not fired, which makes it a tap.
            if (isPrimary && type == QuorGestureEvent::TOUCH_END) {
                send(QuorGestureEvent::GESTURE_TAP, pt);
                setReady();
                return true;
            }
            if (isPrimary && type == QuorGestureEvent::TOUCH_MOVE) {
                // The offset is the step since touch0, not since the start of the drag. It has to
                // be sent before setMove, which overwrites touch0 with the new point.
                send(QuorGestureEvent::GESTURE_PAN, pt,
                     platform::Point{pt.sx - touch0->sx, pt.sy - touch0->sy});
                setMove(pt);
                return true;
            }
            if (!isPrimary && type == QuorGestureEvent::TOUCH_BEGIN) {
                setTwoFingerMove(pt);
                return true;
            }
            return false;
        case MOVE: {
            if (isPrimary && type == QuorGestureEvent::TOUCH_MOVE) {
                send(QuorGestureEvent::GESTURE_PAN, pt,
                     platform::Point{pt.sx - touch0->sx, pt.sy - touch0->sy});
                setMove(pt);
                return true;
            }
            // In GESTURE_CAPTURE mode the overlay lies above the owner, so an out event from the
            // owner does not end the drag there.
            const bool leaving = type == QuorGestureEvent::TOUCH_OUT && mode != GESTURE_CAPTURE &&
                                 event.target == static_cast<platform::EventDispatcher*>(owner);
            if (isPrimary && (type == QuorGestureEvent::TOUCH_END || leaving)) {
                // A pointer held still for swipeTimeout or longer after the last accepted move
                // gives no swipe; a value of 0 or less turns this limit off.
                if ((swipeTimeout <= 0 || pt.time - touch0->time < swipeTimeout) && !touchList.empty()) {
                    const TouchPoint last = touchList.front();
                    touchList.pop_front();
                    const TouchPoint* start = nullptr;
                    // The list runs from newest to oldest, so the loop stops at the first point
                    // outside the sample window and `start` is left on the oldest point inside it.
                    // If `last` was the sole entry or the next one is too old, `start` stays null
                    // and no swipe is sent.
                    for (const TouchPoint& p : touchList) {
                        if (last.time - p.time > SWIPE_SAMPLE_TIME) break;
                        start = &p;
                    }
                    if (start) {
                        // For a difference of (30, 40) covered in 0.1 seconds the distance is 50
                        // and the speed 500, before VELOCITY_RATIO is applied. The direction of
                        // travel is kept, so listeners get a velocity vector.
                        const double dx = last.sx - start->sx, dy = last.sy - start->sy;
                        const double speed =
                            std::sqrt(dx * dx + dy * dy) / (last.time - start->time) * VELOCITY_RATIO;
                        send(QuorGestureEvent::GESTURE_SWIPE, pt, polar(speed, std::atan2(dy, dx)));
                    }
                }
                setReady();
                return true;
            }
            if (!isPrimary && type == QuorGestureEvent::TOUCH_BEGIN) {
                send(QuorGestureEvent::GESTURE_BEGIN, pt);
                setTwoFingerMove(pt);
                return true;
            }
            return false;
        }
        case TWO_FINGER_MOVE: {
            // Lifting either finger ends the gesture for both; the remaining finger is ignored
            // until a new begin.
            if (type == QuorGestureEvent::TOUCH_END) {
                send(QuorGestureEvent::GESTURE_END, pt);
                setReady();
                return true;
            }
            if (type != QuorGestureEvent::TOUCH_MOVE) return false;
            const std::optional<TouchPoint>& other = isPrimary ? touch1 : touch0;
            if (!other || !prev) return false;
            // Scale and angle compare the moved finger with its own previous point, while the
            // other finger is the fixed end. They are therefore steps that listeners must
            // accumulate: a distance going from 100 to 110 sends 1.1, and from 110 to 121 sends
            // 1.1 again.
            const double before = length({prev->sx - other->sx, prev->sy - other->sy});
            const double scale = length({pt.sx - other->sx, pt.sy - other->sy}) / before;
            const double angle = std::atan2(pt.sy - other->sy, pt.sx - other->sx) -
                                 std::atan2(prev->sy - other->sy, prev->sx - other->sx);
            const platform::Point centre{(other->lpt.x + prev->lpt.x) / 2, (other->lpt.y + prev->lpt.y) / 2};
            // Computed before anything is sent, because a pinch listener may move or scale the
            // owner, and the rotation must still use the same stage point.
            const platform::Point stageCentre = owner->localToGlobal(centre);
            if (scale != 1) send(QuorGestureEvent::GESTURE_PINCH, centre, stageCentre, scale);
            if (angle != 0) send(QuorGestureEvent::GESTURE_ROTATION, centre, stageCentre, angle);
            (isPrimary ? touch0 : touch1) = pt;
            return true;
        }
        default:
            return true;
    }
}

// Returning to READY means that the remaining moves and the release of this press are ignored, so
// a long press is not followed by a tap.
void QuorGestureAgent::sendLongPress(const TouchPoint& point) {
    longPressTimer = nullptr;  // finished: nothing to cancel
    send(QuorGestureEvent::GESTURE_LONG_PRESS, point);
    setReady();
}

// The old touch0 goes to the front of the list, which keeps it ordered from newest to oldest for
// the swipe calculation. The current point itself is in touch0 and not in the list.
void QuorGestureAgent::setMove(const TouchPoint& point) {
    state = MOVE;
    if (touch0) touchList.push_front(*touch0);
    touch0 = point;
    cancelLongPress();
}

// touch0 stays as it is and becomes the reference for the second finger.
void QuorGestureAgent::setTwoFingerMove(const TouchPoint& point) {
    state = TWO_FINGER_MOVE;
    touch1 = point;
    cancelLongPress();
}

void QuorGestureAgent::cancelLongPress() {
    if (longPressTimer) motion::Actuate::stop(longPressTimer, {}, false, false);
    longPressTimer = nullptr;
}

// Ends whatever gesture is under way and forgets its points. It also runs from the constructor and
// from detach, when the overlay may be missing or already off the stage, hence the checks on both
// the overlay and its parent.
void QuorGestureAgent::setReady() {
    state = READY;
    touch0.reset();
    touch1.reset();
    touchList.clear();
    cancelLongPress();
    if (mode == GESTURE_CAPTURE && overlay) {
        unlisten(*overlay, overlayListeners);
        if (auto* parent = overlay->parent()) parent->removeChild(overlay.get());
    }
}

void QuorGestureAgent::startTween(platform::DisplayObject& target, double duration, double x, double y) {
    tweener = motion::Actuate::tween(motion::TweenTarget(&target), duration,
                                     motion::Actuate::properties({{"x", x}, {"y", y}}), false);
}

void QuorGestureAgent::stopTween() {
    if (tweener) motion::Actuate::stop(tweener, {}, false, false);
    tweener = nullptr;
}

// Converts a distance on the stage into one in the parent's coordinates, by moving the target's
// position there and back. Under a parent scaled by 2, a stage offset of 10 becomes 5. Without a
// parent the offset is returned unchanged.
platform::Point QuorGestureAgent::localOffset(const platform::DisplayObject& target,
                                              const platform::Point& offset) {
    const platform::DisplayObjectContainer* parent = target.parent();
    platform::Point p{target.x, target.y};
    if (parent) p = parent->localToGlobal(p);
    p = {p.x + offset.x, p.y + offset.y};
    if (parent) p = parent->globalToLocal(p);
    return {p.x - target.x, p.y - target.y};
}

// The returned listener uses `this`, so it must not be called after the agent is destroyed. Events
// of other classes are ignored.
platform::Listener QuorGestureAgent::getHandler(int flags) {
    return [this, flags](platform::Event& e) {
        if (auto* g = dynamic_cast<QuorGestureEvent*>(&e)) handleEvent(flags, *g);
    };
}

void QuorGestureAgent::handleEvent(int flags, const QuorGestureEvent& event) {
    // An event sent to another object, such as a child of the owner, must not move the owner.
    if (!owner || event.target != static_cast<platform::EventDispatcher*>(owner)) return;
    platform::DisplayObject& o = *owner;
    const platform::DisplayObjectContainer* parent = o.parent();
    auto toParent = [&](platform::Point p) { return parent ? parent->globalToLocal(p) : p; };
    const platform::Point onStage = parent ? parent->localToGlobal({o.x, o.y}) : platform::Point{o.x, o.y};
    // The vector from the gesture's stage point to the owner's origin, which pinch and rotation
    // scale or turn.
    const double dx = onStage.x - event.stageX, dy = onStage.y - event.stageY;
    if (event.type == QuorGestureEvent::GESTURE_PAN) {
        if (!event.point()) return;
        const platform::Point d = localOffset(o, *event.point());
        if (flags & PAN_X) o.x += d.x;
        if (flags & PAN_Y) o.y += d.y;
    } else if (event.type == QuorGestureEvent::GESTURE_SWIPE) {
        if (!event.point()) return;
        // Velocity times duration gives the distance, so the slide covers what the swipe speed
        // would cover in SWIPE_SCROLL_TIME.
        const platform::Point d =
            localOffset(o, {event.point()->x * SWIPE_SCROLL_TIME, event.point()->y * SWIPE_SCROLL_TIME});
        startTween(o, SWIPE_SCROLL_TIME, o.x + d.x, o.y + d.y);
    } else if (event.type == QuorGestureEvent::GESTURE_PINCH) {
        const double s = event.number();
        // Moving the origin along with the scale keeps the point between the fingers in place.
        // With the origin at (100, 100), the centre at (140, 130) and s = 2, the vector (-40, -30)
        // becomes (-80, -60) and the origin goes to (60, 70).
        const platform::Point moved = polar(std::sqrt(dx * dx + dy * dy) * s, std::atan2(dy, dx));
        o.scaleX *= s;
        o.scaleY *= s;
        const platform::Point p = toParent({event.stageX + moved.x, event.stageY + moved.y});
        o.x = p.x;
        o.y = p.y;
    } else if (event.type == QuorGestureEvent::GESTURE_ROTATION) {
        const double a = event.number();
        // The origin circles the gesture's centre at the same distance: a vector of (50, 0) turned
        // by a quarter becomes (0, 50). Without this the object would spin about its own origin
        // and slip away from the fingers.
        const platform::Point moved = polar(std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx) + a);
        o.rotation += a * R2D;
        const platform::Point p = toParent({event.stageX + moved.x, event.stageY + moved.y});
        o.x = p.x;
        o.y = p.y;
    }
}

}  // namespace zentrel
