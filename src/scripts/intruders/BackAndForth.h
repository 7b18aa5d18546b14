#pragma once
// What the archaeologist's and the soldier's minds share: the level data of their patrol, its
// bounds, the walk and the scared run, the listeners that run a mind's step before the look-ahead
// at his run, and the crush at the end of a fall. `Shape` is the generated shape of one of the two
// behaviours; they share these attribute fields.

#include <string>

#include "scripts/intruders/Footing.h"
#include "scripts/intruders/Stillness.h"

namespace zentrel {
class Collision;
}

namespace scripts {

template <class Shape>
class BackAndForth : public Shape {
public:
    using Shape::Shape;

protected:
    // The animations of a side come in pairs, "scared left" and "scared right" and the like.
    static std::string toward(int side) { return side > 0 ? "right" : "left"; }

    // The numbers of his patrol and his "facing" from the level data: a number that is none takes
    // its default, and a "facing" left out or other than left, right or `fallback` is `fallback`,
    // each with a log line naming him ("Soldier actor 7 ...": `kind`) and saying that he
    // `fallbackWords` ("faces left").
    void checkPatrolData(const char* kind, const char* fallback, const char* fallbackWords);
    // Ready to scream, simulated off screen too, his bounds `_DistanceLeft` and `_DistanceRight`
    // around where he starts.
    void setOff();
    // Calm and on his feet. In each step what bears him, then his mind, then the look-ahead at his
    // run, which may stop him at rock as a wall does; each collision feeds his footing, then a wall
    // hit, then a landing.
    void listen();

    // Whether nothing bears him since his last step: he left the ground or the boulder he stood on.
    // In the air a man falls straight down from where he left it, drawn as he was (his run, his
    // walk, the way he went): his mind neither turns him nor poses him until he lands. The dead
    // and those held up without gravity are not in the air.
    bool aloft() const { return !standing; }
    // Whether his walk or run got him nowhere of late, standing (Stillness: one measure for all).
    bool held() const { return stillness.held(); }
    // A new walk or run: whether it gets him anywhere is judged from its own first step.
    void startAfresh() { stillness.reset(); }
    // His speed across becomes `v`; one already at it is left alone, so that a body at rest may
    // sleep as the physics lets it.
    void pace(double v) {
        if (this->actor->getXVelocity() != v) this->actor->setXVelocity(v);
    }

    // Sets off on his beat: one rule for every walker, who walks the way he faces at his speed
    // (standing, facing it, with none). "Initial Direction" gives the way he first faces, 1 right
    // and -1 left; any other leaves the facing the level gave him.
    void setOffOnHisBeat();
    // Walks toward the side (-1 left, 1 right): speed, picture and facing together.
    void walk(int side);
    // The picture of his walk toward the side: a stride, or for one whose speed is 0 (a sentry)
    // the pose of one standing facing that way, not a stride on the spot.
    std::string gait(int side) const { return this->_Speed == 0 ? standAnimation(side) : walkAnimation(side); }
    // In each step of his walk the way his facing says: the stride while it takes him somewhere,
    // the pose of one standing while he is held. A picture of something else (a shot) stays.
    void showHisWalk();
    // Beyond an end of his bounds he walks back toward them; true when he turned.
    bool turnAtTheEnds();
    // A hit on his left sends him walking right, one on his right walking left, when his data
    // lets a collision change his direction.
    void turnFromTheWall(bool fromLeft, bool fromRight);
    // Runs toward the side at his run speed, scared.
    void run(int side);

    // The two frights both minds take, at their reaches (rules.txt): the monster in a boulder on
    // his floor, and a fresh death on his floor near him (the body that died, of whatever kind:
    // `IntruderDeaths::deadBody`).
    bool possessedBoulderOnMyFloor() const;
    bool freshDeathNearMe() const;

    // Each mind's own: what a step does, and what a wall hit (on his left, his right or both) and
    // a landing do to him. A step runs in the air too, for his fall and his death: it leaves his
    // picture as it is while he is aloft().
    virtual void step() = 0;
    virtual void wallHit(bool fromLeft, bool fromRight) = 0;
    virtual void landing(zentrel::Collision& c) = 0;
    // The walk animation toward the side, and the pose of one standing facing it.
    virtual std::string walkAnimation(int side) const = 0;
    virtual std::string standAnimation(int side) const = 0;

    // A fall that started 100 ms ago at a falling speed marks him falling.
    void noteAFall();
    // Falling or dead, he moves no more: no speeds, at rest sideways.
    void stopMoving();
    // True when the collision ends his fall, him still alive: he lands on the ground or on a
    // boulder, which bears him as the ground does.
    bool fallEnds(const zentrel::Collision& c) const;
    // Crushed at the end of his fall: the thud, dead where he lies in the animation, one death
    // less and its spot.
    void crushed(const std::string& animation);

    // Runs once he stands again after a spell in the air that did not end his life: his mind's
    // business left waiting for the ground (a turn).
    virtual void landedAlive() {}

private:
    // What bears him, step by step: he stands, or he falls straight down.
    void noteHisFooting();

    // What bears him in a step.
    Footing footing;
    bool standing = true;
    // Whether his walk or run gets him anywhere.
    Stillness stillness;
};

}  // namespace scripts
