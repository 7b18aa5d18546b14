/*
 * Sharpens the image by pushing each pixel away from its neighbours' colours, with a strength that
 * the constructor and later callers by name both set through setAmount.
 */
#include "shaders/SharpenShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// Where the four neighbours equal the pixel, the differences are zero and the colour stays. With
// amount 2, a pixel of 0.5 among neighbours of 0.45 gives 0.5 + 2 * 4 * 0.05 = 0.9.
const std::string sharpenFragment = std::string(EffectSource::inputs) + R"(
uniform float amount;
uniform vec2 uResolution;
void main() {
    float d = 1.0 / uResolution.x;
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 sum = c + amount * ((c - texture2D(uImage0, vTexCoord + vec2(d, 0.0))) +
                             (c - texture2D(uImage0, vTexCoord - vec2(d, 0.0))) +
                             (c - texture2D(uImage0, vTexCoord + vec2(0.0, d))) +
                             (c - texture2D(uImage0, vTexCoord - vec2(0.0, d))));
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

}  // namespace

SharpenShader::SharpenShader(double amount) {
    makeModel(sharpenFragment);
    setAmount(amount);
}

void SharpenShader::setAmount(double value) {
    setProperty("amount", value);
}

const platform::MemberTable& SharpenShader::members() {
    static const platform::MemberTable table(BasicShader::members(),
                                             {
                                                 platform::operation<&SharpenShader::setAmount>("setAmount"),
                                             });
    return table;
}

}  // namespace zentrel
