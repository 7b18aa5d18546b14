/*
 * Checks Printf::format and its helpers against tables of format, arguments and result. Several
 * expectations differ from C on purpose of the table, such as three-digit exponents and zero
 * padding behind a separate sign, so results of the C library cannot replace them. Further tests
 * cover error messages, named fields of a record argument, padding and rounding helpers, and
 * values at the edge of the number types.
 */
#include <gtest/gtest.h>

#include "ds/DsError.h"
#include "ds/Printf.h"

using platform::Value;
using zentrel::DsError;
using zentrel::Printf;

namespace {

struct FormatCase {
    const char* fmt;
    std::vector<Value> args;
    const char* expected;
};

}  // namespace

TEST(Printf, FormatsTheTableOfConversions) {
    // Some rows follow from the order of steps. For %+05d, 42 is padded to 00042 and then gets its
    // sign, six characters in all; for %#08x the prefix comes first, so 0x1f is padded to
    // 00000x1f. Ties round upwards: 2.5 gives 3 and -2.5 gives -2. The row with 0.29 guards
    // against truncation, since 0.29 * 100 is slightly below 29 in a double. Missing arguments
    // print as zero and surplus ones are ignored.
    const FormatCase cases[] = {
        {"%5d", {42}, "   42"},
        {"%-5d", {42}, "42   "},
        {"%05d", {-42}, "-0042"},
        {"%+05d", {42}, "+00042"},  // the sign goes in front of the zero padding
        {"% d", {42}, " 42"},
        {"%+ d", {42}, "+42"},
        {"%.0d", {0}, ""},
        {"%+.0d", {0}, "+"},
        {"%.4d", {-42}, "-0042"},
        {"%hd", {-1}, "65535"},
        {"%i", {-7}, "-7"},
        {"%d", {3.9}, "3"},
        {"%u", {-1}, "4294967295"},
        {"%u", {42}, "42"},
        {"%12u", {-1}, "  4294967295"},
        {"%x", {255}, "ff"},
        {"%X", {255}, "FF"},
        {"%#x", {255}, "0xff"},
        {"%#X", {255}, "0XFF"},
        {"%x", {-1}, "ffffffff"},
        {"%hx", {-1}, "ffff"},
        {"%#08x", {31}, "00000x1f"},
        {"%-6x|", {31}, "1f    |"},
        {"%.4x", {31}, "001f"},
        // Zero prints its digit, as C does; only a precision of 0 leaves it out.
        {"%x", {0}, "0"},
        {"%4x", {0}, "   0"},
        {"%#x", {0}, "0"},
        {"%.0x", {0}, ""},
        {"%o", {0}, "0"},
        {"%b", {0}, "0"},
        {"%#o", {8}, "010"},
        {"%o", {-1}, "37777777777"},
        {"%b", {5}, "101"},
        {"%#b", {5}, "101"},
        {"%#.4b", {5}, "b0101"},
        {"%.2f", {3.14159}, "3.14"},
        {"%.2f", {-3.14159}, "-3.14"},
        {"%.2f", {0.29}, "0.29"},
        {"%.2f", {-0.001}, "0.00"},
        {"%f", {1.5}, "1.500000"},
        {"%f", {}, "0.000000"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-2"},
        {"%#.0f", {2}, "2."},
        {"%08.2f", {-3.14159}, "-0003.14"},
        {"%+.1f", {2.25}, "+2.3"},
        {"%-7.1f|", {2.25}, "2.3    |"},
        {"%e", {0}, "0.000000e+000"},
        {"%+e", {0}, "+0.000000e+000"},
        {"%.1e", {9.96}, "1.0e+001"},
        {"%.2e", {1234.5}, "1.23e+003"},
        {"%e", {0.00012}, "1.200000e-004"},
        {"%E", {2}, "2.000000E+000"},
        {"%.0e", {-5}, "-5e+000"},
        {"%20e", {1}, "1.000000e+000"},  // never padded
        {"%g", {5}, "5"},
        {"%g", {123456789}, "1e+008"},
        {"%8g", {5}, "5e+000"},  // the padded fixed text is longer
        {"%#g", {5}, "5."},
        {"%G", {123456789}, "1E+008"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%.0s", {"abcdef"}, "abcdef"},
        {"%5s|", {"ab"}, "   ab|"},
        {"%-5s|", {"ab"}, "ab   |"},
        {"%s", {1.5}, "1.5"},
        {"%s", {Value()}, "null"},
        {"%c", {65}, "A"},
        {"%3c", {65}, "  A"},
        {"%-3c|", {65}, "A  |"},
        {"100%%", {}, "100%"},
        {"%*d", {6, 42}, "    42"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%*d", {6.0, 42}, "    42"},
        {"%d", {}, "0"},
        {"%ld %Ld %lld", {1, 2, 3}, "1 2 3"},
        {"a%db%sc", {1, "x"}, "a1bxc"},
        {"%d", {1, 2, 3}, "1"},
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so one run reports all rows that differ.
        EXPECT_EQ(Printf::format(c.fmt, c.args), c.expected) << "format \"" << c.fmt << "\"";
    }
}

struct ErrorCase {
    const char* fmt;
    std::vector<Value> args;
    const char* message;  // empty: any message
};

TEST(Printf, RejectsBadSpecificationsWithItsMessages) {
    // A width given by * must be a whole number: 1.5 and the text "3" are refused here, while 6.0
    // passes in the table above. A named field fails with the same message whether the record
    // lacks it or there is no argument at all.
    const ErrorCase cases[] = {
        {"%q", {1}, "invalid format specifier"},
        {"abc %", {1}, "invalid format specifier"},
        {"%5", {1}, "invalid format specifier"},
        {"%p", {1}, "specifier 'p' is not supported"},
        {"%n", {1}, "specifier 'n' is not supported"},
        {"%*d", {}, ""},
        {"%*d", {1.5, 42}, ""},
        {"%*d", {"3", 42}, ""},
        {"%(missing)", {Value::record()}, "no field named missing"},
        {"%(name)", {}, "no field named name"},
    };
    for (const auto& c : cases) {
        try {
            Printf::format(c.fmt, c.args);
            // Reached only when format returned normally. The failure is recorded without
            // throwing, so the handler below does not see it and the next row still runs.
            ADD_FAILURE() << "format \"" << c.fmt << "\" did not throw";
        } catch (const DsError& e) {
            if (*c.message) {
                EXPECT_STREQ(e.what(), c.message) << "format \"" << c.fmt << "\"";
            }
        }
    }
}

TEST(Printf, PropertiesReadFieldsOfTheFirstArgument) {
    platform::ValueMap fields;
    fields.set("name", Value("Ada"));
    fields.set("hp", Value(12));
    EXPECT_EQ(Printf::format("%(name) has %(hp) hp", {Value::record(fields)}), "Ada has 12 hp");
    // A property consumes no argument: the next conversion still starts at the first one.
    const Value record = Value::record(fields);
    EXPECT_EQ(Printf::format("%(hp) %s", {record}), "12 " + record.toString());
}

TEST(Printf, TextAndNumberHelpers) {
    // The pad text is added whole until the length is reached, so the result may be longer than
    // asked: 7, ab7, abab7 makes five characters for a length of 4. An empty pad could never get
    // there, hence the exceptions below.
    EXPECT_EQ(Printf::lpad("7", "ab", 4), "abab7");
    EXPECT_EQ(Printf::rpad("7", "0", 3), "700");
    EXPECT_THROW(Printf::lpad("7", "", 3), DsError);
    EXPECT_THROW(Printf::rpad("7", "", 3), DsError);
    EXPECT_EQ(Printf::toHex(0), "0");
    EXPECT_EQ(Printf::toHex(-1), "FFFFFFFF");
    EXPECT_EQ(Printf::toOct(8), "10");
    EXPECT_EQ(Printf::roundTo(2.5, 1), 3);
    EXPECT_EQ(Printf::roundTo(-2.5, 1), -2);
    EXPECT_EQ(Printf::roundTo(5e9, 1), 5e9);
    // Values beyond the int range are rounded too. Here the tie -5000000000.5 goes down to
    // -5000000001, whereas -2.5 above goes up to -2.
    EXPECT_EQ(Printf::roundTo(-5e9 - 0.5, 1), -5e9 - 1);
}

TEST(Printf, ExtremeValuesStayDefined) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Printf::format("%.2f", {inf}), "NaN");
    EXPECT_EQ(Printf::format("%.2f", {nan}), "NaN");
    // The digit 1 and 300 more digits, so the text must not be cut to a fixed buffer size.
    EXPECT_EQ(Printf::format("%.0f", {1e300}).size(), 301u);
    EXPECT_TRUE(Printf::format("%e", {1e-320}).ends_with("e-321"));  // a denormal just below 1e-320
    EXPECT_EQ(Printf::format("%e", {nan}), "NaN");
    // A double outside the int range cannot be cast to int directly without undefined behaviour;
    // going through int64_t keeps the low 32 bits, which for 1e12 is -727379968.
    EXPECT_EQ(Printf::format("%d", {1e12}),
              Printf::format("%d", {static_cast<int>(static_cast<int64_t>(1e12))}));
    // The smallest int has no positive counterpart, so its digits cannot come from simply negating
    // it as an int.
    EXPECT_EQ(Printf::format("%d", {-2147483647 - 1}), "-2147483648");
    // %c takes a code point and writes it as UTF-8, here three bytes for one character.
    EXPECT_EQ(Printf::format("%c", {0x263A}), "\xE2\x98\xBA");
}
