/*
 * Accumulates colour operations in a matrix of four output rows (red, green, blue, alpha) and five
 * columns (the four inputs and an offset), then applies it to colours. Most operations build an
 * operand and pass it to multiply, which changes this matrix in place and returns it for chaining.
 * Channels and offsets are on the 0..255 scale. The shears and identity() instead overwrite what
 * was accumulated, so they belong at the start of a chain.
 */
#include "core/utils/ColorMatrix.h"

#include <cmath>

#include "core/utils/ARGB.h"
#include "core/utils/Utils.h"

namespace zentrel {

namespace {

// One output row times the operand: the row's own offset takes no part.
inline void mulRow(double& x1, double& x2, double& x3, double& x4, double& x5, const double (&n)[4][5]) {
    // The old coefficients are copied because x1 is overwritten before the later columns have used
    // it. The fifth column is computed afresh from the operand's offsets, so an operand without
    // offsets leaves 0 there.
    const double a1 = x1, a2 = x2, a3 = x3, a4 = x4;
    x1 = a1 * n[0][0] + a2 * n[1][0] + a3 * n[2][0] + a4 * n[3][0];
    x2 = a1 * n[0][1] + a2 * n[1][1] + a3 * n[2][1] + a4 * n[3][1];
    x3 = a1 * n[0][2] + a2 * n[1][2] + a3 * n[2][2] + a4 * n[3][2];
    x4 = a1 * n[0][3] + a2 * n[1][3] + a3 * n[2][3] + a4 * n[3][3];
    x5 = a1 * n[0][4] + a2 * n[1][4] + a3 * n[2][4] + a4 * n[3][4];
}

// Mixing matrices of the colour-deficiency kinds, rows red, green, blue out.
constexpr double deficiency[8][3][3] = {
    {{0.567, 0.433, 0}, {0.558, 0.442, 0}, {0, 0.242, 0.758}},              // Protanopia
    {{0.817, 0.183, 0}, {0.333, 0.667, 0}, {0, 0.125, 0.875}},              // Protanomaly
    {{0.625, 0.375, 0}, {0.7, 0.3, 0}, {0, 0.3, 0.7}},                      // Deuteranopia
    {{0.8, 0.2, 0}, {0.258, 0.742, 0}, {0, 0.142, 0.858}},                  // Deuteranomaly
    {{0.95, 0.05, 0}, {0, 0.433, 0.567}, {0, 0.475, 0.525}},                // Tritanopia
    {{0.967, 0.033, 0}, {0, 0.733, 0.267}, {0, 0.183, 0.817}},              // Tritanomaly
    {{0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}},  // Achromatopsia
    {{0.618, 0.32, 0.062}, {0.163, 0.775, 0.062}, {0.163, 0.32, 0.516}},    // Achromatomaly
};

// Entry of one setChannels row: 1/n for each of the n source bits set.
void channelRow(int32_t mask, double (&row)[5]) {
    // Bits 0 to 3 select red, green, blue and alpha. Mask 5 gives the row 0.5, 0, 0.5, 0; mask 0
    // gives a row of zeros instead of dividing by zero.
    const int bits[4] = {mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1};
    const int n = bits[0] + bits[1] + bits[2] + bits[3];
    const double share = n == 0 ? 0.0 : 1.0 / n;
    for (int i = 0; i < 4; ++i) row[i] = bits[i] ? share : 0.0;
    row[4] = 0;
}

// The matrix channel of an applied colour: truncated, then limited to a byte.
double toChannel(double sum) {
    // NaN is handled first and counts as 0. A sum of 300.7 is cut to 256 and then to 255.
    if (std::isnan(sum)) return 0;
    return Utils::clamp(std::trunc(Utils::clamp(sum, -1.0, 256.0)), 0, 255);
}

}  // namespace

// Forms this × op, so the newest operation acts on the colour first. After setMultiplicators(2, 1,
// 1, 1) and then average(1, 0, 0), the colour 10, 20, 30 is first averaged to 10, 10, 10 and then
// becomes 20, 10, 10.
ColorMatrix& ColorMatrix::multiply(const Operand& op) {
    mulRow(m11, m12, m13, m14, m15, op.n);
    mulRow(m21, m22, m23, m24, m25, op.n);
    mulRow(m31, m32, m33, m34, m35, op.n);
    mulRow(m41, m42, m43, m44, m45, op.n);
    return *this;
}

ColorMatrix& ColorMatrix::identity() {
    set(1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
    return *this;
}

// Each colour channel becomes 255 minus itself, so 200 gives 55; alpha passes through.
ColorMatrix& ColorMatrix::invert() {
    return multiply({{{-1, 0, 0, 0, 255}, {0, -1, 0, 0, 255}, {0, 0, -1, 0, 255}, {0, 0, 0, 1, 0}}});
}

// Mixes each channel with the weighted grey: s = 1 makes i zero and yields the identity, s = 0
// equals desaturate(), and s above 1 pushes channels away from grey.
ColorMatrix& ColorMatrix::adjustSaturation(double s) {
    const double i = 1 - s;
    const double r = i * LUMA_R, g = i * LUMA_G, b = i * LUMA_B;
    return multiply({{{s + r, g, b, 0, 0}, {r, s + g, b, 0, 0}, {r, g, s + b, 0, 0}, {0, 0, 0, 1, 0}}});
}

ColorMatrix& ColorMatrix::adjustBrightness(double x) {
    return adjustBrightnessRGB(x, x, x);
}

// The arguments are fractions of the full range: 0.1 adds 25.5 to a channel.
ColorMatrix& ColorMatrix::adjustBrightnessRGB(double r, double g, double b) {
    return multiply({{{1, 0, 0, 0, 255 * r}, {0, 1, 0, 0, 255 * g}, {0, 0, 1, 0, 255 * b}, {0, 0, 0, 1, 0}}});
}

ColorMatrix& ColorMatrix::adjustContrast(double x) {
    return adjustContrastRGB(x, x, x);
}

// The offset keeps 128 fixed while other values move away from it or towards it. With 0.5 the
// factor is 1.5 and the offset -64, so 200 becomes 236; -1 flattens the channel to 128.
ColorMatrix& ColorMatrix::adjustContrastRGB(double r, double g, double b) {
    const double ar = 1 + r, ag = 1 + g, ab = 1 + b;
    return multiply({{{ar, 0, 0, 0, 128 * (1 - ar)},
                      {0, ag, 0, 0, 128 * (1 - ag)},
                      {0, 0, ab, 0, 128 * (1 - ab)},
                      {0, 0, 0, 1, 0}}});
}

// At 0 degrees the cosine is 1 and the sine 0, which reduces the operand to the identity. The
// three sine constants in the green row add up to 0, so equal red, green and blue inputs gain
// nothing from them.
ColorMatrix& ColorMatrix::adjustHue(double degrees) {
    const double c = std::cos(degrees * RAD), s = std::sin(degrees * RAD);
    const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
    return multiply({{{lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb), 0, 0},
                      {lr - c * lr + 0.143 * s, lg + c * (1 - lg) + 0.14 * s, lb - c * lb - 0.283 * s, 0, 0},
                      {lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb, 0, 0},
                      {0, 0, 0, 1, 0}}});
}

// Applied to an identity matrix, this makes the colour white and moves the weighted brightness
// into alpha; the source alpha is ignored.
ColorMatrix& ColorMatrix::luminance2Alpha() {
    return multiply(
        {{{0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {LUMA_R, LUMA_G, LUMA_B, 0, 0}}});
}

// Same pivot as adjustContrast: an alpha of 128 stays where it is.
ColorMatrix& ColorMatrix::adjustAlphaContrast(double x) {
    const double aa = 1 + x;
    return multiply({{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, aa, 128 * (1 - aa)}}});
}

// Blends between the unchanged colour (amount 0) and the tint scaled by the weighted brightness
// (amount 1). Only the low 24 bits of rgb are read, so an alpha byte in it has no effect.
ColorMatrix& ColorMatrix::colorize(int32_t rgb, double amount) {
    const double cr = ((rgb >> 16) & 0xFF) * BYTE_UNIT;
    const double cg = ((rgb >> 8) & 0xFF) * BYTE_UNIT;
    const double cb = (rgb & 0xFF) * BYTE_UNIT;
    const double i = 1 - amount;
    const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
    return multiply({{{i + amount * cr * lr, amount * cr * lg, amount * cr * lb, 0, 0},
                      {amount * cg * lr, i + amount * cg * lg, amount * cg * lb, 0, 0},
                      {amount * cb * lr, amount * cb * lg, i + amount * cb * lb, 0, 0},
                      {0, 0, 0, 1, 0}}});
}

// The turn about blue has to sit between preHue and postHue. As those two cancel each other, 0
// degrees leaves the sixteen channel coefficients as they were, apart from rounding.
ColorMatrix& ColorMatrix::rotateHue(double degrees) {
    initHue();
    mulMatrixMatrix(*this, *preHue, *this);
    rotateBlue(degrees);
    return mulMatrixMatrix(*this, *postHue, *this);
}

// Each argument is a bit mask naming the inputs averaged into that output: r = 2 feeds red from
// green alone.
ColorMatrix& ColorMatrix::setChannels(int32_t r, int32_t g, int32_t b, int32_t a) {
    Operand op{};
    channelRow(r, op.n[0]);
    channelRow(g, op.n[1]);
    channelRow(b, op.n[2]);
    channelRow(a, op.n[3]);
    return multiply(op);
}

// The weights are used as given and not normalised, so they must add up to 1 to preserve
// brightness.
ColorMatrix& ColorMatrix::average(double r, double g, double b) {
    return multiply({{{r, g, b, 0, 0}, {r, g, b, 0, 0}, {r, g, b, 0, 0}, {0, 0, 0, 1, 0}}});
}

// Gives factor × (brightness - t) in all three channels, with t on the 0..255 scale. For t = 128
// and factor 256, brightness 127 gives -256, limited to 0, and 129 gives 256, limited to 255 when
// applied.
ColorMatrix& ColorMatrix::threshold(double t, double factor) {
    const double r = factor * LUMA_R, g = factor * LUMA_G, b = factor * LUMA_B, o = -factor * t;
    return multiply({{{r, g, b, 0, o}, {r, g, b, 0, o}, {r, g, b, 0, o}, {0, 0, 0, 1, 0}}});
}

ColorMatrix& ColorMatrix::desaturate() {
    const double r = LUMA_R, g = LUMA_G, b = LUMA_B;
    return multiply({{{r, g, b, 0, 0}, {r, g, b, 0, 0}, {r, g, b, 0, 0}, {0, 0, 0, 1, 0}}});
}

ColorMatrix& ColorMatrix::setMultiplicators(double r, double g, double b, double a) {
    return multiply({{{r, 0, 0, 0, 0}, {0, g, 0, 0, 0}, {0, 0, b, 0, 0}, {0, 0, 0, a, 0}}});
}

// Zeroes whole output rows directly instead of multiplying. A later multiplication cannot revive
// such a channel, since a zero row times any finite operand remains zero.
ColorMatrix& ColorMatrix::clearChannels(bool r, bool g, bool b, bool a) {
    if (r) m11 = m12 = m13 = m14 = m15 = 0;
    if (g) m21 = m22 = m23 = m24 = m25 = 0;
    if (b) m31 = m32 = m33 = m34 = m35 = 0;
    if (a) m41 = m42 = m43 = m44 = m45 = 0;
    return *this;
}

// The alpha counterpart of threshold(): factor × (alpha - t), with the colour channels untouched.
ColorMatrix& ColorMatrix::thresholdAlpha(double t, double factor) {
    return multiply({{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, factor, -factor * t}}});
}

ColorMatrix& ColorMatrix::averageRGB2Alpha() {
    return rgb2Alpha(INV3, INV3, INV3);
}

ColorMatrix& ColorMatrix::invertAlpha() {
    return multiply({{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, -1, 255}}});
}

// The weights apply to the incoming colour, and its own alpha is dropped. The constant 255 offsets
// supply white for the three colour channels.
ColorMatrix& ColorMatrix::rgb2Alpha(double r, double g, double b) {
    return multiply({{{0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {r, g, b, 0, 0}}});
}

// The argument is a factor, not a new alpha value: 0.5 turns an alpha of 200 into 100.
ColorMatrix& ColorMatrix::setAlpha(double x) {
    return multiply({{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, x, 0}}});
}

// The rotations multiply like the other operations; each turns the two other channels about
// the named one.
ColorMatrix& ColorMatrix::rotateRed(double degrees) {
    // At 90 degrees green takes the blue input and blue takes minus the green input.
    const double c = std::cos(degrees * RAD), s = std::sin(degrees * RAD);
    return multiply({{{1, 0, 0, 0, 0}, {0, c, s, 0, 0}, {0, -s, c, 0, 0}, {0, 0, 0, 1, 0}}});
}

// At 90 degrees blue takes the red input and red takes minus the blue input, so the minus sign
// sits in the upper row here.
ColorMatrix& ColorMatrix::rotateGreen(double degrees) {
    const double c = std::cos(degrees * RAD), s = std::sin(degrees * RAD);
    return multiply({{{c, 0, -s, 0, 0}, {0, 1, 0, 0, 0}, {s, 0, c, 0, 0}, {0, 0, 0, 1, 0}}});
}

// At 90 degrees red takes the green input and green takes minus the red input.
ColorMatrix& ColorMatrix::rotateBlue(double degrees) {
    const double c = std::cos(degrees * RAD), s = std::sin(degrees * RAD);
    return multiply({{{c, s, 0, 0, 0}, {-s, c, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}}});
}

// Starts from the identity, so earlier operations are lost. Red then becomes r + p × g + q × b.
ColorMatrix& ColorMatrix::shearRed(double p, double q) {
    identity();
    m12 = p;
    m13 = q;
    return *this;
}

ColorMatrix& ColorMatrix::shearGreen(double p, double q) {
    identity();
    m21 = p;
    m23 = q;
    return *this;
}

ColorMatrix& ColorMatrix::shearBlue(double p, double q) {
    identity();
    m31 = p;
    m32 = q;
    return *this;
}

// Ordinals beyond the table leave the matrix unchanged. With Protanopia on an identity matrix,
// pure red 255 gives 144.585 and 142.29, which applyMatrix rounds to 145 and 142.
ColorMatrix& ColorMatrix::applyColorDeficiency(ColorDeficiencyTypes type) {
    const auto ordinal = static_cast<int32_t>(type);
    if (ordinal < 0 || ordinal > 7) return *this;
    const auto& d = deficiency[ordinal];
    return multiply({{{d[0][0], d[0][1], d[0][2], 0, 0},
                      {d[1][0], d[1][1], d[1][2], 0, 0},
                      {d[2][0], d[2][1], d[2][2], 0, 0},
                      {0, 0, 0, 1, 0}}});
}

// Expects channels of 0..255, not the unit channels that ARGB's byte getters assume, and writes
// whole numbers on the same scale. The added 0.5 turns truncation into rounding for positive sums.
// The source is read completely before target is written, so both may be the same record.
ARGB& ColorMatrix::applyMatrix(const ARGB& source, ARGB& target) const {
    const double a = source.a, r = source.r, g = source.g, b = source.b;
    const double nr = toChannel((((r * m11 + 0.5) + g * m12) + b * m13) + a * m14 + m15);
    const double ng = toChannel((((r * m21 + 0.5) + g * m22) + b * m23) + a * m24 + m25);
    const double nb = toChannel((((r * m31 + 0.5) + g * m32) + b * m33) + a * m34 + m35);
    const double na = toChannel((((r * m41 + 0.5) + g * m42) + b * m43) + a * m44 + m45);
    target.set(na, nr, ng, nb);
    return target;
}

// Takes the order red, green, blue, alpha and neither rounds nor limits. A short vector is padded
// with zeros to four entries; entries past the fourth stay as they are.
std::vector<double>& ColorMatrix::transformVector(std::vector<double>& values) const {
    if (values.size() < 4) values.resize(4, 0.0);
    const double x0 = values[0], x1 = values[1], x2 = values[2], x3 = values[3];
    values[0] = m11 * x0 + m12 * x1 + m13 * x2 + m14 * x3 + m15;
    values[1] = m21 * x0 + m22 * x1 + m23 * x2 + m24 * x3 + m25;
    values[2] = m31 * x0 + m32 * x1 + m33 * x2 + m34 * x3 + m35;
    values[3] = m41 * x0 + m42 * x1 + m43 * x2 + m44 * x3 + m45;
    return values;
}

// The grey axis is turned onto blue, so that a turn about blue turns hue, then turned back. The
// shears multiply here, so that pre and post are each other's inverse.
void ColorMatrix::initHue() {
    if (hueInitialized) return;
    hueInitialized = true;
    const double greenAngle = 39.182655;
    preHue = std::make_unique<ColorMatrix>();
    preHue->rotateRed(45);
    preHue->rotateGreen(-greenAngle);
    std::vector<double> lum = {LUMA_R2, LUMA_G2, LUMA_B2, 1.0};
    preHue->transformVector(lum);
    // The shear terms are the transformed luminance weights relative to the blue one. Negated for
    // postHue, they cancel exactly.
    const double red = lum[0] / lum[2];
    const double green = lum[1] / lum[2];
    // A separate matrix is needed because shearBlue resets its object: called on preHue, it would
    // wipe out both rotations.
    ColorMatrix shear;
    shear.shearBlue(red, green);
    mulMatrixMatrix(*preHue, shear, *preHue);
    postHue = std::make_unique<ColorMatrix>();
    // Must precede the rotations for the same reason. They then follow in reverse order with
    // opposite angles, undoing preHue step by step.
    postHue->shearBlue(-red, -green);
    postHue->rotateGreen(greenAngle);
    postHue->rotateRed(-45);
}

// Writes row by row, five values each. A longer vector keeps its size and its entries from index
// 20 on.
std::vector<double>& ColorMatrix::toArray(std::vector<double>& out) const {
    if (out.size() < 20) out.resize(20, 0.0);
    const double values[20] = {m11, m12, m13, m14, m15, m21, m22, m23, m24, m25,
                               m31, m32, m33, m34, m35, m41, m42, m43, m44, m45};
    for (int i = 0; i < 20; ++i) out[static_cast<size_t>(i)] = values[i];
    return out;
}

void ColorMatrix::set(double n11, double n12, double n13, double n14, double n15, double n21, double n22,
                      double n23, double n24, double n25, double n31, double n32, double n33, double n34,
                      double n35, double n41, double n42, double n43, double n44, double n45) {
    m11 = n11, m12 = n12, m13 = n13, m14 = n14, m15 = n15;
    m21 = n21, m22 = n22, m23 = n23, m24 = n24, m25 = n25;
    m31 = n31, m32 = n32, m33 = n33, m34 = n34, m35 = n35;
    m41 = n41, m42 = n42, m43 = n43, m44 = n44, m45 = n45;
}

// Takes the operand row by row and multiplies it in, unlike set(), which replaces the
// coefficients.
void ColorMatrix::mul(double n11, double n12, double n13, double n14, double n15, double n21, double n22,
                      double n23, double n24, double n25, double n31, double n32, double n33, double n34,
                      double n35, double n41, double n42, double n43, double n44, double n45) {
    multiply({{{n11, n12, n13, n14, n15},
               {n21, n22, n23, n24, n25},
               {n31, n32, n33, n34, n35},
               {n41, n42, n43, n44, n45}}});
}

ColorMatrix& ColorMatrix::mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result) {
    // Copy b first: result may be b, and rows of result are written while b is read.
    const Operand op{{{b.m11, b.m12, b.m13, b.m14, b.m15},
                      {b.m21, b.m22, b.m23, b.m24, b.m25},
                      {b.m31, b.m32, b.m33, b.m34, b.m35},
                      {b.m41, b.m42, b.m43, b.m44, b.m45}}};
    // The result may also be a: the coefficients are passed by value, so all are read before set()
    // writes the first.
    result.set(a.m11, a.m12, a.m13, a.m14, a.m15, a.m21, a.m22, a.m23, a.m24, a.m25, a.m31, a.m32, a.m33,
               a.m34, a.m35, a.m41, a.m42, a.m43, a.m44, a.m45);
    return result.multiply(op);
}

// Interpolates each coefficient: t = 0 gives a, t = 1 gives b, and 1 and 3 at t = 0.25 give 1.5.
// Values of t outside 0..1 extrapolate. The result may be either input, since the sums are
// complete before set() stores them.
ColorMatrix& ColorMatrix::blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result,
                                            double t) {
    const double u = 1 - t;
    result.set(u * a.m11 + t * b.m11, u * a.m12 + t * b.m12, u * a.m13 + t * b.m13, u * a.m14 + t * b.m14,
               u * a.m15 + t * b.m15, u * a.m21 + t * b.m21, u * a.m22 + t * b.m22, u * a.m23 + t * b.m23,
               u * a.m24 + t * b.m24, u * a.m25 + t * b.m25, u * a.m31 + t * b.m31, u * a.m32 + t * b.m32,
               u * a.m33 + t * b.m33, u * a.m34 + t * b.m34, u * a.m35 + t * b.m35, u * a.m41 + t * b.m41,
               u * a.m42 + t * b.m42, u * a.m43 + t * b.m43, u * a.m44 + t * b.m44, u * a.m45 + t * b.m45);
    return result;
}

}  // namespace zentrel
