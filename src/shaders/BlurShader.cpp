/*
 * Blurs the screen along one line per pass. The constructor builds the pass and then sends its
 * arguments through the setters, which scripts can call later to change the blur while it runs.
 * The setters write straight to the pass and keep no copy here.
 */
#include "shaders/BlurShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// The nine weights add up to 1, so a flat area keeps its brightness. At radius 2 on an 800 by 600
// screen the step is 0.0025: 2 pixels across but 1.5 down, with the outermost taps four steps
// away. The direction is not normalised, so (2, 0) doubles the spacing.
const std::string blurFragment = std::string(EffectSource::inputs) + R"(
uniform float radius;
uniform float dirx;
uniform float diry;
uniform vec2 uResolution;
void main() {
    float s = radius / uResolution.x;
    vec2 d = vec2(s * dirx, s * diry);
    vec4 sum = texture2D(uImage0, vTexCoord - 4.0 * d) * 0.0162162162;
    sum += texture2D(uImage0, vTexCoord - 3.0 * d) * 0.0540540541;
    sum += texture2D(uImage0, vTexCoord - 2.0 * d) * 0.1216216216;
    sum += texture2D(uImage0, vTexCoord - d) * 0.1945945946;
    sum += texture2D(uImage0, vTexCoord) * 0.2270270270;
    sum += texture2D(uImage0, vTexCoord + d) * 0.1945945946;
    sum += texture2D(uImage0, vTexCoord + 2.0 * d) * 0.1216216216;
    sum += texture2D(uImage0, vTexCoord + 3.0 * d) * 0.0540540541;
    sum += texture2D(uImage0, vTexCoord + 4.0 * d) * 0.0162162162;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

}  // namespace

BlurShader::BlurShader(double radius, double dirx, double diry) {
    makeModel(blurFragment);
    setRadius(radius);
    setDirectionX(dirx);
    setDirectionY(diry);
}

void BlurShader::setRadius(double value) {
    setProperty("radius", value);
}

void BlurShader::setDirectionX(double value) {
    setProperty("dirx", value);
}

void BlurShader::setDirectionY(double value) {
    setProperty("diry", value);
}

const platform::MemberTable& BlurShader::members() {
    static const platform::MemberTable table(
        BasicShader::members(), {
                                    platform::operation<&BlurShader::setRadius>("setRadius"),
                                    platform::operation<&BlurShader::setDirectionX>("setDirectionX"),
                                    platform::operation<&BlurShader::setDirectionY>("setDirectionY"),
                                });
    return table;
}

}  // namespace zentrel
