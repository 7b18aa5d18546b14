#pragma once
// What is left of an intruder a boulder or a fall killed lies where he died. Its shape senses
// without blocking (the sprite data makes the "crushed" shapes so): boulders and men pass over and
// through it and nothing pushes it away. It lies on what bears it, the ground or a boulder's top;
// when nothing does (the boulder it lay on went, or he died in the air) it drops, and comes to
// rest on the first ground or boulder under it: it never hangs in the open.

namespace zentrel {
class Actor;
}

namespace scripts {

class LyingBody {
public:
    LyingBody() = delete;

    // Once a step for a body left lying, from the death on: rests it, gravity off and still, on
    // what bears it, or lets it drop.
    static void lie(zentrel::Actor* body);

    // How far a top may lie above or below the body's feet and still bear it, in pixels.
    static constexpr double SLACK = 1;
};

}  // namespace scripts
