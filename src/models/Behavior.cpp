/*
 * Turns an attribute's stored value into the typed value that its type name asks for. getRealValue
 * picks the conversion, using the small text parsers for numbers and colours and the installed
 * DataAccess for resources and scenes, and keeps the result in realValue. Because a kept result is
 * returned before value or type is looked at, changing either one later has no effect until
 * realValue is null again.
 */
#include "models/Behavior.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "models/DataAccess.h"
#include "models/Font.h"
#include "models/Scene.h"
#include "models/Sound.h"
#include "models/Sprite.h"
#include "platform/Members.h"

namespace zentrel {

namespace {

// Blanks, a sign, then "0x" hexadecimal or decimal digits up to the first other character;
// null when there is no digit.
platform::Value integerParse(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    // The prefix counts only when a hexadecimal digit follows. A bare "0x" is read as decimal and
    // gives 0, stopping at the x.
    if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X') && i + 2 < t.size() &&
        std::isxdigit(static_cast<unsigned char>(t[i + 2]))) {
        base = 16;
        i += 2;
    }
    uint32_t v = 0;
    bool digits = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            d = std::tolower(c) - 'a' + 10;
        else
            break;
        // Unsigned arithmetic wraps instead of overflowing, so "4294967295" ends up as -1, the
        // same as "0xFFFFFFFF".
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        digits = true;
    }
    // Null keeps a text without digits distinct from a written 0.
    if (!digits) return {};
    return static_cast<int>(negative ? 0u - v : v);
}

// A decimal number in the C form at the start after blanks; NaN when the text has none.
double numberParse(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    // j only checks that a digit follows the optional sign and point, which rejects words strtod
    // would accept, such as "inf". The conversion itself starts at i to keep the sign, so "-.5"
    // gives -0.5 and "12px" gives 12.
    size_t j = i;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && t[j] == '.') ++j;
    if (j >= t.size() || !std::isdigit(static_cast<unsigned char>(t[j])))
        return std::numeric_limits<double>::quiet_NaN();
    return std::strtod(t.c_str() + i, nullptr);
}

std::vector<std::string> splitAtCommas(const std::string& t) {
    // Starts with one part, so the result is never empty, and empty fields are kept: "1,,3" gives
    // "1", "" and "3".
    std::vector<std::string> parts(1);
    for (char c : t) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string textOf(const platform::Value& v) {
    return v.isString() ? v.asString() : v.toString();
}

// A number's integer value; for text the leading decimal integer (0 when none).
int integerConversion(const platform::Value& v) {
    if (v.isNumber()) return v.asInt();
    return std::atoi(textOf(v).c_str());
}

bool emptyText(const platform::Value& v) {
    return v.isString() && v.asString().empty();
}

template <class T>
platform::Value resourceOf(const platform::Value& v) {
    // Without this test, an empty text or "null" would convert to 0 and look up the resource with
    // id 0.
    if (v.isNull() || emptyText(v) || (v.isString() && v.asString() == "null")) return {};
    DataAccess* data = DataAccess::current();
    if (!data) return {};
    // The cast filters by kind: the id of a font given for a sound yields a null pointer, not the
    // font.
    return platform::detail::objectValue(dynamic_cast<T*>(data->findResource(integerConversion(v))));
}

}  // namespace

platform::Value Attribute::getRealValue() {
    if (!realValue.isNull()) return realValue;
    const std::string text = textOf(value);
    platform::Value r;
    if (type == "int" || type == "actorgroup") {
        r = integerParse(text);
    } else if (type == "float" || type == "number") {
        r = numberParse(text);
    } else if (type == "bool" || type == "boolean") {
        // The match is exact, so texts such as "True" and "1" give false.
        r = value.isString() && value.asString() == "true";
    } else if (type == "color") {
        if (value.isNull() || emptyText(value)) {
            // No colour given means opaque black.
            r = static_cast<int>(0xFF000000u);
        } else {
            std::vector<std::string> parts = splitAtCommas(text);
            uint32_t c[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < 4 && i < parts.size(); ++i)
                c[i] = static_cast<uint32_t>(integerParse(parts[i]).asInt(0));
            // The text puts alpha last, the result puts it first: "255,128,0,255" gives
            // 0xFFFF8000. Fields left out stay 0, so "255,128,0" gives 0x00FF8000 with zero alpha.
            r = static_cast<int>(c[3] << 24 | c[0] << 16 | c[1] << 8 | c[2]);
        }
    } else if (type == "sound") {
        r = resourceOf<Sound>(value);
    } else if (type == "actortype") {
        r = resourceOf<ActorType>(value);
    } else if (type == "font") {
        r = resourceOf<Font>(value);
    } else if (type == "control" || type == "effect" || type == "animation" || type == "game-attribute" ||
               type == "text") {
        r = value;
    } else if (type == "scene") {
        // With no loader installed r stays null, so the scene is looked up again on the next call.
        if (DataAccess* data = DataAccess::current())
            r = platform::detail::objectValue(data->findScene(integerConversion(value)));
    } else if (type == "list") {
        r = value.isNull() || emptyText(value) ? platform::Value::list() : value;
    } else if (type == "map") {
        r = value.isNull() || emptyText(value) ? platform::Value::map() : value;
    } else if (value.isNull()) {
        // Several types above give a missing value a meaning of their own, such as black or an
        // empty list, so this test has to come after them.
        r = {};
    } else if (type == "actor") {
        // "thisactor" is the behaviour's own actor, which the live attribute holds as parent.
        r = text == "thisactor" ? platform::detail::objectValue(parent) : integerParse(text);
    } else if (type == "joint" || type == "region") {
        r = integerParse(text);
    }
    // A type name that matched no branch leaves r null here.
    realValue = r;
    return r;
}

}  // namespace zentrel
