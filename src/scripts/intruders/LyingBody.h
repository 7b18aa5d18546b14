#pragma once
// What is left of an intruder a boulder or a fall killed lies where he died; the Vorrim's devour
// takes him whole and leaves nothing. The body's shape senses without blocking (the sprite data
// makes the "crushed" shapes so): boulders and men pass over and through it and nothing pushes it
// away. It lies on what bears it, the ground or a boulder's top; when nothing does (the boulder it
// lay on went, or he died in the air) it drops, and comes to rest on the first ground or boulder
// under it: it never hangs in the open.

#include <vector>

namespace zentrel {
class Actor;
}

namespace scripts {

class LyingBody {
public:
    // His death is the Vorrim's devour, which leaves no body. Called as it begins, before he is
    // marked dead.
    void devoured() { taken = true; }

    // Once a step from the man's death behaviour, with whether he is dead. A dead man whose death
    // left a body rests it, gravity off and still, on what bears it, or lets it drop. At rest it
    // looks again only once something has moved: the body itself, or every boulder that bore it
    // (the ground never moves).
    void step(zentrel::Actor* man, bool dead);

    // How far a top may lie above or below the body's feet and still bear it, in pixels.
    static constexpr double SLACK = 1;

private:
    // A boulder that bore the body, and where it was then.
    struct Bearer {
        const zentrel::Actor* boulder;
        double x, y;
    };

    void lie(zentrel::Actor* body);
    // Nothing has moved since the body came to rest: it would rest there still.
    bool undisturbed(const zentrel::Actor* body) const;

    bool taken = false;    // devoured: no body
    bool resting = false;  // at rest on what bore it, as below
    bool onGround = false;
    std::vector<Bearer> bearers;
    double x = 0, y = 0;  // the body's place at rest
};

}  // namespace scripts
