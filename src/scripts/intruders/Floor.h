#pragma once
// What a man stands on, and what stands on it with him: the one measure every fright, draw and
// reach asks when it asks whether something is on his floor. His floor is the top of what bears
// him, the ground, a slab or a boulder; a thing's place is its body as its shape makes it, for
// every kind, so a tall boulder stands where its foot is, as a round or a long one does.

#include <optional>

namespace zentrel {
class Actor;
}

namespace scripts {

class Floor {
public:
    Floor() = delete;

    // A body's box in scene pixels.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    // The actor's body: its type's shape where its frame is now (the frame itself for a type
    // without one).
    static Box bodyOf(const zentrel::Actor* a);
    // The height of the man's floor, his feet, while the ground, a slab or a boulder bears them;
    // none while nothing does (he falls, or hangs in the air).
    static std::optional<double> under(const zentrel::Actor* man);
    // True when the place stands on the man's floor: its foot level with his feet and borne
    // there, what bears them unbroken from him to it (ground, slabs and boulders alike, a chink
    // between two slabs too narrow to matter), and no rock between them that he could not pass:
    // rock at his body's height, or rock that comes down to his head. Across a gap, behind a
    // wall, a pillar, a step or an arch too low for him, or falling through the air past his
    // floor, a thing is not on it.
    static bool holds(const zentrel::Actor* man, const Box& place);
    // True when rock comes down level with the head of the man whose body is `him`, over x: the
    // roof of a room as low as he is, or the underside of an arch he cannot walk in under.
    static bool roofed(const Box& him, double x);
    // True when the man already goes under such a roof, over his middle: he walks on under it,
    // where from open room its face would stop him.
    static bool underRoof(const Box& him);

    // How far a foot may lie above or below a floor and still stand on it, and how far in from a
    // man's feet and top rock is looked for: the physics lets a body sink a pixel or two into
    // what bears it.
    static constexpr double FOOT = 4;
    // How near over his head rock stops a man who walks in under it: the physics keeps a thin
    // skin round every shape, so a man just as tall as the room under an arch cannot enter it.
    static constexpr double HEAD = 1;
    // The widest chink between two things that bear a floor that still leaves it unbroken: the
    // room the physics leaves between slabs or boulders side by side.
    static constexpr double CHINK = 8;
};

}  // namespace scripts
