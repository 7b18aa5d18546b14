#pragma once
// "testyzoo": does nothing. The game data may attach it, so it exists under its name.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_55_55_testyzoo : public shape::Design_55_55_testyzoo {
public:
    using shape::Design_55_55_testyzoo::Design_55_55_testyzoo;
    void init() override;
};

}  // namespace scripts
