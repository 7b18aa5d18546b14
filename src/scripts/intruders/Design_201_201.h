#pragma once
// The soldiers' probe: a touch of the monster's body scares the soldier it serves.

#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/SightProbe.h"

namespace scripts {

class Design_201_201 : public SightProbe<shape::Design_201_201> {
public:
    using SightProbe::SightProbe;
    void init() override;

private:
    const std::string& receiver() const override { return PATROL; }
    static inline const std::string PATROL = "Back and Forth Horizontally soldier";
};

}  // namespace scripts
