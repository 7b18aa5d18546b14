#pragma once
// "trgegwgreg": asks the window for a client area of 1296 × 720 pixels when it starts, each
// time it starts; nothing else (the engine fits the game to the window it gets).

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_109_109_trgegwgreg : public shape::Design_109_109_trgegwgreg {
public:
    using shape::Design_109_109_trgegwgreg::Design_109_109_trgegwgreg;
    void init() override;

    static constexpr int WIDTH = 1296, HEIGHT = 720;
};

}  // namespace scripts
