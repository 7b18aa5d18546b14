/*
 * Turns pointer events on the stage into a knob position, a distance and a direction. addJoystick
 * creates a joystick, lets start() register its handlers and enters it in the table, where the
 * static calls find it by id. onBegin claims one pointer, onMove hands that pointer to follow(),
 * and onEnd lets it go and puts the knob back at rest. Callers' positions are multiplied by
 * Engine::SCALE; pointer positions are divided by the screen scale and include the view offset,
 * which center does not.
 */
#include "core/Joystick.h"

#include <cmath>

#include "core/Engine.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace zentrel {

namespace {
constexpr double kPi = 3.141592653589793;

void removeFromRoot(const std::shared_ptr<platform::Bitmap>& image) {
    if (image && image->parent()) image->parent()->removeChild(image.get());
}
}  // namespace

// Gives null both for an unknown id and when there is no table, so the static calls need just one
// check.
Joystick* Joystick::find(int id) {
    if (!joystickMap) return nullptr;
    auto it = joystickMap->find(id);
    return it == joystickMap->end() ? nullptr : it->second.get();
}

// Places the image by its top left corner so that its middle lies on the point: 100 pixels wide at
// x = 200 gives 150. An image without bitmap data counts as size 0 and sits on the point itself.
void Joystick::centre(platform::Bitmap* image, const platform::Point& at) {
    if (!image) return;
    const double w = image->bitmapData ? image->bitmapData->width() : 0;
    const double h = image->bitmapData ? image->bitmapData->height() : 0;
    image->x = at.x - w / 2;
    image->y = at.y - h / 2;
}

void Joystick::setVisible(bool visible) {
    if (outerImage) outerImage->visible = visible;
    if (innerImage) innerImage->visible = visible;
}

void Joystick::addJoystick(int id, double x, double y, int type, double regionX, double regionY,
                           double regionWidth, double regionHeight, bool hide) {
    // An id in use is replaced. Its old images must leave the root first, or they would stay on
    // screen with no table entry to reach them.
    if (joystickMap && find(id)) removeJoystick(id);
    auto j = std::make_shared<Joystick>();
    // Comes before the table is used, because the first start creates it and reads the view
    // offsets needed below.
    j->start();
    j->joystickType = type;
    j->id = id;
    j->joystickTouchID = -1;
    j->center = {x * Engine::SCALE, y * Engine::SCALE};
    if (!joystickMap) return;  // stopped: there is no table to hold it
    (*joystickMap)[id] = j;
    // The ring goes first: the knob's radius is worked out from the ring's.
    setJoystickImage(id, true, "outer-joystick");
    setJoystickImage(id, false, "inner-joystick");
    if (type == showWherePressed)
        j->joystickBounds = {regionX * Engine::SCALE + viewOffsetX, regionY * Engine::SCALE + viewOffsetY,
                             regionWidth * Engine::SCALE, regionHeight * Engine::SCALE};
    if (hide) {
        // Hiding waits until both images exist, as setVisible skips those that are missing.
        j->hideWhenReleased = true;
        j->setVisible(false);
    }
}

void Joystick::removeJoystick(int id) {
    Joystick* j = find(id);
    if (!j) return;
    removeFromRoot(j->outerImage);
    removeFromRoot(j->innerImage);
    joystickMap->erase(id);  // its stage listeners stay: they hold the joystick
}

double Joystick::getJoystickDisDir(int id, bool distance) {
    Joystick* j = find(id);
    return !j ? 0 : distance ? j->joystickDistance : j->joystickDirection;
}

void Joystick::setJoystickCenter(int id, double x, double y) {
    Joystick* j = find(id);
    if (!j) return;
    j->center = {x * Engine::SCALE, y * Engine::SCALE};
    centre(j->outerImage.get(), j->center);
    // Both images move at once, so a knob being dragged jumps to the middle until the next move
    // event.
    centre(j->innerImage.get(), j->center);
}

double Joystick::getJoystickCenter(int id, bool horizontal) {
    Joystick* j = find(id);
    return !j ? 0 : (horizontal ? j->center.x : j->center.y) / Engine::SCALE;
}

void Joystick::setJoystickRadius(int id, bool outer, double radius) {
    Joystick* j = find(id);
    if (!j) return;
    const double r = radius * Engine::SCALE;
    if (outer && j->outerRadius != r)
        j->outerRadius = r;
    else if (j->innerRadius != r)
        j->innerRadius = r;
}

double Joystick::getJoystickRadius(int id, bool inner) {
    Joystick* j = find(id);
    return !j ? 0 : (inner ? j->innerRadius : j->outerRadius) / Engine::SCALE;
}

void Joystick::alwaysHideRJ(int id) {
    if (Joystick* j = find(id)) {
        j->hideWhenReleased = true;
        j->setVisible(false);
    }
}

void Joystick::setDefaultDirection(int id, double direction) {
    // The current direction is set too, so a reading before the first press already gives the
    // default.
    if (Joystick* j = find(id)) j->joystickDefaultDirection = j->joystickDirection = direction;
}

bool Joystick::isJoystickPressed(int id) {
    Joystick* j = find(id);
    return j && j->isPressed;
}

void Joystick::setTouchRegionForRJ(int id, double x, double y, double width, double height) {
    Joystick* j = find(id);
    if (!j || j->joystickType != showWherePressed) return;
    // The region is stored in the terms onBegin compares against: scaled, with the view offset
    // added. Joysticks of fixed centre ignore the call.
    j->joystickBounds = {x * Engine::SCALE + viewOffsetX, y * Engine::SCALE + viewOffsetY,
                         width * Engine::SCALE, height * Engine::SCALE};
}

double Joystick::getTouchRegionPropertyForRJ(int id, int property) {
    Joystick* j = find(id);
    if (!j || j->joystickType != showWherePressed) return 0;
    switch (property) {
        case 1:
            return j->joystickBounds.x - viewOffsetX;
        case 2:
            return j->joystickBounds.y - viewOffsetY;
        case 3:
            return j->joystickBounds.width / Engine::SCALE;
        default:
            return j->joystickBounds.height / Engine::SCALE;
    }
}

void Joystick::setJoystickImage(int id, bool outer, const std::string& name) {
    Joystick* j = find(id);
    if (!j) return;
    const double s = Engine::SCALE;
    // Scales are matched exactly, and any other than 1, 1.5 or 2 takes the @4x image.
    const char* suffix = s == 1 ? ".png" : s == 1.5 ? "@1.5x.png" : s == 2 ? "@2x.png" : "@4x.png";
    auto image =
        std::make_shared<platform::Bitmap>(platform::Assets::getBitmapData("assets/data/" + name + suffix));
    std::shared_ptr<platform::Bitmap>& slot = outer ? j->outerImage : j->innerImage;
    // The old image must be detached while the slot still holds it; afterwards nothing here could
    // reach it.
    removeFromRoot(slot);
    slot = image;
    centre(image.get(), j->center);
    if (Engine::engine && Engine::engine->root) Engine::engine->root->addChild(image);
    // Radii follow from the bitmap widths. A ring 100 wide gives an outer radius of 50, and a knob
    // 40 wide then gives an inner radius of 50 - 20 = 30. follow() uses the difference, 20, as the
    // knob's reach.
    const double width = image->bitmapData ? image->bitmapData->width() : 0;
    if (outer)
        j->outerRadius = width / 2;
    else
        j->innerRadius = j->outerRadius - width / 2;
}

void Joystick::setJoystickAlpha(int id, bool outer, double alpha, bool released) {
    Joystick* j = find(id);
    if (!j) return;
    // The released alpha shows at once; the pressed one is stored until the next onBegin applies
    // it.
    if (released) {
        (outer ? j->outerAlphaWhenReleased : j->innerAlphaWhenReleased) = alpha;
        if (auto& image = outer ? j->outerImage : j->innerImage) image->alpha = alpha;
    } else {
        (outer ? j->outerAlphaWhenPressed : j->innerAlphaWhenPressed) = alpha;
    }
}

void Joystick::start() {
    if (!initialized) {
        initialized = true;
        joystickMap.emplace();
        viewOffsetX = Engine::screenOffsetX;
        viewOffsetY = Engine::screenOffsetY;
    }
    platform::Stage* stage = Engine::stage;
    if (!stage) return;
    // The listeners keep the joystick alive: they outlive its table entry until stop().
    auto self = std::static_pointer_cast<Joystick>(shared_from_this());
    // Keeps each listener's id with its type, since stop() needs both to remove it.
    auto add = [&](const char* type, auto handler) {
        links.push_back({type, stage->addEventListener(type, handler)});
    };
    if (platform::Stage::supportsTouchEvents()) {
        auto touch = [self](void (Joystick::*f)(double, double, int)) {
            return [self, f](platform::Event& e) {
                auto& t = static_cast<platform::TouchEvent&>(e);
                ((*self).*f)(t.stageX, t.stageY, t.touchPointID);
            };
        };
        add(platform::TouchEvent::TOUCH_BEGIN, touch(&Joystick::onBegin));
        add(platform::TouchEvent::TOUCH_MOVE, touch(&Joystick::onMove));
        add(platform::TouchEvent::TOUCH_END, touch(&Joystick::onEnd));
    } else {
        // The mouse has no touch id, so its handlers pass 0, which differs from the -1 that means
        // no pointer is held.
        auto mouse = [self](void (Joystick::*f)(double, double, int)) {
            return [self, f](platform::Event& e) {
                auto& m = static_cast<platform::MouseEvent&>(e);
                ((*self).*f)(m.stageX, m.stageY, 0);
            };
        };
        add(platform::MouseEvent::MOUSE_DOWN, mouse(&Joystick::onBegin));
        add(platform::MouseEvent::MOUSE_MOVE, mouse(&Joystick::onMove));
        add(platform::MouseEvent::MOUSE_UP, mouse(&Joystick::onEnd));
    }
}

// Dropping the table affects all joysticks: the static calls then find none.
void Joystick::stop() {
    if (Engine::stage)
        for (const Link& l : links) Engine::stage->removeEventListener(l.type, l.id);
    links.clear();
    joystickMap.reset();
}

// The angle is taken from the press to the centre, so 180 is added to turn it round. A press 30
// right of and 40 below the centre has dx = -30, dy = -40 and d = 50. With a reach of 20 the knob
// stops 12 right and 16 below, the distance is 1 and the direction about 53 degrees.
void Joystick::follow(double px, double py) {
    const double dx = viewOffsetX + center.x - px, dy = viewOffsetY + center.y - py;
    double d = std::sqrt(dx * dx + dy * dy);
    const double a = std::atan2(dy, dx);
    const double m = outerRadius - innerRadius;
    if (d > m) {
        centre(innerImage.get(), {center.x - std::cos(a) * m, center.y - std::sin(a) * m});
        d = m;
    } else {
        centre(innerImage.get(), {px - viewOffsetX, py - viewOffsetY});
    }
    // d is at most m by now, which keeps the result from exceeding 1. A reach of zero or less
    // reports 0 instead of dividing.
    joystickDistance = m > 0 ? d / m : 0;
    joystickDirection = a * 180 / kPi + 180;
}

void Joystick::onBegin(double x, double y, int touchID) {
    // While one pointer is held, further presses are ignored, so a second finger cannot take over
    // the knob.
    if (joystickTouchID != -1) return;
    if (outerImage) outerImage->alpha = outerAlphaWhenPressed;
    if (innerImage) innerImage->alpha = innerAlphaWhenPressed;
    isPressed = true;
    const double px = x / Engine::screenScaleX, py = y / Engine::screenScaleY;
    if (joystickType == fixedCenter) {
        const double dx = viewOffsetX + center.x - px, dy = viewOffsetY + center.y - py;
        // A press outside the ring does not claim the pointer, so its later moves are ignored.
        if (std::sqrt(dx * dx + dy * dy) > outerRadius) return;
        follow(px, py);
        joystickTouchID = touchID;
    } else if (joystickType == showWherePressed) {
        const platform::Rectangle& b = joystickBounds;
        if (px < b.x || px > b.x + b.width || py < b.y || py > b.y + b.height) return;
        // The joystick moves to the press, so the knob starts centred and the distance stays as it
        // was until the pointer moves.
        center = {px - viewOffsetX, py - viewOffsetY};
        centre(outerImage.get(), center);
        centre(innerImage.get(), center);
        if (hideWhenReleased) setVisible(true);
        joystickTouchID = touchID;
    }
}

void Joystick::onMove(double x, double y, int touchID) {
    // Also drops mouse moves with no press held: their id is 0 while joystickTouchID is -1.
    if (touchID != joystickTouchID) return;
    follow(x / Engine::screenScaleX, y / Engine::screenScaleY);
}

void Joystick::onEnd(double, double, int touchID) {
    if (touchID != joystickTouchID) return;
    joystickTouchID = -1;
    isPressed = false;
    if (outerImage) outerImage->alpha = outerAlphaWhenReleased;
    if (innerImage) innerImage->alpha = innerAlphaWhenReleased;
    // Reads the centre back from the ring's corner: with x = 150 and a radius of 50 it is 200, the
    // point centre() placed it on.
    if (outerImage) center = {outerImage->x + outerRadius, outerImage->y + outerRadius};
    centre(innerImage.get(), center);
    if (hideWhenReleased) setVisible(false);
    // At rest the distance is 0 and the direction is the default, not the last one dragged.
    joystickDistance = 0;
    joystickDirection = joystickDefaultDirection;
}

}  // namespace zentrel
