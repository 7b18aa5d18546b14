/*
 * Adds a glow to the screen in a single pass. The constructor builds the pass from the fragment
 * program and then stores its nine numbers as uniforms, which can later be changed through the
 * inherited `setProperty` under the same names.
 */
#include "shaders/BloomShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

const std::string bloomFragment = std::string(EffectSource::inputs) + R"(
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
uniform vec2 uResolution;
void main() {
    vec4 o = texture2D(uImage0, vTexCoord);
    vec4 sum = vec4(0.0);
    int nx = int(sampleX);
    int ny = int(sampleY);
    for (int ii = 0; ii < 64; ii++) {
        if (ii >= 2 * nx) break;
        float i = float(ii - nx);
        for (int jj = 0; jj < 64; jj++) {
            if (jj >= 2 * ny) break;
            float j = float(jj - ny);
            sum += texture2D(uImage0, vTexCoord + vec2(j, i) * neighborPixelWeight) * currPixelWeight;
        }
    }
    float m = o.r < lowThreshold ? lowMultiplier : (o.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = sum * sum * m + o;
}
)";

}  // namespace

BloomShader::BloomShader(double currPixelWeight, double neighborPixelWeight, double sampleX, double sampleY,
                         double lowThreshold, double mediumThreshold, double lowMultiplier,
                         double mediumMultiplier, double highMultiplier) {
    // Must precede the uniforms: without a pass `setProperty` only logs and the value is lost.
    makeModel(bloomFragment);
    setProperty("currPixelWeight", currPixelWeight);
    setProperty("neighborPixelWeight", neighborPixelWeight);
    setProperty("sampleX", sampleX);
    setProperty("sampleY", sampleY);
    setProperty("lowThreshold", lowThreshold);
    setProperty("mediumThreshold", mediumThreshold);
    setProperty("lowMultiplier", lowMultiplier);
    setProperty("mediumMultiplier", mediumMultiplier);
    setProperty("highMultiplier", highMultiplier);
}

const platform::MemberTable& BloomShader::members() {
    static const platform::MemberTable table(BasicShader::members(), {});
    return table;
}

}  // namespace zentrel
