#pragma once
// A glow: the squared sum of a grid of nearby samples, weighted by how dark the pixel's red is,
// added to the pixel (alpha included). Each count is at most 32 (the shading language wants
// fixed loop bounds); below 1 no sample is taken.

#include "shaders/BasicShader.h"

namespace zentrel {

class BloomShader : public BasicShader {
public:
    explicit BloomShader(double currPixelWeight = 0.25, double neighborPixelWeight = 0.004,
                         double sampleX = 4, double sampleY = 3, double lowThreshold = 0.4,
                         double mediumThreshold = 0.6, double lowMultiplier = 0.012,
                         double mediumMultiplier = 0.009, double highMultiplier = 0.0075);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "BloomShader"; }
};

}  // namespace zentrel
