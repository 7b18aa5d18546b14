/*
 * Converts between a record of four floating-point channels and colours packed into one 32-bit
 * integer. The instance methods go through ColorBytes for rounding and scaling, while the static
 * ones work on the packed integer alone and share the red, green and blue handling with RGB.
 * Packing combines shifted bytes with OR, so where no mask or limit is applied the inputs must
 * already lie in one byte.
 */
#include "core/utils/ARGB.h"

#include "core/utils/ColorBytes.h"
#include "core/utils/RGB.h"

namespace zentrel {

using B = ColorBytes;

void ARGB::set(double na, double nr, double ng, double nb) {
    a = na;
    r = nr;
    g = ng;
    b = nb;
}

void ARGB::lerp(const ARGB& target, double t, ARGB& result) const {
    const ARGB from = *this;  // result may be this record
    result.a = from.a + (target.a - from.a) * t;
    result.r = from.r + (target.r - from.r) * t;
    result.g = from.g + (target.g - from.g) * t;
    result.b = from.b + (target.b - from.b) * t;
}

int32_t ARGB::getA8() const {
    return B::byte(a);
}
int32_t ARGB::getR8() const {
    return B::byte(r);
}
int32_t ARGB::getG8() const {
    return B::byte(g);
}
int32_t ARGB::getB8() const {
    return B::byte(b);
}

int32_t ARGB::get24() const {
    return B::pack24(r, g, b);
}

// Alpha is left alone. Each argument keeps only its low byte, so 256 becomes 0 rather than full
// intensity.
void ARGB::set24(int32_t nr, int32_t ng, int32_t nb) {
    r = B::unit(nr & 0xFF);
    g = B::unit(ng & 0xFF);
    b = B::unit(nb & 0xFF);
}

int32_t ARGB::get32() const {
    return B::shl(B::byte(a), 24) | get24();
}

void ARGB::set32(int32_t na, int32_t nr, int32_t ng, int32_t nb) {
    a = B::unit(na & 0xFF);
    set24(nr, ng, nb);
}

ARGB& ARGB::copy(ARGB& target) const {
    target.set(a, r, g, b);
    return target;
}

int32_t ARGB::setARGBi(int32_t na, int32_t nr, int32_t ng, int32_t nb) {
    return B::shl(na & 0xFF, 24) | RGB::setRGBi(nr, ng, nb);
}

// Limits each channel to 0..1 before scaling, so 1.2 gives 255 here, whereas get32() would round
// it to 306.
int32_t ARGB::setARGBf(double na, double nr, double ng, double nb) {
    return setARGBi(B::lbyte(na), B::lbyte(nr), B::lbyte(ng), B::lbyte(nb));
}

ARGB ARGB::toARGB(int32_t c) {
    return ARGB(getAf(c), getRf(c), getGf(c), getBf(c));
}

int32_t ARGB::getRGB(int32_t c) {
    return c & 0xFFFFFF;
}

// Keeps the alpha byte of c; the three new channels are not masked and must be 0..255.
int32_t ARGB::setRGB(int32_t c, int32_t nr, int32_t ng, int32_t nb) {
    return (c & static_cast<int32_t>(0xFF000000u)) | B::shl(nr, 16) | B::shl(ng, 8) | nb;
}

// The shift is done unsigned because an alpha of 0x80 or more makes c negative: 0xFF000000 must
// give 255, not -1.
int32_t ARGB::getA(int32_t c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c) >> 24);
}
double ARGB::getAf(int32_t c) {
    return B::unit(getA(c));
}
int32_t ARGB::getR(int32_t c) {
    return RGB::getR(c);
}
double ARGB::getRf(int32_t c) {
    return RGB::getRf(c);
}
int32_t ARGB::getG(int32_t c) {
    return RGB::getG(c);
}
double ARGB::getGf(int32_t c) {
    return RGB::getGf(c);
}
int32_t ARGB::getB(int32_t c) {
    return RGB::getB(c);
}
double ARGB::getBf(int32_t c) {
    return RGB::getBf(c);
}

int32_t ARGB::setA(int32_t c, int32_t v) {
    return (c & 0xFFFFFF) | B::shl(v & 0xFF, 24);
}
int32_t ARGB::setAf(int32_t c, double v) {
    return B::shl(B::lbyte(v), 24) | (c & 0xFFFFFF);
}
int32_t ARGB::setR(int32_t c, int32_t v) {
    return RGB::setR(c, v);
}
int32_t ARGB::setRf(int32_t c, double v) {
    return RGB::setRf(c, v);
}
int32_t ARGB::setG(int32_t c, int32_t v) {
    return (c & ~0xFF00) | B::shl(v, 8);
}
int32_t ARGB::setGf(int32_t c, double v) {
    return RGB::setGf(c, v);
}
int32_t ARGB::setB(int32_t c, int32_t v) {
    return (c & ~0xFF) | v;
}
int32_t ARGB::setBf(int32_t c, double v) {
    return RGB::setBf(c, v);
}

}  // namespace zentrel
