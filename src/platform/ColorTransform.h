#pragma once
// A colour adjustment of a display object and what it draws: each channel (straight alpha,
// 0..255) becomes channel × multiplier + offset, clamped to 0..255. A new one changes nothing.
// Its members are named for tweens and by-name access.

#include <string>

#include "platform/Members.h"

namespace platform {

class ColorTransform : public MemberObject {
public:
    ColorTransform() = default;
    ColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                   double alphaMultiplier, double redOffset = 0, double greenOffset = 0,
                   double blueOffset = 0, double alphaOffset = 0)
        : redMultiplier(redMultiplier),
          greenMultiplier(greenMultiplier),
          blueMultiplier(blueMultiplier),
          alphaMultiplier(alphaMultiplier),
          redOffset(redOffset),
          greenOffset(greenOffset),
          blueOffset(blueOffset),
          alphaOffset(alphaOffset) {}

    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;  // -255..255

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // This adjustment followed by `outer` (a parent's): one transform that does both.
    ColorTransform concatenated(const ColorTransform& outer) const {
        return {redMultiplier * outer.redMultiplier,
                greenMultiplier * outer.greenMultiplier,
                blueMultiplier * outer.blueMultiplier,
                alphaMultiplier * outer.alphaMultiplier,
                redOffset * outer.redMultiplier + outer.redOffset,
                greenOffset * outer.greenMultiplier + outer.greenOffset,
                blueOffset * outer.blueMultiplier + outer.blueOffset,
                alphaOffset * outer.alphaMultiplier + outer.alphaOffset};
    }

    static const MemberTable& members();
    const MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "ColorTransform"; }
};

}  // namespace platform
