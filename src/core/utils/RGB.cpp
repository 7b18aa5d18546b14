/*
 * Converts between unit channels held as doubles and single bytes or packed integers. The members
 * work on the record's own r, g and b, while the static functions take a packed colour and return
 * a new one without touching a record. Scaling and rounding are left to ColorBytes, so the code
 * here is mostly shifts and masks.
 */
#include "core/utils/RGB.h"

#include "core/utils/ColorBytes.h"

namespace zentrel {

using B = ColorBytes;

void RGB::set(double nr, double ng, double nb) {
    r = nr;
    g = ng;
    b = nb;
}

void RGB::lerp(const RGB& target, RGB& result, double t) const {
    const RGB from = *this;  // result may be this record
    result.r = from.r + (target.r - from.r) * t;
    result.g = from.g + (target.g - from.g) * t;
    result.b = from.b + (target.b - from.b) * t;
}

int32_t RGB::getR8() const {
    return B::byte(r);
}
int32_t RGB::getG8() const {
    return B::byte(g);
}
int32_t RGB::getB8() const {
    return B::byte(b);
}

int32_t RGB::get24() const {
    return B::pack24(r, g, b);
}

void RGB::set24(int32_t nr, int32_t ng, int32_t nb) {
    r = B::unit(nr & 0xFF);
    g = B::unit(ng & 0xFF);
    b = B::unit(nb & 0xFF);
}

RGB& RGB::copy(RGB& target) const {
    target.r = r;
    target.g = g;
    target.b = b;
    return target;
}

int32_t RGB::setRGBi(int32_t nr, int32_t ng, int32_t nb) {
    return ((nr & 0xFF) << 16) | ((ng & 0xFF) << 8) | (nb & 0xFF);
}

int32_t RGB::setRGBf(double nr, double ng, double nb) {
    return setRGBi(B::lbyte(nr), B::lbyte(ng), B::lbyte(nb));
}

int32_t RGB::getR(int32_t c) {
    return (c >> 16) & 0xFF;
}
double RGB::getRf(int32_t c) {
    return B::unit(getR(c));
}
int32_t RGB::getG(int32_t c) {
    return (c >> 8) & 0xFF;
}
double RGB::getGf(int32_t c) {
    return B::unit(getG(c));
}
int32_t RGB::getB(int32_t c) {
    return c & 0xFF;
}
double RGB::getBf(int32_t c) {
    return B::unit(getB(c));
}

// Clears the red byte and keeps the other bits, including those above red. The mask after the
// shift drops excess bits of v: 0x1AB put into 0x123456 gives 0xAB3456.
int32_t RGB::setR(int32_t c, int32_t v) {
    return (c & ~0xFF0000) | (B::shl(v, 16) & 0xFF0000);
}
int32_t RGB::setRf(int32_t c, double v) {
    return setR(c, B::lbyte(v));
}
int32_t RGB::setG(int32_t c, int32_t v) {
    return (c & ~0xFF00) | (B::shl(v, 8) & 0xFF00);
}
int32_t RGB::setGf(int32_t c, double v) {
    return setG(c, B::lbyte(v));
}
int32_t RGB::setB(int32_t c, int32_t v) {
    return (c & ~0xFF) | (v & 0xFF);
}
int32_t RGB::setBf(int32_t c, double v) {
    return setB(c, B::lbyte(v));
}

}  // namespace zentrel
