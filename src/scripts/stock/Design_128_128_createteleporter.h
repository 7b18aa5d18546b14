#pragma once
// "create teleporter": does nothing. The game data may attach it, so it exists under its name.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_128_128_createteleporter : public shape::Design_128_128_createteleporter {
public:
    using shape::Design_128_128_createteleporter::Design_128_128_createteleporter;
    void init() override;
};

}  // namespace scripts
