/*
 * Loads a text file into lines and breaks those lines into tokens, fields and checked numbers.
 * Readers keep the Source at hand and pass it back with a line index counted from 0, so that a bad
 * value is reported at its place. Faults leave as exceptions, while a warning is only printed and
 * the reading goes on.
 */
#include "Source.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

namespace content {

void Source::warn(size_t index, const std::string& text) const {
    std::cerr << "build_content: " << name << ":" << index + 1 << ": warning: " << text << "\n";
}

Source readSource(const fs::path& root, const std::string& relative) {
    Source s;
    s.path = root / relative;
    s.name = (root / relative).lexically_normal().string();
    // Binary mode and the dropped '\r' below give the same lines for either style of line ending.
    std::ifstream in(s.path, std::ios::binary);
    if (!in) throw Fault(s.name + ": cannot be read");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.lines.push_back(line);
    }
    return s;
}

bool isBlankOrComment(const std::string& line) {
    // Only a '#' that comes first makes a comment; later in a line it is ordinary text.
    size_t i = line.find_first_not_of(" \t");
    return i == std::string::npos || line[i] == '#';
}

// A blank line gives an empty list, so callers skip blank lines before they look at the first
// token.
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

std::string rest(const std::vector<std::string>& t, size_t from) {
    std::string out;
    for (size_t i = from; i < t.size(); ++i) out += (i > from ? " " : "") + t[i];
    return out;
}

void need(const Source& src, size_t line, const std::vector<std::string>& t, size_t count, const char* form) {
    if (t.size() < count) src.fail(line, std::string("expected \"") + form + "\"");
}

namespace {

// The whole text as one number of type T, or a fault: `what` "text" `isNot`.
template <class T>
T parse(const Source& src, size_t line, const std::string& text, const char* what, const char* isNot) {
    T v = 0;
    // from_chars ignores the locale and skips no leading blanks. "12px" stops at the 'p', short of
    // the end, and is refused, as is a value too large for T.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        src.fail(line, std::string(what) + " \"" + text + "\" " + isNot);
    return v;
}

}  // namespace

int toInt(const Source& src, size_t line, const std::string& text, const char* what) {
    return parse<int>(src, line, text, what, "is not a whole number");
}

double toNumber(const Source& src, size_t line, const std::string& text, const char* what) {
    return parse<double>(src, line, text, what, "is not a number");
}

// There is one field more than there are bars, empty ones included: "a| b |" gives "a", "b" and
// "". The result is never empty, which nameAndValue relies on.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t bar = line.find('|', from);
        std::string f = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        const size_t a = f.find_first_not_of(" \t"), b = f.find_last_not_of(" \t");
        out.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

// "FULL NAME = VALUE", both without their surrounding blanks.
std::pair<std::string, std::string> nameAndValue(const Source& src, size_t line, const std::string& field) {
    // Splits at the first '=', so the value may hold others: "a=b=c" gives "a" and "b=c".
    const size_t eq = field.find('=');
    if (eq == std::string::npos) src.fail(line, "expected \"FULL NAME = VALUE\"");
    return {fields(field.substr(0, eq))[0], fields(field.substr(eq + 1))[0]};
}

}  // namespace content
