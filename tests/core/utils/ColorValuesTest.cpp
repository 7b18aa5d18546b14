/*
 * Pins down how RGB and ARGB convert between channels on a 0 to 1 scale and packed 32-bit
 * integers. ColorBytes turns a channel into a byte, either unlimited or limited to 0..255, and the
 * packing functions differ in whether they limit, mask or let extra bits spill into the next
 * channel. The tables fix that choice function by function, so making two similar functions agree
 * would break a case. The remaining tests cover reading back, interpolation and copying.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/utils/ARGB.h"
#include "core/utils/ColorBytes.h"
#include "core/utils/RGB.h"

using namespace zentrel;

namespace {

// Lets a colour with its top bit set be written in hex and compared with the signed packed values;
// 0x80336699 becomes a negative number with the same bits.
constexpr int32_t u32(uint32_t v) {
    return static_cast<int32_t>(v);
}

struct ByteCase {
    double v;
    int32_t byte;
    int32_t limited;
};

TEST(ColorValues, ByteRoundsHalfAwayFromZeroAndLimitsOnlyInLbyte) {
    // The value is scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.002 gives 0.51 and so
    // 1, and -0.01 gives -2.55 and so -3. A product too large for the integer stops at INT32_MAX
    // even in the unlimited form.
    const ByteCase cases[] = {
        {0.0, 0, 0},    {0.5, 128, 128}, {0.4, 102, 102}, {1.0, 255, 255},         {1.2, 306, 255},
        {-0.01, -3, 0}, {0.002, 1, 1},   {-1.0, -255, 0}, {1e300, INT32_MAX, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorBytes::byte(c.v), c.byte) << c.v;
        EXPECT_EQ(ColorBytes::lbyte(c.v), c.limited) << c.v;
    }
}

TEST(ColorValues, RecordsPackUnmasked) {
    const RGB rgb(0.5, 0.4, 1.2);
    EXPECT_EQ(rgb.getB8(), 306);
    // The channels are 0x80, 0x66 and 0x132; the extra 0x100 of blue turns the green byte into
    // 0x67.
    EXPECT_EQ(rgb.get24(), 0x806732);  // blue's 306 spills into green

    const ARGB white(1, 1, 1, 1);
    EXPECT_EQ(white.get32(), ARGB::WHITE);
    EXPECT_EQ(ARGB::WHITE, -1);
    const ARGB half(0.5, 0.2, 0.4, 0.6);
    EXPECT_EQ(half.get32(), u32(0x80336699u));
    EXPECT_EQ(half.get24(), 0x336699);  // alpha ignored
    EXPECT_EQ(half.getA8(), 128);
}

struct PackCase {
    const char* name;
    std::function<int32_t()> call;
    int32_t expected;
};

TEST(ColorValues, PackedFunctions) {
    // The oversized arguments tell the functions apart. RGB::setG cuts 0x1AB to 0xAB, while
    // ARGB::setG lets the extra bit turn the red byte 0x34 into 0x35. ARGB::setRGB also shows that
    // bits are combined by OR: the 2 of 0x2CD falls on a bit already set in red's 0xAB, which
    // stays 0xAB where a sum would give 0xAD.
    const PackCase cases[] = {
        {"RGB.setRGBf limits", [] { return RGB::setRGBf(0.2, 0.5, 1.5); }, 0x3380FF},
        {"ARGB.setARGBf limits", [] { return ARGB::setARGBf(0.2, 0.5, 1.5, -1.0); }, 0x3380FF00},
        {"RGB.setRGBi masks", [] { return RGB::setRGBi(0x1AB, 0x2CD, -1); }, 0xABCDFF},
        {"ARGB.setARGBi masks", [] { return ARGB::setARGBi(0x180, 1, 2, 3); }, u32(0x80010203u)},
        {"RGB.setG masks", [] { return RGB::setG(0x12345678, 0x1AB); }, 0x1234AB78},
        {"ARGB.setG spills", [] { return ARGB::setG(0x12345678, 0x1AB); }, 0x1235AB78},
        {"RGB.setB masks", [] { return RGB::setB(0x12345678, 0x1AB); }, 0x123456AB},
        {"ARGB.setB spills", [] { return ARGB::setB(0x12345678, 0x1AB); }, 0x123457AB},
        {"RGB.setR masks", [] { return RGB::setR(0x12345678, 0x1AB); }, 0x12AB5678},
        {"ARGB.setR masks", [] { return ARGB::setR(0x12345678, 0x1AB); }, 0x12AB5678},
        {"ARGB.setRGB spills", [] { return ARGB::setRGB(0x12345678, 0x1AB, 0x2CD, 0x3EF); }, 0x13ABCFEF},
        {"ARGB.setA masks", [] { return ARGB::setA(0x12345678, 0x1AB); }, u32(0xAB345678u)},
        {"ARGB.setAf", [] { return ARGB::setAf(0x7F123456, 0.5); }, u32(0x80123456u)},
        {"ARGB.setAf limits", [] { return ARGB::setAf(0, 7.0); }, u32(0xFF000000u)},
        {"RGB.setRf limits", [] { return RGB::setRf(0x0000FF, 2.0); }, 0xFF00FF},
        {"RGB.setGf", [] { return RGB::setGf(u32(0xFFFFFFFFu), 0.0); }, u32(0xFFFF00FFu)},
        {"ARGB.setBf", [] { return ARGB::setBf(u32(0xFF000000u), 0.2); }, u32(0xFF000033u)},
        {"ARGB.getA logical", [] { return ARGB::getA(u32(0x80FFFFFFu)); }, 128},
        {"ARGB.getR", [] { return ARGB::getR(u32(0x80336699u)); }, 0x33},
        {"RGB.getG", [] { return RGB::getG(0x336699); }, 0x66},
        {"RGB.getB", [] { return RGB::getB(u32(0xFF336699u)); }, 0x99},
        {"ARGB.getRGB", [] { return ARGB::getRGB(u32(0x80336699u)); }, 0x336699},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
}

TEST(ColorValues, UnitReadsMultiplyByTheByteStep) {
    const ARGB c = ARGB::toARGB(u32(0x80336699u));
    // Byte 128 does not read back as 0.5 but as about 0.50196, so a unit value can change on its
    // way through a packed colour.
    EXPECT_DOUBLE_EQ(c.a, 128 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(c.r, 0.2);
    EXPECT_DOUBLE_EQ(c.g, 0.4);
    EXPECT_DOUBLE_EQ(c.b, 0.6);
    EXPECT_DOUBLE_EQ(ARGB::getAf(u32(0xFF000000u)), 255 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(RGB::getGf(0x00FF00), 255 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(RGB::getRf(0x00FF00), 0.0);
}

TEST(ColorValues, Lerp) {
    const RGB from(0.5, 0.25, 0.75);
    RGB result;
    // Here the result comes before the fraction; in ARGB::lerp below the fraction comes first.
    from.lerp(RGB(1.0, 0.0, 0.25), result, 0.5);
    EXPECT_DOUBLE_EQ(result.r, 0.75);
    EXPECT_DOUBLE_EQ(result.g, 0.125);
    EXPECT_DOUBLE_EQ(result.b, 0.5);
    EXPECT_DOUBLE_EQ(from.r, 0.5);

    ARGB self(0.0, 0.5, 0.25, 0.75);
    // Each channel moves a quarter of the way, for example red 0.5 + 0.25 * (1 - 0.5) = 0.625.
    self.lerp(ARGB(1.0, 1.0, 0.0, 0.25), 0.25, self);  // into itself
    EXPECT_DOUBLE_EQ(self.a, 0.25);
    EXPECT_DOUBLE_EQ(self.r, 0.625);
    EXPECT_DOUBLE_EQ(self.g, 0.1875);
    EXPECT_DOUBLE_EQ(self.b, 0.625);
}

TEST(ColorValues, SetFromBytesAndCopy) {
    ARGB c(0.7, 0, 0, 0);
    // Only the low byte of each argument counts: 0x133 becomes 0x33 = 51, which is 0.2. Alpha is
    // left alone.
    c.set24(0x133, 0x66, 0x199);
    EXPECT_DOUBLE_EQ(c.a, 0.7);
    EXPECT_DOUBLE_EQ(c.r, 0.2);
    EXPECT_DOUBLE_EQ(c.g, 0.4);
    EXPECT_DOUBLE_EQ(c.b, 0.6);
    c.set32(0x180, 0, 0, 0xFF);
    EXPECT_EQ(c.get32(), u32(0x800000FFu));

    RGB rgb;
    rgb.set24(0x1FF, 0, 0x33);
    EXPECT_EQ(rgb.get24(), 0xFF0033);
    RGB target;
    EXPECT_EQ(&rgb.copy(target), &target);
    EXPECT_EQ(target.get24(), 0xFF0033);
    ARGB into;
    c.copy(into);
    EXPECT_EQ(into.get32(), c.get32());
}

}  // namespace
