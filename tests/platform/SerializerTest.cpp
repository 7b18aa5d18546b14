/*
 * Pins the text form in which values are saved, from both sides. The writer's cases compare exact
 * text; the reader's check kinds and contents, and for malformed text the fault with its position;
 * the round trips feed one into the other. A letter marks the kind of each value, closing letters
 * end lists, tables and records, and a repeated text is written as an index into those already
 * met. Writer and reader must therefore number texts alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Serializer.h"

using platform::SerializeError;
using platform::Serializer;
using platform::UnserializeError;
using platform::Unserializer;
using platform::Value;
using platform::ValueMap;

namespace {

// Sets the fields in the order given, which the expected texts rely on, since a record is written
// in insertion order.
Value record(std::initializer_list<std::pair<const char*, Value>> fields) {
    Value r = Value::record();
    for (const auto& [k, v] : fields) r.mapRef()->set(k, v);
    return r;
}

}  // namespace

TEST(Serializer, SaveOfAListOfTexts) {
    Value status = Value::list({Value("ignore"), Value("locked"), Value("locked")});
    // The length 14 counts the escaped form, level%20status. The texts are numbered 0, 1 and 2 as
    // they first appear, so the second "locked" is R2; h closes the list and g the record.
    EXPECT_EQ(Serializer::run(record({{"level status", status}})),
              "oy14:level%20statusay6:ignorey6:lockedR2hg");
}

struct WriteCase {
    const char* name;
    Value value;
    const char* text;
};

class SerializerForms : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SerializerForms, WritesTheExpectedText) {
    EXPECT_EQ(Serializer::run(GetParam().value), GetParam().text);
}

// The letter keeps the kind: 3 is i3 and 3.0 is d3, and the float zero is d0 where the integer is
// z. Floats get fifteen significant digits, so 0.1 + 0.2 comes out as 0.3. A lone null is n, and a
// run of two or more is u and its count, as in ani1u2i2nh. In TextEscapes the length 21 counts
// each escape as three characters. The names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, SerializerForms,
    ::testing::Values(
        WriteCase{"Null", Value(), "n"}, WriteCase{"True", Value(true), "t"},
        WriteCase{"False", Value(false), "f"}, WriteCase{"IntZero", Value(0), "z"},
        WriteCase{"IntThree", Value(3), "i3"}, WriteCase{"IntNegative", Value(-42), "i-42"},
        WriteCase{"IntMin", Value(std::numeric_limits<int32_t>::min()), "i-2147483648"},
        WriteCase{"FloatThreeStaysFloat", Value(3.0), "d3"}, WriteCase{"FloatZeroIsNotZ", Value(0.0), "d0"},
        WriteCase{"FloatFifteenDigits", Value(0.1 + 0.2), "d0.3"},
        WriteCase{"FloatHalf", Value(-2.5), "d-2.5"}, WriteCase{"FloatLarge", Value(1e20), "d1e+20"},
        WriteCase{"FloatSmall", Value(1.5e-7), "d1.5e-07"}, WriteCase{"NaN", Value(std::nan("")), "k"},
        WriteCase{"MinusInfinity", Value(-std::numeric_limits<double>::infinity()), "m"},
        WriteCase{"PlusInfinity", Value(std::numeric_limits<double>::infinity()), "p"},
        WriteCase{"EmptyText", Value(""), "y0:"},
        WriteCase{"TextEscapes", Value("a b/c%\xC3\xA9_-."), "y21:a%20b%2Fc%25%C3%A9_-."},
        WriteCase{"ThreeNulls", Value::list({Value(), Value(), Value()}), "au3h"},
        WriteCase{"EmptyList", Value::list(), "ah"}, WriteCase{"EmptyTable", Value::map(), "bh"},
        WriteCase{"EmptyRecord", Value::record(), "og"},
        WriteCase{"NullRuns", Value::list({Value(), Value(1), Value(), Value(), Value(2), Value()}),
                  "ani1u2i2nh"},
        WriteCase{"Table", Value::map([] {
                      ValueMap m;
                      m.set("x", Value(1.5));
                      m.set("y", Value("x"));
                      return m;
                  }()),
                  "by1:xd1.5y1:yR0h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Serializer, RepeatedTextsAreBackReferencesAlsoForNames) {
    // Field names, table keys and values share one index, counted in order of writing.
    Value inner = Value::map();
    inner.mapRef()->set("a", Value("b"));
    inner.mapRef()->set("b", Value("name"));
    Value data =
        record({{"name", Value("a")}, {"t", inner}, {"a", Value::list({Value("t"), Value("name")})}});
    // The indexes are name 0, a 1, t 2, then b 3, first met as a value inside the table. So the
    // table's second key is R3 with the value R0, and the last field, named a, is R1 holding a
    // list of R2 and R0.
    EXPECT_EQ(Serializer::run(data), "oy4:namey1:ay1:tbR1y1:bR3R0hR1aR2R0hg");
}

TEST(Serializer, RefusesWhatItCannotWrite) {
    // className supplies the name that the writer's message gives when it refuses an object.
    struct Thing : platform::Object {
        std::string className() const override { return "Thing"; }
    };
    try {
        Serializer::run(record({{"f", Value::function([](const auto&) { return Value(); })}}));
        FAIL() << "a function was written";
    } catch (const SerializeError& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize function");
    }
    try {
        Serializer::run(Value::list({Value(std::make_shared<Thing>())}));
        FAIL() << "an object was written";
    } catch (const SerializeError& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize Thing");
    }
}

TEST(Serializer, RefusesAValueThatContainsItselfInsteadOfRecursingForever) {
    Value list = Value::list();
    // listRef gives the shared list and not a copy, so the list now holds itself.
    list.listRef()->push_back(list);
    EXPECT_THROW(Serializer::run(list), SerializeError);
    list.listRef()->clear();  // break the cycle so the list is freed

    // A value shared twice without a cycle is fine.
    Value shared = Value::list({Value(1)});
    // Only texts are back-referenced: the shared list is written out in full both times, and the
    // check for cycles must not count a list that is already finished.
    EXPECT_EQ(Serializer::run(Value::list({shared, shared})), "aai1hai1hh");
}

TEST(Serializer, NestingStopsWhereTheReaderStops) {
    // One list wrapped MAX_DEPTH - 1 times makes MAX_DEPTH levels, the deepest both sides accept.
    // The writer must refuse one level more, or it would produce a save that the reader then
    // rejects.
    Value deep = Value::list();
    for (int i = 1; i < Unserializer::MAX_DEPTH; ++i) deep = Value::list({deep});
    std::string text = Serializer::run(deep);
    EXPECT_EQ(text, std::string(Unserializer::MAX_DEPTH, 'a') + std::string(Unserializer::MAX_DEPTH, 'h'));
    EXPECT_NO_THROW(Unserializer::run(text));
    EXPECT_THROW(Serializer::run(Value::list({deep})), SerializeError);
}

TEST(Unserializer, ReadsTheSaveExample) {
    Value v = Unserializer::run("oy14:level%20statusay6:ignorey6:lockedR2hg");
    ASSERT_TRUE(v.isRecord());
    const Value& status = v.mapRef()->get("level status");
    ASSERT_TRUE(status.isList());
    ASSERT_EQ(status.listRef()->size(), 3u);
    EXPECT_EQ((*status.listRef())[0].asString(), "ignore");
    EXPECT_EQ((*status.listRef())[1].asString(), "locked");
    EXPECT_EQ((*status.listRef())[2].asString(), "locked");
}

TEST(Unserializer, KindsOfNumbersComeBackAsWritten) {
    Value three = Unserializer::run("d3");
    EXPECT_TRUE(three.isFloat());
    EXPECT_EQ(three.asFloat(), 3.0);
    Value i3 = Unserializer::run("i3");
    EXPECT_TRUE(i3.isInt());
    EXPECT_EQ(i3.asInt(), 3);
    EXPECT_TRUE(Unserializer::run("z").isInt());
    EXPECT_TRUE(std::isnan(Unserializer::run("k").asFloat()));
    EXPECT_EQ(Unserializer::run("m").asFloat(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Unserializer::run("p").asFloat(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Unserializer::run("d1e+20").asFloat(), 1e20);
    EXPECT_EQ(Unserializer::run("i-2147483648").asInt(), std::numeric_limits<int32_t>::min());
}

TEST(Unserializer, NullRunsAndBackReferencesInLists) {
    // Nulls take no index: a is 0 and b is 1 whatever stands between them. The run u3 and the n
    // after it add up to four nulls.
    Value v = Unserializer::run("ay1:au3ny1:bR1R0h");
    ASSERT_TRUE(v.isList());
    EXPECT_EQ(v.toString(), "[a,null,null,null,null,b,b,a]");
}

TEST(Unserializer, ToleratesATrailingLineBreak) {
    EXPECT_EQ(Unserializer::run("i7\n").asInt(), 7);
}

TEST(SerializerRoundTrip, KeepsKindsOrderAndContents) {
    Value table = Value::map();
    // Set out of alphabetical order, and with a text that looks like a number, so that sorting or
    // a change of kind would show.
    table.mapRef()->set("zeta", Value("1"));
    table.mapRef()->set("alpha", Value(2));
    Value data =
        record({{"deaths", Value(3.0)},
                {"level", Value(3)},
                {"zero", Value(0)},
                {"sum", Value(0.1 + 0.2)},
                {"name", Value("S\xC3\xB8ren's 100% save")},
                {"flags", Value::list({Value(true), Value(false), Value(), Value(), Value("deaths")})},
                {"table", table},
                {"nan", Value(std::nan(""))},
                {"nested", record({{"level", Value(-7)}})}});
    // The text, not each value, is what survives unchanged: sum comes back as 0.3 and not as 0.1 +
    // 0.2, yet both are written as d0.3.
    std::string text = Serializer::run(data);
    Value back = Unserializer::run(text);
    ASSERT_TRUE(back.isRecord());
    const ValueMap& m = *back.mapRef();
    std::vector<std::string> names;
    for (const auto& [k, v] : m) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"deaths", "level", "zero", "sum", "name", "flags", "table",
                                               "nan", "nested"}));
    EXPECT_TRUE(m.get("deaths").isFloat());
    EXPECT_EQ(m.get("deaths").asFloat(), 3.0);
    EXPECT_TRUE(m.get("level").isInt());
    EXPECT_EQ(m.get("level").asInt(), 3);
    EXPECT_TRUE(m.get("zero").isInt());
    EXPECT_EQ(m.get("sum").asFloat(), 0.3);  // fifteen significant digits
    EXPECT_EQ(m.get("name").asString(), "S\xC3\xB8ren's 100% save");
    ASSERT_TRUE(m.get("flags").isList());
    EXPECT_EQ(m.get("flags").toString(), "[true,false,null,null,deaths]");
    ASSERT_TRUE(m.get("table").isMap());
    EXPECT_EQ(m.get("table").toString(), "{zeta => 1, alpha => 2}");
    EXPECT_TRUE(m.get("table").mapRef()->get("zeta").isString());
    EXPECT_TRUE(m.get("table").mapRef()->get("alpha").isInt());
    EXPECT_TRUE(std::isnan(m.get("nan").asFloat()));
    ASSERT_TRUE(m.get("nested").isRecord());
    EXPECT_EQ(m.get("nested").mapRef()->get("level").asInt(), -7);
    // Writing what was read gives the same text again.
    EXPECT_EQ(Serializer::run(back), text);
}

struct BadText {
    const char* name;
    std::string text;
    // Byte offset from 0, counted in the text as written, escapes included.
    size_t position;
    const char* fault;
};

class UnserializerRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(UnserializerRejects, WithPositionAndFault) {
    const BadText& c = GetParam();
    try {
        Value v = Unserializer::run(c.text);
        FAIL() << "read " << v.toString();
    } catch (const UnserializeError& e) {
        EXPECT_EQ(e.fault, c.fault);
        EXPECT_EQ(e.position, c.position);
        EXPECT_EQ(std::string(e.what()), std::string(c.fault) + " at position " + std::to_string(c.position));
    }
}

// The position depends on the fault. An integer that is too large fails after its tenth digit, at
// 11, even when more digits follow. A malformed float is reported at its first character, a bad
// escape at its percent sign, and a text that is too long where its body begins. In
// ListNullRunsAddUp the first run of 1,000,000 passes, and the second, which brings the list to
// 2,000,000, fails at 17, just after its count.
INSTANTIATE_TEST_SUITE_P(
    Malformed, UnserializerRejects,
    ::testing::Values(BadText{"Empty", "", 0, "unexpected end of text"},
                      BadText{"UnknownLetter", "x", 0, "unknown form 'x'"},
                      BadText{"UnknownInList", "ai1Qh", 3, "unknown form 'Q'"},
                      BadText{"ControlByte", std::string("a\x01h", 3), 1, "unknown form 0x01"},
                      BadText{"IntWithoutDigits", "i", 1, "unexpected end of text"},
                      BadText{"IntMinusOnly", "i-h", 2, "expected integer"},
                      BadText{"IntTooLarge", "i2147483648", 11, "integer out of range"},
                      BadText{"IntHuge", "i99999999999999999999999", 11, "integer out of range"},
                      BadText{"FloatWithoutDigits", "d", 1, "unexpected end of text"},
                      BadText{"FloatGarbage", "d1.2.3", 1, "bad number"},
                      BadText{"FloatBelowTheSmallest", "d1e-999", 1, "bad number"},
                      BadText{"FloatBelowTheSmallestNegative", "d-0.0001e-321", 1, "bad number"},
                      BadText{"TextTruncated", "y5:ab", 3, "text runs past the end"},
                      BadText{"TextLengthHuge", "y2147483647:ab", 12, "text runs past the end"},
                      BadText{"TextNegativeLength", "y-1:a", 3, "negative text length"},
                      BadText{"TextWithoutColon", "y3abc", 2, "expected ':' after text length"},
                      BadText{"TextBadEscape", "y3:%4G", 3, "bad escape in text"},
                      BadText{"TextEscapeCutShort", "y2:a%", 4, "bad escape in text"},
                      BadText{"BackReferenceWithoutTexts", "R0", 2, "text index 0 out of range"},
                      BadText{"BackReferencePastTexts", "ay1:aR1h", 7, "text index 1 out of range"},
                      BadText{"BackReferenceNegative", "ay1:aR-1h", 8, "text index -1 out of range"},
                      BadText{"ListUnterminated", "ai1", 3, "unterminated list"},
                      BadText{"ListNullRunZero", "au0h", 3, "bad null run length"},
                      BadText{"ListNullRunHuge", "au2000000000h", 12, "null run too long"},
                      BadText{"ListNullRunsAddUp", "au1000000u1000000h", 17, "null run too long"},
                      BadText{"TableUnterminated", "by1:ai1", 7, "unterminated table"},
                      BadText{"TableKeyNotText", "bi1i2h", 1, "expected a text, found 'i'"},
                      BadText{"TableValueMissing", "by1:ah", 5, "unknown form 'h'"},
                      BadText{"RecordUnterminated", "oy2:idy1:a", 10, "unterminated record"},
                      BadText{"RecordClosedAsTable", "oy2:idy1:ah", 10, "expected a text, found 'h'"},
                      BadText{"RecordTruncatedInName", "oy2:i", 4, "text runs past the end"},
                      BadText{"TrailingText", "i1i2", 2, "unexpected text after the value"},
                      BadText{"TooDeep", std::string(Unserializer::MAX_DEPTH + 1, 'a'),
                              Unserializer::MAX_DEPTH + 1, "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unserializer, EveryTruncationOfAValidTextFails) {
    // The inner table's key R1 is the text "a", met earlier in the list. The final g closes the
    // outer record, so each shorter prefix, the empty one included, is incomplete.
    const std::string text = "oy4:nameay1:ad1.5u2bR1i-3hhy4:flagtg";
    // The whole text must read first, or the failures below could come from a fault elsewhere in
    // it.
    ASSERT_NO_THROW(Unserializer::run(text));
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_THROW(Unserializer::run(text.substr(0, n)), UnserializeError) << "length " << n;
    }
}

// The writer's fifteen digits round the four largest doubles up past the largest one: the reader
// takes such a number as the infinity it rounds to, so the save they are in stays readable.
TEST(SerializerRoundTrip, TheLargestDoublesComeBackAsTheInfinityOfTheirSign) {
    const double inf = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::max();
    // nextafter steps to the neighbouring double towards zero, so the loop covers the largest
    // double and the three below it. The next one down would round to 1.79769313486231e+308, which
    // is finite.
    for (int below = 0; below < 4; ++below, top = std::nextafter(top, 0.0)) {
        for (double d : {top, -top}) {
            SCOPED_TRACE(std::to_string(below) + " below the largest, sign " + (d < 0 ? "-" : "+"));
            // The field after the number shows that the reader carries on at the right place once
            // it has taken the overflow.
            const std::string text = Serializer::run(record({{"x", Value(d)}, {"after", Value(1)}}));
            EXPECT_EQ(text, std::string("oy1:xd") + (d < 0 ? "-" : "") + "1.79769313486232e+308y5:afteri1g");
            Value back;
            ASSERT_NO_THROW(back = Unserializer::run(text));
            EXPECT_TRUE(back.mapRef()->get("x").isFloat());
            EXPECT_EQ(back.mapRef()->get("x").asFloat(), d < 0 ? -inf : inf);
            EXPECT_EQ(back.mapRef()->get("after").asInt(), 1);
        }
    }
}

TEST(Unserializer, NumbersAtTheEdgesOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    // The value decides, not the look of the exponent: 0.00001e400 is 1e395 and 18e307 is 1.8e308,
    // both past the largest double of about 1.7977e308. One exponent is too long for a signed
    // 64-bit integer and must still give infinity. At the small end, subnormal results are
    // accepted, unlike 1e-999 among the malformed cases, which would come out as zero.
    const Case cases[] = {
        {"d1.79769313486232e+308", inf},
        {"d-1.79769313486232e+308", -inf},
        {"d1e999", inf},
        {"d-1e999", -inf},
        {"d0.00001e400", inf},
        {"d18e307", inf},
        {"d1e99999999999999999999", inf},
        {"d1.7976931348623157e+308", std::numeric_limits<double>::max()},
        {"d1.7976931348623e+308", 1.7976931348623e+308},
        {"d-1.7976931348623e+308", -1.7976931348623e+308},
        {"d4.94065645841247e-324", std::numeric_limits<double>::denorm_min()},
        {"d2.2250738585072e-308", 2.2250738585072e-308},
    };
    for (const Case& c : cases) {
        Value v;
        ASSERT_NO_THROW(v = Unserializer::run(c.text)) << c.text;
        EXPECT_TRUE(v.isFloat()) << c.text;
        EXPECT_EQ(v.asFloat(), c.expected) << c.text;
    }
}

// The names are all distinct, so each is written in full and the texts to number grow to 200,000.
// The size also tells on lookups: scanning the names one after another would cost about 200,000 *
// 100,000 = 20 billion comparisons in the loop below.
TEST(SerializerRoundTrip, ARecordOfManyDistinctNamesKeepsEveryFieldInOrder) {
    constexpr int kFields = 200000;
    Value data = Value::record();
    for (int i = 0; i < kFields; ++i) data.mapRef()->set("field" + std::to_string(i), Value(i));
    const std::string text = Serializer::run(data);

    Value back = Unserializer::run(text);
    ASSERT_TRUE(back.isRecord());
    const ValueMap& m = *back.mapRef();
    ASSERT_EQ(m.size(), static_cast<size_t>(kFields));
    for (int i = 0; i < kFields; ++i) {
        const std::string name = "field" + std::to_string(i);
        // The position shows the order and the lookup on the next line shows that access by name
        // agrees with it. ASSERT stops at the first mismatch instead of reporting up to 200,000 of
        // them.
        ASSERT_EQ(m.items()[static_cast<size_t>(i)].first, name);
        ASSERT_EQ(m.get(name), Value(i)) << name;
    }
    // One past the last number used, so this name was never set.
    EXPECT_FALSE(m.has("field" + std::to_string(kFields)));
}
