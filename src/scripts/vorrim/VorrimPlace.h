#pragma once
// Where the Vorrim is now, and the one place that reads and writes it: the game attribute
// "vorrimgravity". Its point ("x rock", "y rock") is published by its leading actor in the ground
// and by the boulder that holds it, and it stays where it was when the Vorrim goes: into a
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

    // The numbers "vorrimgravity" holds, which the saved game and the level data keep.
    static constexpr int OPEN = 0;        // in the ground, or nowhere: its leading actor tells which
    static constexpr int PASSING = 1;     // its leading actor is gone and its bodies unspawn
    static constexpr int IN_BOULDER = 2;  // a boulder holds it

    static Where now();
    static bool inGround() { return now() == Where::Ground; }
    // In the ground or in a boulder: somewhere its point is its own.
    static bool present() {
        const Where w = now();
        return w == Where::Ground || w == Where::Boulder;
    }
    // The attribute alone, without asking whether its leading actor is in play: in the ground or
    // nowhere, passing, in a boulder. A value that is no number is none of them.
    static bool inTheOpen();
    static bool passing();
    static bool inBoulder();
    // False when the attribute holds no number, which the level data must give.
    static bool known();

    // Says where the Vorrim goes now, as a whole number; Ground and Nowhere are both OPEN.
    static void set(Where where);
};

}  // namespace scripts
