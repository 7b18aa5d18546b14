/*
 * Builds one of four background resources. The type picks a colour or gradient fill, and any other
 * type is read as an image, which becomes a scrolling background when it has a speed. The fills
 * are made from their colours alone and do not use the ID, atlas or name passed in.
 */
#include "io/BackgroundReader.h"

#include <cstdint>

#include "io/DurationList.h"
#include "models/Background.h"

namespace zentrel {

namespace {
// Opaque ARGB in 32-bit arithmetic; channels are not clamped, so a value above 255 spills over.
int argb(int r, int g, int b) {
    // For example, 255, 128, 0 gives 0xFFFF8000. A green of 256 sets the lowest red bit instead:
    // 0, 256, 0 gives 0xFF010000.
    uint32_t v = 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                 static_cast<uint32_t>(b);
    return static_cast<int>(v);
}
}  // namespace

std::unique_ptr<Resource> BackgroundReader::read(int ID, int atlasID, const std::string& type,
                                                 const std::string& name, const XmlView& xml) {
    if (type == "color-bg") {
        int r = xml.intAttr("red"), g = xml.intAttr("green"), b = xml.intAttr("blue");
        // A single channel of -1 is enough to make the whole fill transparent, whatever the other
        // two hold.
        if (r == -1 || g == -1 || b == -1)
            return std::make_unique<ColorBackground>(ColorBackground::TRANSPARENT);
        return std::make_unique<ColorBackground>(argb(r, g, b));
    }
    if (type == "grad-bg") {
        int r1 = xml.intAttr("r1"), g1 = xml.intAttr("g1"), b1 = xml.intAttr("b1");
        int r2 = xml.intAttr("r2"), g2 = xml.intAttr("g2"), b2 = xml.intAttr("b2");
        return std::make_unique<GradientBackground>(argb(r1, g1, b1), argb(r2, g2, b2));
    }
    double dx = xml.floatAttr("dx");
    double dy = xml.floatAttr("dy");
    double xpf = xml.floatAttr("xpf");
    double ypf = xml.floatAttr("ypf");
    int numFrames = xml.intAttr("numframes");
    std::vector<int> durations;
    // Without a positive frame count the durations attribute is not read and the list stays empty.
    if (numFrames > 0) durations = readDurations(xml.attr("durations"), false);
    bool repeats = xml.boolAttr("repeats");
    // A NaN speed counts as moving.
    if (dx == 0 && dy == 0)
        return std::make_unique<ImageBackground>(ID, atlasID, name, std::move(durations), xpf, ypf, repeats);
    return std::make_unique<ScrollingBackground>(ID, atlasID, name, std::move(durations), xpf, ypf, repeats,
                                                 dx, dy);
}

}  // namespace zentrel
