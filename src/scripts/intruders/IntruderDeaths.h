#pragma once
// What the intruders' scripts share about a death: the game attributes they count with, the
// messages to the monster's bodies and the soldiers nearby, the crush sound and the blood decal.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "platform/Point.h"
#include "platform/Value.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/Floor.h"

namespace zentrel {
class Behavior;
class Collision;
}  // namespace zentrel

namespace scripts {

class IntruderDeaths {
public:
    IntruderDeaths() = delete;

    // The game attribute as a number; a missing or non-numeric value (NaN too) counts as 0.
    static double number(const std::string& key);
    // True when the game attribute holds an Int or a Float equal to the value.
    static bool holds(const std::string& key, double value);
    // True when the game attribute is present with a non-zero integer value (a Bool true is 1).
    static bool flag(const std::string& key);

    // Adds one to an integer counter; a missing or non-numeric value counts as 0.
    static void countUp(const std::string& key);
    // "deaths" less one, written as a floating-point number, once for each actor: a second call
    // for one actor changes nothing. A missing value counts as 0 and is logged against the actor:
    // the level flow sets it when the level starts.
    static void oneDeathLess(zentrel::Actor* actor);
    // "fast deaths" + 1, reset to 0 after a second by a task bound to the actor.
    static void fastDeath(zentrel::Actor* actor);
    // "death spot x", the actor's centre x, where a soldier walks to look; and the body it died in
    // as its shape makes it ("dead body left", "top", "right" and "bottom"), by which every fright
    // and draw judges the death, whatever kind died.
    static void markDeathSpot(zentrel::Actor* actor);
    // The body of whoever died last, where it died; none before a death in this run.
    static std::optional<Floor::Box> deadBody();

    // The start of a fall: when the actor falls faster than 1 in this step and still does 100 ms
    // later, `fell` runs then. Called in every step, so several checks may be pending.
    static void checkFallLater(zentrel::Actor* actor, std::function<void()> fell);
    // Rock a man's own motion stops him at, ahead of the physics: moving the run step's pixels a
    // step or more, with rock within this step's run at his body's height he runs only up to its
    // face, where the physics then stops him as a wall does; at any speed, an arch whose underside
    // is level with his head stops him at its face, which no collision reports, so the side of
    // that arch is answered (-1 left, 1 right; 0 for none) for his mind to take as a wall's.
    // Called in every step, after his mind has set his speed.
    static int stopRunAtRock(zentrel::Actor* actor);
    // Whether the cell of the scene point (x, y) holds a tile of the layer "tile": rock.
    static bool groundAt(double x, double y);
    // Where the straight way from (x0, y0) to (x1, y1) meets the rock: its last point in the open,
    // looked at a pixel apart (the start itself when that lies in the rock); none when the whole
    // way is open. The ground's outlines are hollow, and what crosses one faster than its own size
    // in a step is not stopped by it: this is how a shot or a look is.
    static std::optional<platform::Point> rockOnTheWay(double x0, double y0, double x1, double y1);
    // True when the monster is inside a boulder that stands on the man's floor (`Floor::holds`),
    // its centre within `reach` of his across beyond "rock x plus", the extents of the boulder
    // that holds it (a missing value counts as 0).
    static bool boulderOnHisFloor(const zentrel::Actor* man, const Across& reach);
    // True when the collision is a landing on the ground or on a boulder, which bears a man as the
    // ground does: the actor's bottom on its top.
    static bool landedOn(const zentrel::Collision& c);
    // The thud of a fall that ends on the ground: the screen shakes and, when "sound on" is set,
    // the crush plays on channel 5 at volume 0.55.
    static void fallLanding();

    // Plays the sound when "sound on" is set.
    static void sound(int soundID);
    // The crunch on channel 3 at volume 0.7, when "sound on" is set.
    static void crushSound();

    // True when the other actor of the collision is of the actor group: its type or its group
    // is that group (no group and no other actor count as the same).
    static bool byGroup(const zentrel::Collision& c, int groupID);
    // Measures the devour script's "distance x" and "distance y": how far its actor's centre is
    // from the monster's point.
    template <class DevourScript>
    static void measure(DevourScript& s) {
        s._distancex = std::abs(number("x rock") - s.actor->getXCenter());
        s.propertyChanged("_distancex", s._distancex);
        s._distancey = std::abs(number("y rock") - s.actor->getYCenter());
        s.propertyChanged("_distancey", s._distancey);
    }
    // True when the monster is within reach, widened by the extents of the boulder that holds it.
    static bool withinReach(double distanceX, double distanceY, const Reach& reach);
    // The devour effect on the victim, its centre on the victim's.
    static void devourBurst(zentrel::Actor* victim);
    // Opens the maw of every live body of the monster.
    static void openMaw();
    // Alerts every live soldier whose centre lies within the soldiers' alert reach of (xC, yC).
    static void alertSoldiers(double xC, double yC);
    // Stops the actor where it is: gravity off, no velocity.
    static void stopDead(zentrel::Actor* actor);
    // The end of a devour: at rest, the animation "gone", the death spot and one death less.
    static void gone(zentrel::Actor* actor);
    // Names the actor in log lines: "Soldier actor 7 (type 125)".
    static std::string who(const std::string& kind, const zentrel::Actor* actor);
    // A number attribute the level data gives (its field, its display name) and its documented
    // default.
    struct Number {
        double* field;
        const char* fieldName;
        const char* name;
        double fallback;
    };
    // Every number the level data made no number of takes its default, with a log line naming
    // `who`.
    static void numbersOrDefaults(zentrel::Script& script, const std::string& who,
                                  std::initializer_list<Number> numbers);
    // The numbers both patrols (the archaeologist's and the soldier's) take from the level data,
    // with their documented defaults.
    template <class Patrol>
    static void patrolNumbersOrDefaults(Patrol& p, const std::string& who) {
        numbersOrDefaults(p, who,
                          {{&p._Speed, "_Speed", "Speed", 10},
                           {&p._DistanceLeft, "_DistanceLeft", "Distance Left", 100},
                           {&p._DistanceRight, "_DistanceRight", "Distance Right", 100},
                           {&p._InitialDirection, "_InitialDirection", "Initial Direction", 0},
                           {&p._runspeed, "_runspeed", "run speed", 0}});
    }
    // True when the behaviour's level data gives the attribute of that display name.
    static bool given(const zentrel::Behavior* behavior, const std::string& fullName);

    // Whether an intruder is still alive: in play, and no death of his has begun (a devour, a
    // crush, a fall), though the level's count of the dead may not show it yet (a devoured man
    // counts 400 ms after the burst).
    static bool alive(zentrel::Actor* intruder);
    // How many intruders besides `self` are still alive.
    static int othersAlive(const zentrel::Actor* self);

    // Stamps the blood actor's picture on the layer "tile" below the actor's top-left corner;
    // answers the blood actor made for it (already recycled).
    static zentrel::Actor* bloodDecal(zentrel::Actor* actor);
};

}  // namespace scripts
