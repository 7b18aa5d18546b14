/*
 * Checks how a game of a given logical size is scaled and placed in a window or on a full screen.
 * A test fills a FitSettings, passes it to fitScreen with the window size, monitor size and DPI,
 * and reads the outcome from three places: the returned ScreenFit with its root placement and log,
 * the settings, and the device flags. Both settings and flags are written by the call, so what one
 * fitting leaves in them reaches the next fitting that is given the same objects. The table-driven
 * tests therefore build new ones for each case.
 */
#include "core/ScreenFit.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zentrel;

namespace {

// Matches a whole log line, so "1920" is not satisfied by "Screen Width: 1920".
bool hasLine(const ScreenFit& fit, const std::string& line) {
    return std::find(fit.log.begin(), fit.log.end(), line) != fit.log.end();
}
// Matches the start of a line: rfind with position 0 can find the prefix nowhere else. It suits
// checks that no line of a kind was logged, whatever its value.
bool hasPrefix(const ScreenFit& fit, const std::string& prefix) {
    return std::any_of(fit.log.begin(), fit.log.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The root's placement: its scale on both axes, its position and its scroll rectangle.
void expectRoot(const ScreenFit& fit, double scale, double x, double y, double scrollWidth,
                double scrollHeight) {
    // Compared exactly, so this helper suits scales such as 1 and 3 that a double holds without
    // rounding; the tests with fractional scales use EXPECT_NEAR instead.
    EXPECT_EQ(fit.scaleX, scale);
    EXPECT_EQ(fit.scaleY, scale);
    EXPECT_EQ(fit.x, x);
    EXPECT_EQ(fit.y, y);
    EXPECT_EQ(fit.scrollWidth, scrollWidth);
    EXPECT_EQ(fit.scrollHeight, scrollHeight);
}

}  // namespace

// With the window equal to the game's 864 x 480 and full screen off, no algorithm is chosen and no
// theoretical scale logged, although the monitor itself is larger.
TEST(ScreenFit, WindowOfTheGamesOwnSizeKeepsTheRootAsItIs) {
    FitSettings s;
    DeviceFlags flags;
    ScreenFit fit = fitScreen(s, {864, 480, 1920, 1080, 96}, false, flags);
    EXPECT_EQ(fit.SCALE, 1.0);
    EXPECT_EQ(fit.IMG_BASE, "1x");
    expectRoot(fit, 1.0, 0.0, 0.0, 864, 480);
    EXPECT_FALSE(hasPrefix(fit, "Algorithm:"));
    EXPECT_FALSE(hasPrefix(fit, "Theoretical Scale:"));
    EXPECT_EQ(s.stageWidth, 864);
    EXPECT_EQ(s.stageHeight, 480);
    EXPECT_EQ(fit.log.front(), "Stage Width: 864");
}

// The worked cases: full screen on several monitors with this game's manifest.
TEST(ScreenFit, FullScreenCases) {
    struct Case {
        int resX, resY;
        double maxScale;
        double scale, x, y, assetScale;
        const char* imgBase;
        const char* algorithm;
        bool widescreen;
    };
    // Letterboxing takes the smaller of the two axis ratios and centres the rest. 1920 / 864 =
    // 2.222 gives a height of 1066.67, leaving 6.67 above and below. On 2560 x 1080 the width
    // ratio 2.96 would be too tall, so 1080 / 480 = 2.25 applies: the width is 1944 and x is (2560
    // - 1944) / 2 = 308. With 2x assets the root holds 1728 x 960, so its scale halves to 1.111
    // while the picture covers the same area.
    const Case cases[] = {
        {1920, 1080, 1.0, 1920.0 / 864, 0, (1080 - 480 * 1920.0 / 864) * 0.5, 1.0, "1x",
         "Algorithm: Scale to Fit (Letterbox)", false},
        {1024, 768, 1.0, 1024.0 / 864, 0, (768 - 480 * 1024.0 / 864) * 0.5, 1.0, "1x",
         "Algorithm: Scale to Fit (Letterbox)", false},
        {2560, 1080, 1.0, 2.25, 308, 0, 1.0, "1x", "Algorithm: Scale to Fit (Letterbox)", true},
        {1920, 1080, 2.0, 1920.0 / 1728, 0, (1080 - 960 * 1920.0 / 1728) * 0.5, 2.0, "2x",
         "Algorithm: Scale to Fit (Letterbox)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resX) + "x" + std::to_string(c.resY));
        FitSettings s;
        s.maxScale = c.maxScale;
        DeviceFlags flags;
        // The casts are needed because braces do not allow a non-constant int to narrow to double.
        ScreenFit fit = fitScreen(s, {864, 480, double(c.resX), double(c.resY), 96}, true, flags);
        EXPECT_NEAR(fit.scaleX, c.scale, 1e-12);
        EXPECT_NEAR(fit.scaleY, c.scale, 1e-12);
        EXPECT_NEAR(fit.x, c.x, 1e-9);
        EXPECT_NEAR(fit.y, c.y, 1e-9);
        EXPECT_EQ(fit.SCALE, c.assetScale);
        EXPECT_EQ(fit.IMG_BASE, c.imgBase);
        EXPECT_TRUE(hasLine(fit, c.algorithm));
        EXPECT_EQ(hasLine(fit, "Widescreen (Aspect Ratio > 1.5)"), c.widescreen);
        // The logical size comes back after the fitting.
        EXPECT_EQ(s.stageWidth, 864);
        EXPECT_EQ(s.stageHeight, 480);
    }
}

// The ratios 1920 / 864 = 2.22 and 1080 / 480 = 2.25 yield a theoretical scale of 2, while the
// root still uses the unrounded 2.22.
TEST(ScreenFit, Monitor1920TheoreticalScaleIsTwo) {
    FitSettings s;
    DeviceFlags flags;
    ScreenFit fit = fitScreen(s, {864, 480, 1920, 1080, 96}, true, flags);
    EXPECT_EQ(fit.theoreticalScale, 2.0);
    EXPECT_TRUE(hasLine(fit, "Theoretical Scale: 2"));
    EXPECT_NEAR(fit.y, 6.6666666667, 1e-9);
}

// On this wide monitor each fitting exchanges scaleToFit1 and scaleToFit2 in the caller's
// settings, so a second call with the same object restores the first state. Code that fits
// repeatedly must expect the flags to alternate.
TEST(ScreenFit, WidescreenSwapIsUndoneByTheNextFitting) {
    FitSettings s;
    DeviceFlags flags;
    fitScreen(s, {864, 480, 2560, 1080, 96}, true, flags);
    EXPECT_FALSE(s.scaleToFit1);
    EXPECT_TRUE(s.scaleToFit2);
    fitScreen(s, {864, 480, 2560, 1080, 96}, true, flags);
    EXPECT_TRUE(s.scaleToFit1);
    EXPECT_FALSE(s.scaleToFit2);
}

// The scale comes from the window, 1296 / 864 = 720 / 480 = 1.5, and so does the "Screen Width"
// line; the bare "1920" and "1080" lines carry the monitor's size.
TEST(ScreenFit, WindowOfAnotherSizeIsFittedLikeAScreenButReportsTheMonitor) {
    FitSettings s;
    DeviceFlags flags;
    ScreenFit fit = fitScreen(s, {1296, 720, 1920, 1080, 96}, false, flags);
    EXPECT_NEAR(fit.scaleX, 1.5, 1e-12);
    EXPECT_NEAR(fit.scaleY, 1.5, 1e-12);
    EXPECT_NEAR(fit.x, 0, 1e-9);
    EXPECT_NEAR(fit.y, 0, 1e-9);
    EXPECT_TRUE(hasLine(fit, "Screen Width: 1296"));
    EXPECT_TRUE(hasLine(fit, "1920"));
    EXPECT_TRUE(hasLine(fit, "1080"));
}

TEST(ScreenFit, ScaleToFitFullScreenGrowsTheLogicalSize) {
    FitSettings s;
    s.scaleToFit1 = false;
    s.scaleToFit3 = true;
    DeviceFlags flags;
    ScreenFit fit = fitScreen(s, {864, 480, 1920, 1080, 96}, true, flags);
    EXPECT_NEAR(fit.scaleX, 1920.0 / 864, 1e-12);
    EXPECT_EQ(fit.x, 0);
    EXPECT_EQ(fit.y, 0);
    EXPECT_EQ(fit.scrollWidth, 1920);
    EXPECT_EQ(fit.scrollHeight, 1080);
    EXPECT_EQ(s.stageWidth, 864);
    // 1080 / (1920 / 864) = 486: the logical height grows by 6 to fill the screen without bars,
    // and unlike with letterboxing it stays changed after the call.
    EXPECT_EQ(s.stageHeight, 486);
    EXPECT_TRUE(hasLine(fit, "Algorithm: Scale to Fit (Full Screen)"));
}

TEST(ScreenFit, OtherAlgorithms) {
    struct Case {
        const char* name;
        bool stretch, fit1;
        double maxScale;
        int resX, resY;
        double sx, sy, x, y;
        const char* algorithm;
    };
    // Stretching wins even though scaleToFit1 is set too, and scales each axis on its own: 2.22 by
    // 2.5. Integer scaling uses 2 on 1920 x 1080, leaving margins of 96 and 60. On 800 x 600 the
    // smaller ratio 800 / 864 = 0.926 is used, and raising maxScale to 4 does not change that.
    const Case cases[] = {
        {"stretch", true, true, 1.0, 1920, 1200, 1920.0 / 864, 1200.0 / 480, 0, 0, "Algorithm: Stretch to Fit"},
        {"integer", false, false, 1.0, 1920, 1080, 2, 2, (1920 - 1728) * 0.5, (1080 - 960) * 0.5,
         "Algorithm: No Scaling (Integer Scaling)"},
        // A screen smaller than the game shrinks it rather than scaling by zero.
        {"integer, small screen", false, false, 1.0, 800, 600, 800.0 / 864, 800.0 / 864, 0,
         (600 - 480 * 800.0 / 864) * 0.5, "Algorithm: No Scaling (Integer Scaling)"},
        {"no flag, large max", false, false, 4.0, 800, 600, 800.0 / 864, 800.0 / 864, 0,
         (600 - 480 * 800.0 / 864) * 0.5, "Algorithm: No Scaling (Integer Scaling)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FitSettings s;
        s.stretchToFit = c.stretch;
        s.scaleToFit1 = c.fit1;
        s.maxScale = c.maxScale;
        DeviceFlags flags;
        ScreenFit fit = fitScreen(s, {864, 480, double(c.resX), double(c.resY), 96}, true, flags);
        EXPECT_NEAR(fit.scaleX, c.sx, 1e-12);
        EXPECT_NEAR(fit.scaleY, c.sy, 1e-12);
        EXPECT_NEAR(fit.x, c.x, 1e-9);
        EXPECT_NEAR(fit.y, c.y, 1e-9);
        EXPECT_TRUE(hasLine(fit, c.algorithm));
    }
}

TEST(ScreenFit, DeviceFlagsByScreenSizeAreSetAndNeverCleared) {
    FitSettings s;
    DeviceFlags flags;
    fitScreen(s, {864, 480, 1024, 768, 132}, true, flags);
    EXPECT_TRUE(flags.isTabletIOS);
    // Settings start afresh but the flags are carried over, so the tablet flag found below can
    // come only from the first call.
    s = FitSettings{};
    fitScreen(s, {864, 480, 1334, 750, 326}, true, flags);
    EXPECT_TRUE(flags.isIPhone6);
    EXPECT_TRUE(flags.isTabletIOS);
    EXPECT_FALSE(flags.isStandardIOS);
}

TEST(ScreenFit, LogLinesInOrder) {
    struct Case {
        const char* name;
        ScreenInfo screen;
        bool fullScreen;
        std::vector<std::string> log;
    };
    // Whole logs are compared, so an added, missing or reordered line fails. Whole numbers print
    // without a decimal part and 1920 / 864 with 15 significant digits. The "Theoretical Scale"
    // line and the monitor lines, ending in "true" for landscape, appear in the full-screen cases
    // but not in the window case.
    const Case cases[] = {
        {"window of the game's size",
         {864, 480, 1920, 1080, 96},
         false,
         {"Stage Width: 864", "Stage Height: 480", "Screen Width: 864", "Screen Height: 480", "Screen DPI: 96",
          "Max Scale: 1", "Engine Scale: 1x", "Scale X: 1", "Scale Y: 1"}},
        {"full screen on 1920 x 1080",
         {864, 480, 1920, 1080, 96},
         true,
         {"Stage Width: 864", "Stage Height: 480", "Screen Width: 1920", "Screen Height: 1080", "Screen DPI: 96",
          "Theoretical Scale: 2", "Max Scale: 1", "Engine Scale: 1x", "1920", "1080", "true",
          "Algorithm: Scale to Fit (Letterbox)", "Scale X: 2.22222222222222", "Scale Y: 2.22222222222222"}},
        {"full screen on 2560 x 1080",
         {864, 480, 2560, 1080, 120},
         true,
         {"Stage Width: 864", "Stage Height: 480", "Screen Width: 2560", "Screen Height: 1080", "Screen DPI: 120",
          "Widescreen (Aspect Ratio > 1.5)", "Theoretical Scale: 2", "Max Scale: 1", "Engine Scale: 1x", "2560",
          "1080", "true", "Algorithm: Scale to Fit (Letterbox)", "Scale X: 2.25", "Scale Y: 2.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitSettings s;
        DeviceFlags flags;
        EXPECT_EQ(fitScreen(s, c.screen, c.fullScreen, flags).log, c.log);
    }
}

// A portrait game (480 × 864) in full screen on a portrait monitor: the other column of the
// algorithm table.
TEST(ScreenFit, PortraitAlgorithms) {
    struct Case {
        const char* name;
        bool fit1, fit2, fit3;
        double sx, x, y;
        const char* algorithm;
    };
    const double heightFit = 1920.0 / 864;
    // Fit 1 gives a width of 1066.67 and side margins of 6.67. Fit 2 scales by 1080 / 480 = 2.25,
    // so the height is 1944 and y is -12: the picture overruns the 1920 screen by 12 at top and
    // bottom.
    const Case cases[] = {
        {"fit 1 fits the height", true, false, false, heightFit, (1080 - heightFit * 480) * 0.5, 0,
         "Algorithm: Scale to Fit (Letterbox)"},
        {"fit 2 fits the width", false, true, false, 2.25, 0, (1920 - 2.25 * 864) * 0.5,
         "Algorithm: Scale to Fit (Fill)"},
        // The width would make the game taller than the screen, so the height is fitted instead.
        {"fit 3", false, false, true, heightFit, 0, 0, "Algorithm: Scale to Fit (Full Screen)"},
        {"integer", false, false, false, 2, (1080 - 960) * 0.5, (1920 - 1728) * 0.5,
         "Algorithm: No Scaling (Integer Scaling)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitSettings s;
        s.stageWidth = 480;
        s.stageHeight = 864;
        s.landscape = false;
        s.scaleToFit1 = c.fit1;
        s.scaleToFit2 = c.fit2;
        s.scaleToFit3 = c.fit3;
        DeviceFlags flags;
        ScreenFit fit = fitScreen(s, {480, 864, 1080, 1920, 96}, true, flags);
        EXPECT_NEAR(fit.scaleX, c.sx, 1e-12);
        EXPECT_NEAR(fit.scaleY, c.sx, 1e-12);
        EXPECT_NEAR(fit.x, c.x, 1e-9);
        EXPECT_NEAR(fit.y, c.y, 1e-9);
        EXPECT_TRUE(hasLine(fit, c.algorithm));
        EXPECT_FALSE(hasLine(fit, "Widescreen (Aspect Ratio > 1.5)"));
        EXPECT_TRUE(hasLine(fit, "false"));  // the monitor is not in landscape
    }
}

// A game that declares no size takes the screen, divided by the theoretical scale when that is
// above the largest asset scale.
TEST(ScreenFit, GameWithoutASizeTakesTheScreen) {
    FitSettings s;
    // A width of -1 is enough to mark the size as undeclared; the height keeps its default.
    s.stageWidth = -1;
    DeviceFlags flags;
    ScreenFit fit = fitScreen(s, {864, 480, 1920, 1080, 96}, true, flags);
    // 1920 / 480 = 4 and 1080 / 320 = 3.375 yield 3. That exceeds the maximum scale of 1, so the
    // screen is divided by it: 1920 / 3 = 640 and 1080 / 3 = 360.
    EXPECT_EQ(fit.theoreticalScale, 3.0);  // against a 480 × 320 game
    expectRoot(fit, 3.0, 0, 0, 640, 360);
    EXPECT_EQ(s.stageWidth, 640);  // the new logical size stays
    EXPECT_EQ(s.stageHeight, 360);
    EXPECT_TRUE(hasLine(fit, "Algorithm: Full Screen"));
    EXPECT_FALSE(hasPrefix(fit, "Algorithm: Scale"));
}
