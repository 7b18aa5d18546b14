#pragma once
// Watches the pointer events of one display object (its owner) and dispatches gesture events on
// it: taps, long presses, pans, swipes, two-finger pinches and rotations; or, in TOUCH_POINT
// mode, each pointer event renamed. A state machine over pointer samples; the long press is a
// tween timer. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/QuorGestureEvent.h"
#include "input/TouchPoint.h"
#include "platform/EventDispatcher.h"

namespace platform {
class DisplayObject;
class Sprite;
}  // namespace platform

namespace zentrel {

namespace motion {
class IGenericActuator;
}

class QuorGestureAgent {
public:
    static constexpr int TOUCH_POINT = 1, GESTURE = 2, GESTURE_CAPTURE = 3;
    static constexpr int PAN_X = 1, PAN_Y = 2, PAN_XY = 3;
    static constexpr int READY = 0, BEGIN = 1, TWO_FINGER_MOVE = 2, MOVE = 4;
    static constexpr double R2D = 57.29577951308232;
    static constexpr double SWIPE_SCROLL_TIME = 2.0;
    static constexpr double SWIPE_SAMPLE_TIME = 0.2;
    static constexpr double VELOCITY_RATIO = 0.25;
    static inline bool initialized = false;
    // Squared stage distance a move must exceed; set from the stage size by the first agent.
    static inline double moveToleSqr = 1.0;
    static const std::vector<std::string> touchEvents, mouseEvents, geTouchEvents, geMouseEvents;
    static const std::map<std::string, std::string>& typeMap();

    // The owner must outlive the agent or be released with detach().
    explicit QuorGestureAgent(platform::DisplayObject* owner, int mode = GESTURE);
    ~QuorGestureAgent();
    QuorGestureAgent(const QuorGestureAgent&) = delete;
    QuorGestureAgent& operator=(const QuorGestureAgent&) = delete;

    // The one-time set-up the first agent does: the move tolerance from the stage size.
    static void init();
    // A stage displacement as the same displacement in the coordinates of the target's parent.
    static platform::Point localOffset(const platform::DisplayObject& target, const platform::Point& offset);

    // Stops watching the owner.
    void detach();
    // A listener that moves, scales and turns the owner from its gesture events.
    platform::Listener getHandler(int flags = PAN_XY);
    void handleEvent(int flags, const QuorGestureEvent& event);
    void startTween(platform::DisplayObject& target, double duration, double x, double y);
    void stopTween();

    void convertMouse(platform::Event& event);
    void convertTouch(platform::Event& event);
    void onMouse(platform::Event& event);
    void onTouch(platform::Event& event);
    // Feeds one pointer event of the gesture type (TOUCH_BEGIN, ...) to the state machine;
    // returns whether it was used.
    bool handleTouch(const std::string& type, platform::Event& event, bool isPrimary, int id);
    void sendLongPress(const TouchPoint& point);
    void setReady();
    void setMove(const TouchPoint& point);
    void setTwoFingerMove(const TouchPoint& point);
    void cancelLongPress();

    int mode;
    double longPressDelay = 1.0;
    double swipeTimeout = 0.1;
    platform::DisplayObject* owner;
    std::optional<TouchPoint> touch0, touch1;
    std::deque<TouchPoint> touchList;  // earlier samples of the first finger, newest first
    std::vector<std::string> listenEvents;
    std::shared_ptr<motion::IGenericActuator> longPressTimer;
    std::shared_ptr<motion::IGenericActuator> tweener;
    std::shared_ptr<platform::Sprite> overlay;
    int state = READY;

private:
    void send(const char* type, const TouchPoint& at, QuorGestureEvent::Extra extra = {});
    void send(const char* type, const platform::Point& local, const platform::Point& stage,
              QuorGestureEvent::Extra extra);
    void listen(platform::EventDispatcher& target, std::vector<platform::ListenerId>& ids);
    void unlisten(platform::EventDispatcher& target, std::vector<platform::ListenerId>& ids);

    std::vector<platform::ListenerId> ownerListeners, overlayListeners;
    platform::ListenerId resizeListener = 0;
    // Whether the agent still exists when a timer completes.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zentrel
