#pragma once
// The boulders' behaviour "attach": the monster enters a boulder within its reach when the button
// is released over it, rolls it toward the pointer, and leaves it for a ground cell beside it;
// terrain hit on a side pushes the boulder back. The same behaviour lands falling boulders (screen
// shake, dust, frightened archaeologists) and bloodies boulders that meet archaeologists.
//
// Boulders talk to each other and to the monster only through where the Vorrim is (`VorrimPlace`)
// and the game attributes "release", "x rock", "y rock", "rock x plus", "rock y plus" and "can move".

#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/boulders/BoulderPossession.h"

namespace zentrel {
class Collision;
}

namespace scripts {

class Design_7_7_attach : public shape::Design_7_7_attach {
public:
    using shape::Design_7_7_attach::Design_7_7_attach;

    void init() override;

private:
    // Logs the values the level data should give and does not; an extent that is no number is 0.
    void checkData();

    // Possession.
    void enteringClick(int mouseState);
    void takeMonster();
    void driveStep();
    void exitListener();
    // Stores in _spawndirection and _spawndirectiony the exit point for a reach of reachX and
    // reachY beside the centre (cx, cy), toward the pointer (mx, my).
    void chooseExit(double reachX, double reachY, double cx, double cy, double mx, double my);
    void leave();
    void becomeFree();
    // The drive ends with the monster, whether it leaves or passes on into another boulder.
    void endDrive();
    const std::string& freeAnimation() const { return _blood2 ? _defaultblood : _defaultanimation; }
    const std::string& possessedAnimation() const { return _blood2 ? _controlblood : _controlledanimation; }

    // Landings and blood.
    // A fall that ends on the ground or on a boulder: the shake, the end of the fall and the
    // landing sound; on the ground the dust too, and the archaeologists near it on that floor flee.
    void landing(zentrel::Collision& c);
    void bloodProbe();
    void bloodTask();
    void trailTask();

    BoulderFooting footing;
};

}  // namespace scripts
