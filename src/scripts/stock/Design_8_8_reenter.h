#pragma once
// "reenter": does nothing. The game data may attach it, so it exists under its name.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_8_8_reenter : public shape::Design_8_8_reenter {
public:
    using shape::Design_8_8_reenter::Design_8_8_reenter;
    void init() override;
};

}  // namespace scripts
