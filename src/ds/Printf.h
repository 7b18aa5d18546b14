#pragma once
// printf-style formatting of dynamically typed arguments, used by the containers' printable dumps.
// Errors are thrown as DsError with the formatter's message ("invalid format specifier", ...).

#include <string>
#include <vector>

#include "platform/Value.h"

namespace zentrel {

class Printf {
public:
    // Conversions d i u c x X o b f e E g G s, flags - + blank # 0, width and precision (also "*"
    // from the arguments), length h l L; "%%" is a percent sign and "%(name)" writes the field
    // `name` of the first argument (a record or map) without consuming an argument.
    static std::string format(const std::string& fmt, const std::vector<platform::Value>& args = {});

    // Pad s with the pad text c, in front or behind, until it is at least l characters long;
    // an empty c throws DsError("error").
    static std::string lpad(const std::string& s, const std::string& c, int l);
    static std::string rpad(const std::string& s, const std::string& c, int l);
    // Digits of x read as an unsigned 32-bit number ("0" for 0); hexadecimal in upper case.
    static std::string toHex(int x);
    static std::string toOct(int x);
    // x rounded to a multiple of y, halves toward +infinity.
    static double roundTo(double x, double y);
};

}  // namespace zentrel
