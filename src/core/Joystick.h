#pragma once
// An on-screen analogue stick: a ring and a knob on the engine's root sprite, pressed by touch
// (or the mouse where there is no touch) and dragged; it reports a distance 0..1 and a direction
// in degrees (90 down, 180 left, 270 up, 360 or 0 right). Joysticks are kept by id in one table
// and driven through the static operations; nothing in the engine reads them.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/EventDispatcher.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"

namespace zentrel {

class Joystick : public platform::Sprite {
public:
    static constexpr int fixedCenter = 0;
    static constexpr int showWherePressed = 1;
    // Null before the first start and after stop.
    static inline std::optional<std::map<int, std::shared_ptr<Joystick>>> joystickMap;
    static inline int viewOffsetX = 0, viewOffsetY = 0;
    static inline bool initialized = false;

    static void addJoystick(int id, double x, double y, int type = 0, double regionX = 0, double regionY = 0,
                            double regionWidth = 0, double regionHeight = 0, bool hide = false);
    static void removeJoystick(int id);
    static double getJoystickDisDir(int id, bool distance = true);
    static void setJoystickCenter(int id, double x, double y);
    static double getJoystickCenter(int id, bool horizontal = true);
    static void setJoystickRadius(int id, bool outer, double radius);
    static double getJoystickRadius(int id, bool inner = true);
    static void alwaysHideRJ(int id);
    static void setDefaultDirection(int id, double direction);
    static bool isJoystickPressed(int id);
    static void setTouchRegionForRJ(int id, double x = 0, double y = 0, double width = 0, double height = 0);
    static double getTouchRegionPropertyForRJ(int id, int property);
    // Loads "assets/data/" + name + the suffix of the asset scale and shows it as the ring
    // (outer) or the knob.
    static void setJoystickImage(int id, bool outer, const std::string& name);
    static void setJoystickAlpha(int id, bool outer = true, double alpha = 1, bool released = true);

    // Registers (removes) the stage's pointer handlers; the first start makes the table.
    void start();
    void stop();
    void onBegin(double x, double y, int touchID);
    void onMove(double x, double y, int touchID);
    void onEnd(double x, double y, int touchID);

    platform::Point center;
    double outerRadius = 0;
    double innerRadius = 0;
    platform::Rectangle joystickBounds;
    int joystickTouchID = -1;
    int id = 0;
    double joystickDistance = 0;
    double joystickDirection = 0;
    double joystickDefaultDirection = 0;
    int joystickType = fixedCenter;
    bool hideWhenReleased = false;
    std::shared_ptr<platform::Bitmap> outerImage, innerImage;
    double outerAlphaWhenReleased = 1, outerAlphaWhenPressed = 1;
    double innerAlphaWhenReleased = 1, innerAlphaWhenPressed = 1;
    bool isPressed = false;

private:
    static Joystick* find(int id);
    static void centre(platform::Bitmap* image, const platform::Point& at);
    // The knob from the press (px, py) in screen pixels; sets distance and direction.
    void follow(double px, double py);
    void setVisible(bool visible);

    struct Link {
        std::string type;
        platform::ListenerId id;
    };
    std::vector<Link> links;
};

}  // namespace zentrel
