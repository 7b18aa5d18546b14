#pragma once
// The archaeologists' slow probe: it scares its archaeologist once and is gone.

#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/SightProbe.h"

namespace scripts {

class Design_168_168 : public SightProbe<shape::Design_168_168> {
public:
    using SightProbe::SightProbe;
    void init() override;

private:
    const std::string& receiver() const override { return PATROL; }
    static inline const std::string PATROL = "Back and Forth Horizontally";
};

}  // namespace scripts
