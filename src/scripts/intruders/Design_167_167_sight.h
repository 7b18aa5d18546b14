#pragma once
// "sight": the probe of an intruder whose level names the behaviour that hears the scare ("beh").
// The rage statue wakes these probes by name.

#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/SightProbe.h"

namespace scripts {

class Design_167_167_sight : public SightProbe<shape::Design_167_167_sight> {
public:
    using SightProbe::SightProbe;
    void init() override;

private:
    const std::string& receiver() const override { return _beh; }
};

}  // namespace scripts
