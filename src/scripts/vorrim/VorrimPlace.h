#pragma once
// Where the Vorrim is now. Its point ("x rock", "y rock") is published by its leading actor in the
// ground and by the boulder that holds it, and it stays where it was when the Vorrim goes: into a
// boulder, into the teleport statue, away through a teleporter, or caught. A rule that acts on the
// Vorrim at its point asks here first, so nothing happens where the Vorrim is not.

namespace scripts {

class VorrimPlace {
public:
    VorrimPlace() = delete;

    enum class Where {
        Nowhere,  // not risen yet, swallowed by the teleport statue, between teleporters, caught
        Ground,   // its leading actor is in play and it moves in the rock
        Passing,  // on its way into a boulder (or out through the statue or a teleporter)
        Boulder,  // a boulder holds it
    };

    static Where now();
    static bool inGround() { return now() == Where::Ground; }
    // In the ground or in a boulder: somewhere its point is its own.
    static bool present() {
        const Where w = now();
        return w == Where::Ground || w == Where::Boulder;
    }
};

}  // namespace scripts
