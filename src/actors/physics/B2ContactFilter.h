#pragma once
// Whether two fixtures may touch, decided by collision group and the game's collision matrix
// instead of the library's category bits. Pairs it refuses never become contacts.

#include <box2d/box2d.h>

namespace zentrel {

class B2ContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return shouldCollide(fixtureA, fixtureB);
    }

    // −1 touches nothing (checked first), a region (−2) touches every other group, otherwise the
    // matrix entry [gA][gB]; a group outside the matrix touches nothing.
    static bool shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB);
    // The same decision on two resolved groups.
    static bool groupsCollide(int gA, int gB);
    // A fixture's group, the body's when the fixture's is −1000.
    static int groupOf(b2Fixture* fixture);
    // For ray casts: no fixture lets everything through.
    static bool rayCollide(b2Fixture* userData, b2Fixture* fixture);
};

}  // namespace zentrel
