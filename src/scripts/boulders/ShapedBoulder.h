#pragma once
// The tall and the long boulder: the monster enters, drives and leaves them as it does the
// ordinary boulder ("attach"), with the reach, the extents and the pictures fixed by the boulder's
// shape. It leaves only through the boulder's two narrow ends, onto a ground tile under the
// pointer, and comes out with six bodies. These boulders roll at three speeds and have no motion
// marks, landings or blood. `Shape` is the generated shape of one of the two behaviours; they
// share their attribute fields.

#include <string>

#include "scripts/ActorTypes.h"
#include "scripts/boulders/BoulderPossession.h"

namespace zentrel {
class Actor;
}

namespace scripts {

// What tells the tall boulder from the long one.
struct BoulderForm {
    // Written in log lines before the actor: "Tall boulder".
    const char* kind;
    // How far the monster may be from the centre to enter, beyond the extents of the boulder that
    // holds it; the pointer within it leaves through the boulder's ends.
    Reach reach;
    // "rock x plus" and "rock y plus" while the boulder holds the monster.
    Extents extents;
    std::string freeAnimation, possessedAnimation;
};

template <class Shape>
class ShapedBoulder : public Shape {
public:
    using Shape::Shape;

    void init() override;

    // The speeds of the monster's bodies as they come out of the boulder.
    static constexpr double BODY_SPEEDS[] = {10, 20, 30, 40, 50, 60};

protected:
    virtual const BoulderForm& form() const = 0;

private:
    // Logs the animations the boulder's sprite lacks; switching to one of them leaves the
    // boulder's picture as it is.
    void checkAnimations();
    void enteringClick(int mouseState);
    void takeMonster();
    void driveStep();
    // The x velocity for the pointer `offset` pixels right of the centre.
    static double driveSpeed(double offset);
    // A release in the ground with the monster inside: out through an end, or else straight to
    // the pointer's side or at the pointer next to the boulder.
    void leaveOnRelease(double mx, double my);
    bool throughAnEnd() const;
    // The monster comes out at (x, y): the pointer, or the straight way out.
    void leave(double x, double y);
    void becomeFree();
    // The drive ends with the monster, whether it leaves or passes on into another boulder.
    void endDrive();

    BoulderFooting footing;
};

}  // namespace scripts
