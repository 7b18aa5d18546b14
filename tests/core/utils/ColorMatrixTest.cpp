/*
 * Exercises ColorMatrix as a 4x5 colour transform whose rows give the new red, green, blue and
 * alpha, with a constant offset as fifth entry. Most checks flatten a matrix through rowsOf and
 * compare its twenty entries with a literal table in expectRows; the rest send ARGB records or
 * lists of doubles through it. One rule runs through the expected numbers: when operations are
 * chained, the matrix built so far is the left operand of the product, and its offsets are lost.
 * The rotateHue test also depends on state that the matrix keeps between calls and on a static
 * luma weight.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/utils/ARGB.h"
#include "core/utils/ColorMatrix.h"

using namespace zentrel;

namespace {

using Rows = std::array<double, 20>;

// Starts with an empty list and relies on toArray to grow it to twenty entries, which the indexed
// copy needs.
Rows rowsOf(const ColorMatrix& m) {
    std::vector<double> out;
    m.toArray(out);
    Rows rows{};
    for (size_t i = 0; i < 20; ++i) rows[i] = out[i];
    return rows;
}

// A tolerance of exactly 0 selects EXPECT_DOUBLE_EQ, which still accepts 4 units in the last
// place; another value is an absolute bound. Failures name the entry by row and column: index 7 is
// row 7 / 5 + 1 = 2 and column 7 % 5 + 1 = 3, hence m23.
void expectRows(const ColorMatrix& m, const Rows& expected, double tolerance = 0.0,
                const std::string& what = "") {
    const Rows got = rowsOf(m);
    for (size_t i = 0; i < 20; ++i) {
        if (tolerance == 0.0) {
            EXPECT_DOUBLE_EQ(got[i], expected[i]) << what << " entry m" << (i / 5 + 1) << (i % 5 + 1);
        } else {
            EXPECT_NEAR(got[i], expected[i], tolerance) << what << " entry m" << (i / 5 + 1) << (i % 5 + 1);
        }
    }
}

// Takes the entries row by row, the same order in which toArray returns them, so
// rowsOf(matrixOf(r)) gives r back.
ColorMatrix matrixOf(const Rows& r) {
    ColorMatrix m;
    m.set(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14],
          r[15], r[16], r[17], r[18], r[19]);
    return m;
}

constexpr Rows IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// Offsets of the left matrix (9, 4) take no part; B's offsets are mixed by A's rows.
constexpr Rows A = {1, 2, 0, 0, 9, 0, 1, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
constexpr Rows B = {1, 0, 0, 0, 5, 3, 1, 0, 0, 7, 0, 0, 2, 0, 1, 0, 0, 0, 1, 0};
// The first row is traced as m11 = 1 * 1 + 2 * 3 = 7 and m15 = 1 * 5 + 2 * 7 = 19. Had A's offset
// of 9 counted, m15 would be 28.
constexpr Rows A_TIMES_B = {7, 2, 0, 0, 19, 3, 1, 0, 0, 7, 0, 0, 2, 0, 1, 0, 0, 0, 1, 0};

TEST(ColorMatrix, NewMatrixIsTheIdentity) {
    const ColorMatrix m;
    expectRows(m, IDENTITY);
    // The list and the hue matrix are not filled in at construction; preHue appears with the first
    // rotateHue.
    EXPECT_TRUE(m.matrix.empty());
    EXPECT_FALSE(m.hueInitialized);
    EXPECT_EQ(m.preHue, nullptr);
}

TEST(ColorMatrix, ProductDropsTheLeftOffsets) {
    ColorMatrix p;
    ColorMatrix::mulMatrixMatrix(matrixOf(A), matrixOf(B), p);
    expectRows(p, A_TIMES_B, 0, "mulMatrixMatrix");

    // The matrix that mul is called on is the left operand, so its own offsets are the ones
    // dropped.
    ColorMatrix viaMul = matrixOf(A);
    viaMul.mul(B[0], B[1], B[2], B[3], B[4], B[5], B[6], B[7], B[8], B[9], B[10], B[11], B[12], B[13], B[14],
               B[15], B[16], B[17], B[18], B[19]);
    expectRows(viaMul, A_TIMES_B, 0, "mul");

    // The result may be one of the operands, so the product must not read entries it has already
    // replaced. With m11 = 7 written first, m15 would come out as 7 * 5 + 2 * 7 = 49 instead of
    // 19.
    ColorMatrix intoLeft = matrixOf(A);
    ColorMatrix::mulMatrixMatrix(intoLeft, matrixOf(B), intoLeft);
    expectRows(intoLeft, A_TIMES_B, 0, "result is a");
    ColorMatrix intoRight = matrixOf(B);
    ColorMatrix::mulMatrixMatrix(matrixOf(A), intoRight, intoRight);
    expectRows(intoRight, A_TIMES_B, 0, "result is b");

    // Brightness then an identity operand: the brightness is gone.
    ColorMatrix lost;
    // A contrast of 0 multiplies by 1 and adds 128 * (1 - 1) = 0, yet it still runs as a product
    // with the brightened matrix on the left, which discards the 127.5 offsets. Order matters:
    // brightness has to come last to be kept.
    lost.adjustBrightness(0.5).adjustContrast(0);
    expectRows(lost, IDENTITY, 0, "brightness then contrast 0");
}

TEST(ColorMatrix, BlendMixesEntryByEntry) {
    ColorMatrix bright;
    bright.adjustBrightness(1);
    ColorMatrix half;
    // The weight is the share of the second matrix: halfway between offsets 0 and 255 lies 127.5,
    // while entries equal in both stay as they are.
    ColorMatrix::blendMatrixMatrix(ColorMatrix(), bright, half, 0.5);
    expectRows(half, {1, 0, 0, 0, 127.5, 0, 1, 0, 0, 127.5, 0, 0, 1, 0, 127.5, 0, 0, 0, 1, 0});
}

// An operation, run on a fresh identity matrix, and the twenty entries it must leave.
struct OperandCase {
    const char* name;
    std::function<void(ColorMatrix&)> op;
    Rows expected;
};

TEST(ColorMatrix, OperationsOnANewMatrix) {
    const double LR = ColorMatrix::LUMA_R, LG = ColorMatrix::LUMA_G, LB = ColorMatrix::LUMA_B;
    // The two averages use different thirds. T differs from 1/3 by about 3e-9, far more than the
    // 1e-12 tolerance below, so swapping the constants would fail.
    const double T = 0.33333333, I3 = 1.0 / 3.0;
    // In setChannels each argument is a bit set for one output row: 1 is red, 2 green, 4 blue and
    // 8 alpha. The chosen sources share the weight equally, so 6 gives green and blue 0.5 each, 15
    // gives four quarters and 0 an empty row. Thresholds scale first and then subtract the scaled
    // limit: threshold(100) has the offset -100 * 256 = -25600, and thresholdAlpha(10, 2) has -10
    // * 2 = -20. In the hue case the other rows are cleared so that only green is compared; its
    // additions 0.143 + 0.14 - 0.283 cancel, which leaves grey unchanged.
    const OperandCase cases[] = {
        {"adjustBrightness(1)",
         [](ColorMatrix& m) { m.adjustBrightness(1); },
         {1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}},
        {"adjustBrightnessRGB",
         [](ColorMatrix& m) { m.adjustBrightnessRGB(0.2, -1, 0); },
         {1, 0, 0, 0, 51, 0, 1, 0, 0, -255, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        // 128 * (1 - 1.3), which is not -128 * 0.3 in doubles.
        {"adjustContrast(0.3)",
         [](ColorMatrix& m) { m.adjustContrast(0.3); },
         {1.3, 0, 0,   0, -38.400000000000006, 0, 1.3, 0, 0, -38.400000000000006,
          0,   0, 1.3, 0, -38.400000000000006, 0, 0,   0, 1, 0}},
        {"invert", [](ColorMatrix& m) { m.invert(); }, {-1, 0, 0,  0, 255, 0, -1, 0, 0, 255,
                                                        0,  0, -1, 0, 255, 0, 0,  0, 1, 0}},
        {"adjustSaturation(0)",
         [](ColorMatrix& m) { m.adjustSaturation(0); },
         {LR, LG, LB, 0, 0, LR, LG, LB, 0, 0, LR, LG, LB, 0, 0, 0, 0, 0, 1, 0}},
        {"desaturate", [](ColorMatrix& m) { m.desaturate(); }, {LR, LG, LB, 0, 0, LR, LG, LB, 0, 0,
                                                                LR, LG, LB, 0, 0, 0,  0,  0,  1, 0}},
        {"average()", [](ColorMatrix& m) { m.average(); }, {T, T, T, 0, 0, T, T, T, 0, 0,
                                                            T, T, T, 0, 0, 0, 0, 0, 1, 0}},
        {"averageRGB2Alpha",
         [](ColorMatrix& m) { m.averageRGB2Alpha(); },
         {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, I3, I3, I3, 0, 0}},
        {"luminance2Alpha", [](ColorMatrix& m) { m.luminance2Alpha(); }, {0, 0, 0, 0, 255, 0,  0,  0,  0, 255,
                                                                          0, 0, 0, 0, 255, LR, LG, LB, 0, 0}},
        {"rgb2Alpha",
         [](ColorMatrix& m) { m.rgb2Alpha(0.5, 0.25, 2); },
         {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0.5, 0.25, 2, 0, 0}},
        {"setChannels(6, 1, 15, 0)",
         [](ColorMatrix& m) { m.setChannels(6, 1, 15, 0); },
         {0, 0.5, 0.5, 0, 0, 1, 0, 0, 0, 0, 0.25, 0.25, 0.25, 0.25, 0, 0, 0, 0, 0, 0}},
        {"setChannels() defaults", [](ColorMatrix& m) { m.setChannels(); }, IDENTITY},
        {"setChannels high bits ignored",
         [](ColorMatrix& m) { m.setChannels(0x11, 0x20, 4, 8); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"threshold(100)",
         [](ColorMatrix& m) { m.threshold(100); },
         {256 * LR, 256 * LG, 256 * LB, 0, -25600, 256 * LR, 256 * LG, 256 * LB, 0, -25600,
          256 * LR, 256 * LG, 256 * LB, 0, -25600, 0,        0,        0,        1, 0}},
        {"thresholdAlpha(10, 2)",
         [](ColorMatrix& m) { m.thresholdAlpha(10, 2); },
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2, -20}},
        {"adjustAlphaContrast(1)",
         [](ColorMatrix& m) { m.adjustAlphaContrast(1); },
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2, -128}},
        {"setMultiplicators",
         [](ColorMatrix& m) { m.setMultiplicators(2, 3, 4, 5); },
         {2, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 5, 0}},
        {"setAlpha", [](ColorMatrix& m) { m.setAlpha(0.5); }, {1, 0, 0, 0, 0, 0, 1, 0, 0,   0,
                                                               0, 0, 1, 0, 0, 0, 0, 0, 0.5, 0}},
        {"invertAlpha", [](ColorMatrix& m) { m.invertAlpha(); }, {1, 0, 0, 0, 0, 0, 1, 0, 0,  0,
                                                                  0, 0, 1, 0, 0, 0, 0, 0, -1, 255}},
        {"colorize(red)",
         [](ColorMatrix& m) { m.colorize(0xFF0000); },
         {255 * 0.00392156862745098 * LR,
          255 * 0.00392156862745098 * LG,
          255 * 0.00392156862745098 * LB,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          1,
          0}},
        {"colorize(0, 0) changes nothing", [](ColorMatrix& m) { m.colorize(0x123456, 0); }, IDENTITY},
        {"shearGreen replaces",
         [](ColorMatrix& m) { m.adjustBrightness(1).shearGreen(2, 3); },
         {1, 0, 0, 0, 0, 2, 1, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"shearRed", [](ColorMatrix& m) { m.shearRed(2, 3); }, {1, 2, 3, 0, 0, 0, 1, 0, 0, 0,
                                                                0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"shearBlue", [](ColorMatrix& m) { m.shearBlue(2, 3); }, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                                                  2, 3, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"identity after invert", [](ColorMatrix& m) { m.invert().identity(); }, IDENTITY},
        {"clearChannels(red)",
         [](ColorMatrix& m) { m.adjustBrightness(1).clearChannels(true, false, false, false); },
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}},
        {"adjustHue(90) row G",
         [](ColorMatrix& m) { m.adjustHue(90).clearChannels(true, false, true, true); },
         {0, 0, 0, 0, 0, LR + 0.143, LG + 0.14, LB - 0.283, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ColorMatrix m;
        c.op(m);
        // The small tolerance allows for rounding where the matrix reaches a value by another
        // order of arithmetic than the table.
        expectRows(m, c.expected, 1e-12, c.name);
    }
}

// Distinct entries 1 to 20 show that nothing is moved or mixed. Saturation 1 acts as an identity
// operand, so only the offsets 5, 10, 15 and 20 turn to 0.
TEST(ColorMatrix, SaturationOneKeepsTheFourByFourAndDropsOffsets) {
    const Rows start = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    ColorMatrix m = matrixOf(start);
    m.adjustSaturation(1);
    expectRows(m, {1, 2, 3, 4, 0, 6, 7, 8, 9, 0, 11, 12, 13, 14, 0, 16, 17, 18, 19, 0}, 1e-12);
}

TEST(ColorMatrix, HueTurnsKeepGrey) {
    for (double degrees : {0.0, 37.0, 90.0, 180.0, -120.0}) {
        ColorMatrix m;
        m.adjustHue(degrees);
        ARGB grey(255, 128, 128, 128);
        // Rounding hides small errors here: a result such as 127.9999 becomes 128 after 0.5 is
        // added and the fraction cut.
        m.applyMatrix(grey, grey);
        EXPECT_EQ(grey.r, 128) << degrees;
        EXPECT_EQ(grey.g, 128) << degrees;
        EXPECT_EQ(grey.b, 128) << degrees;
    }
    ColorMatrix quarter;
    quarter.adjustHue(90);
    ARGB red(255, 255, 0, 0);
    quarter.applyMatrix(red, red);
    // Guards against a turn that does nothing, which the grey checks alone would accept.
    EXPECT_NE(red.r, 255);  // the hue moved
}

TEST(ColorMatrix, HueRotationAboutTheGreyAxis) {
    for (double degrees : {0.0, 360.0}) {
        ColorMatrix m;
        m.rotateHue(degrees);
        expectRows(m, IDENTITY, 1e-9, "a full or no turn");
    }
    ColorMatrix m;
    m.rotateHue(60);
    ColorMatrix* pre = m.preHue.get();
    // The assertion must come before the static weight is changed, since it leaves the test on
    // failure and would skip the line that restores it.
    ASSERT_NE(pre, nullptr);
    // Keeps the numbers as well as the pointer, because the same object could still have been
    // turned or rebuilt in place.
    const Rows unturned = rowsOf(*pre);
    const double saved = ColorMatrix::LUMA_R2;
    // LUMA_R2 is shared by all matrices, so it is put back right after the one call that runs
    // under it and before any check.
    ColorMatrix::LUMA_R2 = 0.9;  // later calls reuse the matrices made first
    m.rotateHue(-60);
    ColorMatrix::LUMA_R2 = saved;
    EXPECT_EQ(m.preHue.get(), pre);
    expectRows(*m.preHue, unturned, 0, "preHue kept");
    // The two turns cancel only if both use the same prepared matrices, whatever the weight is by
    // then.
    expectRows(m, IDENTITY, 1e-9, "turned there and back");
}

struct ApplyCase {
    const char* name;
    std::function<void(ColorMatrix&)> op;
    ARGB in;  // a, r, g, b on 0..255
    ARGB out;
};

TEST(ColorMatrix, ApplyMatrixTruncatesAndLimits) {
    // The identity case traces the rounding: 10.4 + 0.5 is cut to 10, 20.6 + 0.5 to 21, and -0.7 +
    // 0.5 = -0.2 to 0, while alpha 300 is limited to 255. Alpha contrast 1 doubles and subtracts
    // 128, so 100 gives 72 and 200 gives 272, limited to 255. The huge sums need limiting too, as
    // converting a double beyond the integer's range is undefined in C++.
    const ApplyCase cases[] = {
        {"identity rounds by truncation after +0.5", [](ColorMatrix&) {}, ARGB(300, 10.4, 20.6, -0.7),
         ARGB(255, 10, 21, 0)},
        {"invert", [](ColorMatrix& m) { m.invert(); }, ARGB(255, 10, 20, 30), ARGB(255, 245, 235, 225)},
        {"alpha contrast", [](ColorMatrix& m) { m.adjustAlphaContrast(1); }, ARGB(100, 0, 0, 0),
         ARGB(72, 0, 0, 0)},
        {"alpha contrast above a byte", [](ColorMatrix& m) { m.adjustAlphaContrast(1); }, ARGB(200, 0, 0, 0),
         ARGB(255, 0, 0, 0)},
        {"threshold above", [](ColorMatrix& m) { m.threshold(128); }, ARGB(255, 200, 200, 200),
         ARGB(255, 255, 255, 255)},
        {"threshold below", [](ColorMatrix& m) { m.threshold(128); }, ARGB(255, 100, 100, 100),
         ARGB(255, 0, 0, 0)},
        {"colorize red on white", [](ColorMatrix& m) { m.colorize(0xFF0000); }, ARGB(255, 255, 255, 255),
         ARGB(255, 255, 0, 0)},
        {"huge sums", [](ColorMatrix& m) { m.setMultiplicators(1e300, -1e300, 1, 1); }, ARGB(1, 1, 1, 1),
         ARGB(1, 255, 0, 1)},
    };
    for (const auto& c : cases) {
        ColorMatrix m;
        c.op(m);
        ARGB target;
        EXPECT_EQ(&m.applyMatrix(c.in, target), &target);
        EXPECT_EQ(target.a, c.out.a) << c.name;
        EXPECT_EQ(target.r, c.out.r) << c.name;
        EXPECT_EQ(target.g, c.out.g) << c.name;
        EXPECT_EQ(target.b, c.out.b) << c.name;
    }
    // Source and target the same record: every channel reads the old values.
    ColorMatrix swap;
    // Red reads green and green reads red. If red were stored before green was worked out, both
    // would end up as 20.
    swap.set(0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
    ARGB c(255, 10, 20, 30);
    swap.applyMatrix(c, c);
    EXPECT_EQ(c.r, 20);
    EXPECT_EQ(c.g, 10);
}

TEST(ColorMatrix, TransformVectorAndToArrayGrowLists) {
    ColorMatrix m;
    m.adjustBrightness(0.2);
    std::vector<double> empty;
    // Missing channels count as 0 and the list grows to four entries, so only the offsets 0.2 *
    // 255 = 51 remain.
    EXPECT_EQ(m.transformVector(empty), (std::vector<double>{51, 51, 51, 0}));
    std::vector<double> v = {1, 2};
    EXPECT_EQ(m.transformVector(v), (std::vector<double>{52, 53, 51, 0}));
    // The fifth entry is neither read nor changed: red is 1 + 51 = 52, not 1 + 99 * 51.
    std::vector<double> longer = {1, 2, 3, 4, 99};
    m.transformVector(longer);
    EXPECT_EQ(longer, (std::vector<double>{52, 53, 54, 4, 99}));

    // Only the first twenty places are overwritten; a longer list keeps its size and its tail.
    std::vector<double> list(25, 7.0);
    ColorMatrix().toArray(list);
    ASSERT_EQ(list.size(), 25u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(list[i], IDENTITY[i]) << i;
    for (size_t i = 20; i < 25; ++i) EXPECT_EQ(list[i], 7.0) << i;
}

}  // namespace
