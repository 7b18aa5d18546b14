/*
 * Checks the colour filters that scripts create against coefficients worked out by hand. A filter
 * is a plain list: its name, then a matrix of four rows (red, green, blue, alpha) with five
 * columns, the last being an offset. Each case builds its filter while the table is set up, and
 * one loop compares them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behavior/Script.h"
#include "core/utils/ColorMatrix.h"

using namespace zentrel;

namespace {

struct FilterCase {
    const char* what;
    platform::Value filter;
    const char* name;
    std::vector<double> coefficients;
};

TEST(ColorFilters, NameThenTwentyCoefficients) {
    const double LR = ColorMatrix::LUMA_R, LG = ColorMatrix::LUMA_G, LB = ColorMatrix::LUMA_B;
    // Brightness is a percentage of 255 in the offset column: -20 gives -51. Saturation blends
    // between the luma weights in every colour row at 0 and the identity at 100. At 90 degrees the
    // cosine is 0 and the sine 1, so the red row comes to 0, 0, 1.
    const FilterCase cases[] = {
        {"brightness 100",
         Script::createBrightnessFilter(100),
         "BrightnessFilter",
         {1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}},
        {"brightness -20",
         Script::createBrightnessFilter(-20),
         "BrightnessFilter",
         {1, 0, 0, 0, -51, 0, 1, 0, 0, -51, 0, 0, 1, 0, -51, 0, 0, 0, 1, 0}},
        {"saturation 0", Script::createSaturationFilter(0), "SaturationFilter", {LR, LG, LB, 0,  0,  LR, LG,
                                                                                 LB, 0,  0,  LR, LG, LB, 0,
                                                                                 0,  0,  0,  0,  1,  0}},
        {"saturation 100", Script::createSaturationFilter(100), "SaturationFilter", {1, 0, 0, 0, 0, 0, 1,
                                                                                     0, 0, 0, 0, 0, 1, 0,
                                                                                     0, 0, 0, 0, 1, 0}},
        // Degrees as given, not scaled: 90 turns row G to the fixed weights.
        {"hue 90",
         Script::createHueFilter(90),
         "HueFilter",
         {0,       0,       1, 0, 0, LR + 0.143, LG + 0.14, LB - 0.283, 0, 0, LR - (1 - LR),
          LG + LG, LB + LB, 0, 0, 0, 0,          0,         1,          0}},
    };
    for (const auto& c : cases) {
        const auto list = c.filter.listRef();
        // Both checks stop the test, because the lines below index the list.
        ASSERT_NE(list, nullptr) << c.what;
        ASSERT_EQ(list->size(), 21u) << c.what;
        EXPECT_EQ((*list)[0].asString(), c.name) << c.what;
        for (size_t i = 0; i < 20; ++i) {
            // Whole numbers such as 0 and 1 must be stored as floats too; the name takes index 0,
            // hence the shift by one.
            EXPECT_TRUE((*list)[i + 1].isFloat()) << c.what << " " << i;
            EXPECT_NEAR((*list)[i + 1].asFloat(), c.coefficients[i], 1e-12) << c.what << " coefficient " << i;
        }
    }
}

}  // namespace
