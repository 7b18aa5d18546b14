/*
 * Blends the image towards a colour in a fragment program, whose uniforms the constructor fills
 * through the same two setters that the member table offers by name.
 */
#include "shaders/TintShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// At amount 0.25 a channel of 0.8 tinted towards 0 becomes 0.8 * 0.75 = 0.6.
const std::string tintFragment = std::string(EffectSource::inputs) + R"(
uniform float amount;
uniform float red;
uniform float green;
uniform float blue;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(mix(c.rgb, vec3(red, green, blue), amount), 1.0);
}
)";

}  // namespace

TintShader::TintShader(int color, double amount) {
    makeModel(tintFragment);
    setColor(color);
    setAmount(amount);
}

void TintShader::setAmount(double value) {
    setProperty("amount", value);
}

void TintShader::setColor(int color) {
    // Only the low 24 bits: red, green, blue.
    setProperty("red", ((color >> 16) & 255) / 255.0);
    // Dividing by 255.0 brings each byte to the 0 to 1 range the blend works in: 0xFF8000 gives
    // red 1, green 128 / 255 (about 0.502) and blue 0.
    setProperty("green", ((color >> 8) & 255) / 255.0);
    setProperty("blue", (color & 255) / 255.0);
}

const platform::MemberTable& TintShader::members() {
    static const platform::MemberTable table(BasicShader::members(),
                                             {
                                                 platform::operation<&TintShader::setAmount>("setAmount"),
                                                 platform::operation<&TintShader::setColor>("setColor"),
                                             });
    return table;
}

}  // namespace zentrel
