/*
 * Fixes the rules for reading numbers, booleans and lists from text. Numbers are lenient: leading
 * blanks are skipped, the leading numeric part counts and the rest is ignored. Without any digits
 * an integer is 0 and a decimal is NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/NumberParse.h"

using namespace zentrel;

// Hexadecimal is read only if 0x opens the text; after a blank or a sign just the 0 counts, so
// "-0x10" is 0. Decimal values out of range are clamped, while 0xFFFFFFFF keeps its 32 bits and
// becomes -1.
TEST(NumberParse, IntegerTable) {
    struct Case {
        const char* text;
        int32_t value;
        bool digits;
    };
    const Case cases[] = {
        {"0x1F", 31, true},
        {"0X10", 16, true},
        {" 0x1F", 0, true},  // blanks: no hex, reads "0"
        {"  -12px", -12, true},
        {"+7", 7, true},
        {"abc", 0, false},
        {"", 0, false},
        {"-", 0, false},
        {"0x", 0, false},
        {"0xZZ", 0, false},
        {"12.9", 12, true},
        {"-0x10", 0, true},
        {"0xFFFFFFFF", -1, true},
        {"99999999999", 2147483647, true},
        {"-99999999999", -2147483647 - 1, true},
        {"\t\n 42", 42, true},
        {"3,5", 3, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a flag that parseInt leaves unset fails
        // the check.
        bool digits = !c.digits;
        EXPECT_EQ(parseInt(c.text, &digits), c.value) << '"' << c.text << '"';
        EXPECT_EQ(digits, c.digits) << '"' << c.text << '"';
    }
}

// An exponent counts only if it has digits: "1e+" is 1. Overflow gives infinity, underflow 0.
TEST(NumberParse, DecimalTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12abc", 12},
        {" -1.5e2x", -150},
        {"abc", nan},
        {"inf", nan},
        {"nan", nan},
        {"0x10", 0},
        {"", nan},
        {"-", nan},
        {".", nan},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e", 1},
        {"1e+", 1},
        {"2E3", 2000},
        {"+3.25", 3.25},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"0.1", 0.1},
        {"  7 8", 7},
    };
    for (const Case& c : cases) {
        double v = parseFloat(c.text);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << '"' << " gave " << v;
        else
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberParse, BooleanIsExactlyTrue) {
    EXPECT_TRUE(parseBool("true"));
    for (const char* t : {"TRUE", "True", "1", " true", "true ", "yes", ""}) EXPECT_FALSE(parseBool(t)) << t;
}

// Two commas make three pieces and none makes one, so callers have to deal with the empty piece
// themselves.
TEST(NumberParse, SplitKeepsEmptyPieces) {
    EXPECT_EQ(splitText("", ","), std::vector<std::string>{""});
    EXPECT_EQ(splitText("3,5,7,", ","), (std::vector<std::string>{"3", "5", "7", ""}));
    EXPECT_EQ(splitText("a##b", "#"), (std::vector<std::string>{"a", "", "b"}));
}
