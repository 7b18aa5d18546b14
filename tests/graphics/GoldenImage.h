#pragma once
// Golden-image comparison for the rendering tests: a region of the stage, read back, against a
// small PNG under tests/graphics/golden/.
//
// The goldens are made by the code under test and checked by eye before they are committed (each
// test says what was checked). To remake them: run the test with ZENTREL_UPDATE_GOLDEN=1, look at
// the new PNGs, and commit them only when they show what the test describes. On a mismatch the
// rendered image is written to <build>/golden-actual/<name>.png for inspection.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace testsupport {

inline std::shared_ptr<platform::BitmapData> crop(const platform::BitmapData& image, int x, int y, int w,
                                                  int h) {
    auto out = std::make_shared<platform::BitmapData>(w, h, true, 0);
    out->copyPixels(
        image,
        {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h)},
        {0, 0});
    return out;
}

// Every channel (alpha included) within `tolerance` of the golden, except at most
// `outlierFraction` of the pixels.
inline ::testing::AssertionResult matchesGolden(const platform::BitmapData& actual, const std::string& name,
                                                int tolerance, double outlierFraction) {
    const std::string goldenPath =
        std::string(ZENTREL_SOURCE_DIR) + "/tests/graphics/golden/" + name + ".png";
    if (std::getenv("ZENTREL_UPDATE_GOLDEN")) {
        if (!actual.savePNG(goldenPath))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        return ::testing::AssertionSuccess() << "wrote " << goldenPath;
    }
    auto golden = platform::BitmapData::load(goldenPath);
    auto keepActual = [&] {
        std::filesystem::path dir = std::filesystem::path(ZENTREL_BINARY_DIR) / "golden-actual";
        std::filesystem::create_directories(dir);
        actual.savePNG((dir / (name + ".png")).string());
        return (dir / (name + ".png")).string();
    };
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << goldenPath;
    if (golden->width() != actual.width() || golden->height() != actual.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                             << ", golden " << golden->width() << "x" << golden->height();
    int outliers = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            uint32_t a = actual.getPixel32(x, y), g = golden->getPixel32(x, y);
            int diff = 0;
            for (int shift : {24, 16, 8, 0})
                diff = std::max(diff, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((g >> shift) & 0xFF)));
            if (diff > tolerance) {
                if (outliers++ == 0) firstX = x, firstY = y;
                worst = std::max(worst, diff);
            }
        }
    const int allowed = static_cast<int>(outlierFraction * actual.width() * actual.height());
    if (outliers > allowed) {
        return ::testing::AssertionFailure()
               << outliers << " pixels differ by more than " << tolerance << " (allowed " << allowed
               << "), worst " << worst << ", first at (" << firstX << ", " << firstY << "): 0x" << std::hex
               << actual.getPixel32(firstX, firstY) << " for 0x" << golden->getPixel32(firstX, firstY)
               << std::dec << "; rendered image: " << keepActual();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
