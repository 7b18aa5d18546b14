/*
 * Turns the game's logical size and the screen's size into one fit: asset scale, root scale,
 * position and scroll rectangle. fitScreen first settles which width and height to fill, then
 * picks the asset scale, converts the game to asset pixels and runs one scaling algorithm. The
 * settings are both input and output, so a second call starts from what the first one wrote unless
 * the caller restores them. The helpers hold no state.
 */
#include "core/ScreenFit.h"

#include <algorithm>
#include <utility>

#include "platform/Value.h"

namespace zentrel {

namespace {

std::string num(double d) { return platform::formatFloat(d); }
std::string flag(bool b) { return b ? "true" : "false"; }

// The largest of 4, 3, 2, 1.5 at which a game of long side L and short side S fits a screen of
// long side M and short side m, not above `limit`; 1 when none does.
double fittingScale(double M, double m, double L, double S, double limit) {
    // Tried from large to small, so the first hit is the largest. An 864x480 game on 1920x1080
    // fails 3 (2592 wide) and passes 2 (1728x960); with a limit of 1.5 it gets 1.5.
    for (double k : {4.0, 3.0, 2.0, 1.5})
        if (M >= k * L && m >= k * S && limit >= k) return k;
    return 1.0;
}

std::string imageBase(double scale) {
    // Exact comparison works because fittingScale returns these very literals, and all of them are
    // exact in binary.
    if (scale == 4.0) return "4x";
    if (scale == 3.0) return "3x";
    if (scale == 2.0) return "2x";
    if (scale == 1.5) return "1.5x";
    return "1x";
}

// Expects the short side first, so a screen matches in either orientation, but only at exactly
// these sizes.
void setDeviceFlags(int m, int M, DeviceFlags& flags) {
    auto is = [&](int a, int b) { return m == a && M == b; };
    if (is(320, 480) || is(640, 960)) flags.isStandardIOS = true;
    if (is(640, 1136)) flags.isExtendedIOS = true;
    if (is(750, 1334)) flags.isIPhone6 = true;
    if (is(1242, 2208) || is(1125, 2001)) flags.isIPhone6Plus = true;
    if (is(768, 1024) || is(1536, 2048)) flags.isTabletIOS = true;
}

}  // namespace

ScreenFit fitScreen(FitSettings& s, const ScreenInfo& screen, bool fullScreen, DeviceFlags& flags) {
    ScreenFit fit;
    bool windowMatches = false;

    int W = screen.stageWidth, H = screen.stageHeight;
    if (fullScreen) {
        W = static_cast<int>(screen.resolutionX);
        H = static_cast<int>(screen.resolutionY);
    } else if (s.stageWidth != screen.stageWidth) {
        // A window of another size is fitted as a screen of its own size.
        fullScreen = true;
    } else {
        // The width alone decides this. A matching window keeps root scale 1 and position (0, 0).
        windowMatches = true;
    }

    fit.log.push_back("Stage Width: " + std::to_string(s.stageWidth));
    fit.log.push_back("Stage Height: " + std::to_string(s.stageHeight));
    fit.log.push_back("Screen Width: " + std::to_string(W));
    fit.log.push_back("Screen Height: " + std::to_string(H));
    fit.log.push_back("Screen DPI: " + num(screen.dpi));

    bool widescreen = false;
    if (!windowMatches) {
        int m = std::min(W, H), M = std::max(W, H);
        int gm = std::min(s.stageWidth, s.stageHeight), gM = std::max(s.stageWidth, s.stageHeight);
        // Compares the screen's proportions with the game's own: for 864x480 (1.8), 2560x1080
        // (2.37) is widescreen and 1920x1080 (1.78) is not. The first two tests prevent a division
        // by zero.
        widescreen = m > 0 && gm != 0 && double(M) / m > double(gM) / gm;
        if (widescreen) {
            // On a wider screen the side that limits the game changes, so the flags trade places
            // to keep their effect. Fitting 864x480 to the width of 2560x1080 would make it 1422
            // high and crop it; fitting to the height gives 1944x1080 with bars.
            if (s.scaleToFit1) {
                s.scaleToFit1 = false;
                s.scaleToFit2 = true;
            } else if (s.scaleToFit2) {
                s.scaleToFit1 = true;
                s.scaleToFit2 = false;
            }
            fit.log.push_back("Widescreen (Aspect Ratio > 1.5)");
        }
        setDeviceFlags(m, M, flags);

        double L, S;
        // A size of -1 has no proportions, so 480x320 stands in for it when the asset scale is
        // chosen.
        if (s.stageWidth == -1 || s.stageHeight == -1) {
            L = 480;
            S = 320;
        } else if (s.landscape) {
            L = s.stageWidth;
            S = s.stageHeight;
        } else {
            L = s.stageHeight;
            S = s.stageWidth;
        }
        // The same search without the manifest's limit; besides the log, only the -1 case below
        // uses it.
        fit.theoreticalScale = fittingScale(M, m, L, S, 4.0);
        fit.SCALE = fittingScale(M, m, L, S, s.maxScale);
        fit.IMG_BASE = imageBase(fit.SCALE);
        fit.log.push_back("Theoretical Scale: " + num(fit.theoreticalScale));
    }
    // Still false only for a matching window, because a window of another size has set it to true
    // above.
    if (!fullScreen) {
        fit.SCALE = s.gameScale;
        fit.IMG_BASE = s.gameImageBase;
    }
    fit.log.push_back("Max Scale: " + num(s.maxScale));
    fit.log.push_back("Engine Scale: " + fit.IMG_BASE);

    int origW = s.stageWidth, origH = s.stageHeight;
    // From here w and h are in asset pixels (864x480 at 1.5 is 1296x720), while origW and origH
    // stay logical.
    int w = static_cast<int>(origW * fit.SCALE), h = static_cast<int>(origH * fit.SCALE);
    s.stageWidth = w;
    s.stageHeight = h;

    double& sX = fit.scaleX;
    double& sY = fit.scaleY;
    if (!windowMatches) {
        bool settled = false;
        // Each axis gets its own factor, so the proportions are not kept.
        if (s.stretchToFit) {
            sX *= double(W) / w;
            sY *= double(H) / h;
            fit.log.push_back("Algorithm: Stretch to Fit");
            settled = true;
        }
        if (origW == -1 || origH == -1) {
            double T = fit.theoreticalScale;
            // When the assets may not be as large as the screen allows, the root is enlarged
            // instead. On 1920x1080 the theoretical scale is 3: with a maximum of 1 the root is
            // scaled by 3 over a 640x360 area; with 4 the root stays at 1 and 3x assets fill
            // 1920x1080. Both end with a logical size of 640x360.
            if (T > s.maxScale) {
                sX = sY = T;
                W = static_cast<int>(W / T);
                H = static_cast<int>(H / T);
            }
            s.stageWidth = W;
            s.stageHeight = H;
            origW = static_cast<int>(W / fit.SCALE);
            origH = static_cast<int>(H / fit.SCALE);
            fit.log.push_back("Algorithm: Full Screen");
            settled = true;
        }
        if (!settled) {
            int sw = static_cast<int>(screen.resolutionX), sh = static_cast<int>(screen.resolutionY);
            if (s.landscape && sw < sh) std::swap(sw, sh);
            bool screenLandscape = screen.resolutionX > screen.resolutionY;
            fit.log.push_back(std::to_string(sw));
            fit.log.push_back(std::to_string(sh));
            fit.log.push_back(flag(screenLandscape));

            // Chooses only the wording of the log lines, not a scale. Besides widescreen it holds
            // for a landscape game on a portrait monitor, whose sides were swapped above.
            bool q = widescreen || (screenLandscape && sw < sh) || (!screenLandscape && sw > sh);
            const bool land = s.landscape;
            if (s.scaleToFit1) {
                if (land) { sX = sX * W / w; sY = sX; } else { sY = double(H) / h; sX = sY; }
                fit.log.push_back(q ? "Algorithm: Scale to Fit (Fill)" : "Algorithm: Scale to Fit (Letterbox)");
            } else if (s.scaleToFit2) {
                if (land) { sY = double(H) / h; sX = sY; } else { sX = sX * W / w; sY = sX; }
                fit.log.push_back(q ? "Algorithm: Scale to Fit (Letterbox)" : "Algorithm: Scale to Fit (Fill)");
            } else if (s.scaleToFit3) {
                if (land) {
                    // Tries the height first and falls back to the width if the game would then be
                    // wider than the monitor.
                    sY = double(H) / h;
                    if (sY * origW * fit.SCALE > sw) sY = double(W) / w;
                    sX = sY;
                } else {
                    sX = double(W) / w;
                    if (sX * origH * fit.SCALE > sh) sX = double(H) / h;
                    sY = sX;
                }
                fit.log.push_back("Algorithm: Scale to Fit (Full Screen)");
            } else if (s.maxScale < 4.0) {
                // Integer division drops the fraction: 1920 / 864 gives 2, so the game is shown at
                // 1728x960 with margins of 96 and 60.
                int k = land ? W / w : H / h;
                // A screen smaller than the game would give a factor of 0 and hide everything:
                // shrink to fit instead.
                if (k >= 1) {
                    if (land) { sX = k * sX; sY = sX; } else { sY = k; sX = sY; }
                } else {
                    sX = sY = std::min(double(W) / w, double(H) / h);
                }
                fit.log.push_back("Algorithm: No Scaling (Integer Scaling)");
            } else {
                // Only shrinks, never enlarges. The height is checked after the width has been
                // applied, so the final factor suits both: 864x480 on 800x400 first gets 0.926, is
                // still 444 high, and ends at 0.833.
                if (w > W) { sX = sX * W / w; sY = sX; }
                if (sY * h > H) { sY = double(H) / h; sX = sY; }
                fit.log.push_back("Algorithm: No Scaling (Integer Scaling)");
            }

            if (s.scaleToFit3) {
                // Instead of leaving bars, the logical size grows to cover the screen: at
                // 2560x1080 with factor 2.25 and 1x assets, 864x480 becomes 1137x480.
                s.stageWidth = W;
                s.stageHeight = H;
                origW = static_cast<int>(W / (sY * fit.SCALE));
                origH = static_cast<int>(H / (sX * fit.SCALE));
            } else {
                // Centres the game. The offset is negative when the game is larger than the
                // screen, which crops both edges equally.
                fit.x += (W - sX * w) * 0.5;
                fit.y += (H - sY * h) * 0.5;
            }
        }
    }

    // Until here the settings held the scroll size, so it must be copied out before the logical
    // size is put back.
    fit.scrollWidth = s.stageWidth;
    fit.scrollHeight = s.stageHeight;
    s.stageWidth = origW;
    s.stageHeight = origH;
    fit.log.push_back("Scale X: " + num(sX));
    fit.log.push_back("Scale Y: " + num(sY));
    return fit;
}

}  // namespace zentrel
