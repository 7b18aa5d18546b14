/*
 * Checks the colour-deficiency mixing of ColorMatrix against a table of eight kinds. Each table
 * entry drives three things: the mixing of the pure primaries, the kind's printed name and the
 * lookup from name back to kind. The other tests use the matrix entries directly to show what a
 * kind does to content already in the matrix: offsets go, the alpha column stays, and a second
 * application multiplies with the first.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/utils/ColorDeficiencyTypes.h"
#include "core/utils/ColorMatrix.h"

using namespace zentrel;

namespace {

struct KindCase {
    ColorDeficiencyTypes kind;
    const char* text;
    // What a pure red, green and blue become: the columns of the kind's mixing.
    std::array<std::array<double, 3>, 3> ofPrimary;
};

// The inner lists are columns, not rows: ofPrimary[p][c] is output channel c for primary p. For
// Protanopia, red gives {0.567, 0.558, 0}, which are m11, m21 and m31, while m12 is 0.433 from the
// green list.
const KindCase kinds[] = {
    {ColorDeficiencyTypes::Protanopia,
     "ColorDeficiencyTypes.Protanopia",
     {{{0.567, 0.558, 0}, {0.433, 0.442, 0.242}, {0, 0, 0.758}}}},
    {ColorDeficiencyTypes::Protanomaly,
     "ColorDeficiencyTypes.Protanomaly",
     {{{0.817, 0.333, 0}, {0.183, 0.667, 0.125}, {0, 0, 0.875}}}},
    {ColorDeficiencyTypes::Deuteranopia,
     "ColorDeficiencyTypes.Deuteranopia",
     {{{0.625, 0.7, 0}, {0.375, 0.3, 0.3}, {0, 0, 0.7}}}},
    {ColorDeficiencyTypes::Deuteranomaly,
     "ColorDeficiencyTypes.Deuteranomaly",
     {{{0.8, 0.258, 0}, {0.2, 0.742, 0.142}, {0, 0, 0.858}}}},
    {ColorDeficiencyTypes::Tritanopia,
     "ColorDeficiencyTypes.Tritanopia",
     {{{0.95, 0, 0}, {0.05, 0.433, 0.475}, {0, 0.567, 0.525}}}},
    {ColorDeficiencyTypes::Tritanomaly,
     "ColorDeficiencyTypes.Tritanomaly",
     {{{0.967, 0, 0}, {0.033, 0.733, 0.183}, {0, 0.267, 0.817}}}},
    {ColorDeficiencyTypes::Achromatopsia,
     "ColorDeficiencyTypes.Achromatopsia",
     {{{0.299, 0.299, 0.299}, {0.587, 0.587, 0.587}, {0.114, 0.114, 0.114}}}},
    {ColorDeficiencyTypes::Achromatomaly,
     "ColorDeficiencyTypes.Achromatomaly",
     {{{0.618, 0.163, 0.163}, {0.32, 0.775, 0.32}, {0.062, 0.062, 0.516}}}},
};

TEST(ColorDeficiency, EachKindOnThePrimaries) {
    for (const auto& k : kinds) {
        ColorMatrix m;
        EXPECT_EQ(&m.applyColorDeficiency(k.kind), &m);
        for (size_t p = 0; p < 3; ++p) {
            // A single 1 among the colour channels picks out one matrix column; the alpha of 0.5
            // would show up in a colour channel if alpha were mixed in.
            std::vector<double> colour = {0, 0, 0, 0.5};
            colour[p] = 1;
            m.transformVector(colour);
            EXPECT_DOUBLE_EQ(colour[0], k.ofPrimary[p][0]) << k.text << " primary " << p;
            EXPECT_DOUBLE_EQ(colour[1], k.ofPrimary[p][1]) << k.text << " primary " << p;
            EXPECT_DOUBLE_EQ(colour[2], k.ofPrimary[p][2]) << k.text << " primary " << p;
            EXPECT_DOUBLE_EQ(colour[3], 0.5) << k.text << " alpha kept";
        }
        EXPECT_EQ(toString(k.kind), k.text);
        // The lookup takes the bare name, such as "Protanopia", while toString gives it with the
        // type prefix.
        const std::string name = std::string(k.text).substr(std::string("ColorDeficiencyTypes.").size());
        EXPECT_EQ(colorDeficiencyByName(name), k.kind);
    }
    EXPECT_EQ(colorDeficiencyByName("Protan"), std::nullopt);
}

TEST(ColorDeficiency, OffsetsAreDroppedAndAlphaColumnKept) {
    for (const auto& k : kinds) {
        ColorMatrix m;
        m.adjustBrightness(0.2);
        m.m14 = 0.25;
        m.applyColorDeficiency(k.kind);
        EXPECT_EQ(m.m15, 0) << k.text;
        EXPECT_EQ(m.m25, 0) << k.text;
        EXPECT_EQ(m.m35, 0) << k.text;
        EXPECT_EQ(m.m45, 0) << k.text;
        EXPECT_EQ(m.m14, 0.25) << k.text;
        EXPECT_EQ(m.m44, 1) << k.text;
    }
}

TEST(ColorDeficiency, TwiceIsTheSquare) {
    ColorMatrix m;
    m.applyColorDeficiency(ColorDeficiencyTypes::Protanopia)
        .applyColorDeficiency(ColorDeficiencyTypes::Protanopia);
    // Row one times column one; the third product is 0 * 0 and is left out. The result is about
    // 0.5631.
    EXPECT_DOUBLE_EQ(m.m11, 0.567 * 0.567 + 0.433 * 0.558);
    EXPECT_DOUBLE_EQ(m.m12, 0.567 * 0.433 + 0.433 * 0.442);
    EXPECT_DOUBLE_EQ(m.m32, 0.242 * 0.442 + 0.758 * 0.242);
}

TEST(ColorDeficiency, UnknownOrdinalChangesNothing) {
    for (int ordinal : {-1, 8, 1000}) {
        ColorMatrix m;
        m.adjustBrightness(0.2);
        m.applyColorDeficiency(static_cast<ColorDeficiencyTypes>(ordinal));
        // The offset 0.2 * 255 = 51 survives, so no product ran: even an identity operand would
        // have dropped it.
        EXPECT_EQ(m.m15, 51) << ordinal;
        EXPECT_EQ(m.m11, 1) << ordinal;
    }
}

}  // namespace
