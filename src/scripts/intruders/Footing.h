#pragma once
// What bears a body from below, gathered from its contacts of one step: the physics' own answer to
// what it stands on, ground or a boulder, whatever lies in the tile layer under it. The collision
// map decides what a body can stand on; sensors bear nothing.

namespace zentrel {
class Actor;
class Collision;
}  // namespace zentrel

namespace scripts {

class Footing {
public:
    // What bore the body in one step: the outermost points it stood on, in pixels.
    struct Span {
        bool borne = false;
        double left = 0, right = 0;
        bool touched = false;  // anything solid touched it, from any side
    };

    // From each collision of the body, every step: the contact points of what lies under it.
    void note(const zentrel::Collision& c);
    // What bore it since the last call; starts the next step's gathering. Called once a step.
    Span take();
    // Whether the actor stood on something since the last call (a take()): the physics' answer,
    // ground or a boulder, in the very step it leaves its footing. One wedged where it is (pinned
    // between boulders, touched and not moving up or down) stands too, and so does one held up
    // without gravity (the dead).
    bool stands(const zentrel::Actor* actor);

private:
    Span gathered;
};

}  // namespace scripts
