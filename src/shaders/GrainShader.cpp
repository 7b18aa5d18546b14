/*
 * Lays moving film grain over the screen. The constructor builds the pass and sets its uniforms
 * through the setters, which scripts can also call while the effect runs. For each fragment the
 * program rotates the coordinates by an angle that depends on time, reads gradient noise there,
 * weakens it by the pixel's brightness and adds it to the colour.
 */
#include "shaders/GrainShader.h"

#include <string>

#include "shaders/EffectSource.h"

namespace zentrel {

namespace {

// The noise blends the eight corners of a cell with a smooth fade, so no cell edges show. Green
// and blue use other angles and noise depths than red, which keeps their patterns apart. The
// brightness factor is 1 - lum^4: with `lumamount` 1, black and white get no grain, since lum is 1
// at both ends, while a grey of 0.5 keeps 0.9375 of it.
const std::string grainFragment = std::string(EffectSource::inputs) + R"(
uniform float uTime;
uniform vec2 uResolution;
uniform float grainamount;
uniform float colored;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;
vec4 rnm(vec2 p) {
    float n = sin((p.x + uTime) * 12.9898 + (p.y + uTime) * 78.233) * 43758.5453;
    return vec4(fract(n), fract(n * 1.2154), fract(n * 1.3453), fract(n * 1.3647)) * 2.0 - 1.0;
}
float fade(float t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
float corner(vec3 l, vec3 f, float x, float y, float z, float h) {
    vec3 g = rnm(vec2(h, l.z + z / 256.0)).rgb * 4.0 - 1.0;
    return dot(g, f - vec3(x, y, z));
}
float pnoise3D(vec3 p) {
    vec3 l = floor(p) / 256.0 + 0.5 / 256.0;
    vec3 f = fract(p);
    float h00 = rnm(l.xy).a;
    float h01 = rnm(l.xy + vec2(0.0, 1.0 / 256.0)).a;
    float h10 = rnm(l.xy + vec2(1.0 / 256.0, 0.0)).a;
    float h11 = rnm(l.xy + vec2(1.0 / 256.0, 1.0 / 256.0)).a;
    vec4 n0 = vec4(corner(l, f, 0.0, 0.0, 0.0, h00), corner(l, f, 0.0, 0.0, 1.0, h00),
                   corner(l, f, 0.0, 1.0, 0.0, h01), corner(l, f, 0.0, 1.0, 1.0, h01));
    vec4 n1 = vec4(corner(l, f, 1.0, 0.0, 0.0, h10), corner(l, f, 1.0, 0.0, 1.0, h10),
                   corner(l, f, 1.0, 1.0, 0.0, h11), corner(l, f, 1.0, 1.0, 1.0, h11));
    vec4 nx = mix(n0, n1, fade(f.x));
    vec2 nxy = mix(nx.xy, nx.zw, fade(f.y));
    return mix(nxy.x, nxy.y, fade(f.z));
}
vec2 coordRot(vec2 q, float angle) {
    float aspect = uResolution.x / uResolution.y;
    float x = (2.0 * q.x - 1.0) * aspect;
    float y = 2.0 * q.y - 1.0;
    float rx = x * cos(angle) - y * sin(angle);
    float ry = y * cos(angle) + x * sin(angle);
    return vec2((rx / aspect) * 0.5 + 0.5, ry * 0.5 + 0.5);
}
void main() {
    vec2 cells = uResolution / grainsize;
    vec2 qr = coordRot(vTexCoord, uTime + 1.425);
    float n = pnoise3D(vec3(qr * cells, 0.0));
    vec3 grain = vec3(n, n, n);
    if (colored == 1.0) {
        vec2 qg = coordRot(vTexCoord, uTime + 3.892);
        vec2 qb = coordRot(vTexCoord, uTime + 5.835);
        grain.g = mix(n, pnoise3D(vec3(qg * cells, 1.0)), coloramount);
        grain.b = mix(n, pnoise3D(vec3(qb * cells, 2.0)), coloramount);
    }
    vec3 c = texture2D(uImage0, vTexCoord).rgb;
    float luminance = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) * lumamount;
    float t = clamp((0.2 - luminance) / 0.2, 0.0, 1.0);
    float lum = luminance + t * t * (3.0 - 2.0 * t);
    grain *= 1.0 - lum * lum * lum * lum;
    gl_FragColor = vec4(c + grain * grainamount, 1.0);
}
)";

}  // namespace

GrainShader::GrainShader(double grainAmount, bool colored, double colorAmount, double grainSize,
                         double luminance) {
    makeModel(grainFragment);
    setGrainAmount(grainAmount);
    setColorAmount(colorAmount);
    setGrainSize(grainSize);
    setLuminance(luminance);
    // A uniform is set as a number, so the flag goes through the two switches that write 1 or 0.
    if (colored)
        enableColor();
    else
        disableColor();
}

// The program compares with exactly 1.0; any other value written to this uniform counts as off.
void GrainShader::enableColor() {
    setProperty("colored", 1.0);
}

void GrainShader::disableColor() {
    setProperty("colored", 0.0);
}

void GrainShader::setGrainAmount(double value) {
    setProperty("grainamount", value);
}

// Blends green and blue from the shared grey noise at 0 to their own noise at 1. Red keeps the
// shared noise, and nothing changes while colour is off.
void GrainShader::setColorAmount(double value) {
    setProperty("coloramount", value);
}

// The resolution is divided by this, so it must not be 0. A size of 2 on a width of 800 makes 400
// noise cells across; a larger size gives coarser grain.
void GrainShader::setGrainSize(double value) {
    setProperty("grainsize", value);
}

// Scales the brightness used to weaken the grain, not the picture itself. At 0.5 a white pixel
// counts as 0.5 and keeps most of its grain; at 0 every pixel counts as black and the grain
// disappears.
void GrainShader::setLuminance(double value) {
    setProperty("lumamount", value);
}

const platform::MemberTable& GrainShader::members() {
    static const platform::MemberTable table(
        BasicShader::members(), {
                                    platform::operation<&GrainShader::enableColor>("enableColor"),
                                    platform::operation<&GrainShader::disableColor>("disableColor"),
                                    platform::operation<&GrainShader::setGrainAmount>("setGrainAmount"),
                                    platform::operation<&GrainShader::setColorAmount>("setColorAmount"),
                                    platform::operation<&GrainShader::setGrainSize>("setGrainSize"),
                                    platform::operation<&GrainShader::setLuminance>("setLuminance"),
                                });
    return table;
}

}  // namespace zentrel
