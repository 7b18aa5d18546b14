#pragma once
// The steering the monster's actors share: from the offset to a target (the script's
// `_DistanceX` and `_DistanceY`) to the actor's velocity, through the script's own attribute
// fields, so that watchers of those fields see every change.

#include <cmath>
#include <string>
#include <utility>

#include "actors/Actor.h"
#include "models/Behavior.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace scripts {

class Steering {
public:
    // The stored degrees-per-radian factor the game's angles are made with.
    static constexpr double DEGREES = 57.29577951308402;

    // Writes an attribute field and tells its watchers.
    template <class S, class T>
    static void write(S& script, const char* name, T& field, T value) {
        field = value;
        script.propertyChanged(name, platform::Value(value));
    }

    // Sets the target offset and derives `_Distance` and `_Direction` (degrees) from it.
    template <class S>
    static void aim(S& s, double dx, double dy) {
        write(s, "_DistanceX", s._DistanceX, dx);
        write(s, "_DistanceY", s._DistanceY, dy);
        write(s, "_Distance", s._Distance, std::sqrt(dx * dx + dy * dy));
        write(s, "_Direction", s._Direction, std::atan2(dy, dx) * DEGREES);
    }

    // Beyond the margin (strictly) the actor heads for the target at `_Speed`, or with easing
    // at a speed growing with the distance past the margin; at or inside it, it stops.
    template <class S>
    static void steer(S& s) {
        if (!s.actor) return;
        if (s._Distance > s._Margin) {
            double speed = s._Speed;
            if (s._Easing) {
                // The diagonal is the screen's, fixed at init; a zero screen leaves the floor speed.
                const double share =
                    s._ScreenDiagonal > 0 ? (s._Distance - s._Margin) / s._ScreenDiagonal : 0;
                speed = s._Speed * share + s._MinimumEasingSpeed;
            }
            s.actor->setVelocity(s._Direction, speed);
        } else {
            s.actor->setVelocity(0, 0);
        }
    }

    // The monster's point the boulder followers chase: "x rock" and "y rock", one that holds
    // no number counting as 0.
    template <class S>
    static std::pair<double, double> rockPoint() {
        return {S::numberOf(S::getGameAttribute("x rock")).value_or(0),
                S::numberOf(S::getGameAttribute("y rock")).value_or(0)};
    }

    // Puts the actor's top-left corner 16 pixels left of and `above` pixels above the point;
    // with `halt` its speed is reset too.
    static void pin(zentrel::Actor& a, double x, double y, double above, bool halt) {
        a.setX(x - 16, halt, halt);
        a.setY(y - above, halt, halt);
    }

    // One step of chasing the monster's point (x, y): aimed at it on the screen, steered, and
    // stopped while the pointer rests on the actor's centre.
    template <class S>
    static void chase(S& s, double x, double y) {
        const double cx = s.actor->getXCenter(), cy = s.actor->getYCenter();
        aim(s, S::getScreenX() + x - cx, S::getScreenY() + y - cy);
        steer(s);
        // The body rests under the pointer even when the leader is elsewhere.
        if (std::abs(cy - S::getMouseY()) < 2 && std::abs(cx - S::getMouseX()) < 2)
            s.actor->setVelocity(0, 0);
    }

    // The steering numbers the data gave: one that is not a number (a text where a number
    // belongs) becomes the class's default, with a log line naming the actor, so the actor
    // never gets a velocity that is not a number.
    template <class S>
    static void checkNumbers(S& s) {
        const S defaults(nullptr);
        fallBack(s, "Speed", s._Speed, defaults._Speed);
        fallBack(s, "Margin", s._Margin, defaults._Margin);
        fallBack(s, "Minimum Easing Speed", s._MinimumEasingSpeed, defaults._MinimumEasingSpeed);
    }

    // The start the followers share: their numbers checked, the screen measured, and `step`
    // run every step on their actor while the behaviour is enabled.
    template <class S, class F>
    static void start(S& s, F step) {
        checkNumbers(s);
        measureScreen(s);
        s.addWhenUpdatedListener(nullptr, s.guarded([step](double, auto&) { step(); }));
    }

    // The screen's diagonal in pixels, into `_ScreenDiagonal`.
    template <class S>
    static void measureScreen(S& s) {
        const double w = S::getScreenWidth(), h = S::getScreenHeight();
        write(s, "_ScreenDiagonal", s._ScreenDiagonal, std::sqrt(w * w + h * h));
    }

private:
    template <class S>
    static void fallBack(S& s, const char* display, double& field, double fallback) {
        if (std::isfinite(field)) return;
        const std::string owner = s.actor ? "Actor " + std::to_string(s.actor->getID()) + " of type " +
                                                std::to_string(s.actor->typeID)
                                          : std::string("A script without actor");
        const std::string behavior = s.wrapper ? s.wrapper->name : s.className();
        platform::trace(owner + ": \"" + behavior + "\" has no number for \"" + display + "\"; using " +
                        platform::Value(fallback).toString());
        field = fallback;
    }
};

}  // namespace scripts
