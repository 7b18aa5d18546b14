#pragma once
// A source file as lines, and the small readers every kind of source shares: tokens, fields,
// numbers. A fault in a source names its file and line and stops the tool.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace fs = std::filesystem;

// What the tool reports as "build_content: TEXT" before it stops with status 1.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A source file as lines, for reading and for naming the place of a fault.
struct Source {
    fs::path path;
    std::string name;  // the path as messages show it
    std::vector<std::string> lines;

    // "name:LINE: text", with `index` counted from 0.
    [[noreturn]] void fail(size_t index, const std::string& text) const {
        throw Fault(name + ":" + std::to_string(index + 1) + ": " + text);
    }
    // "build_content: name:LINE: warning: text" on stderr: something to look at that builds.
    void warn(size_t index, const std::string& text) const;
};

// The file `relative` below `root`; a Fault when it cannot be read.
Source readSource(const fs::path& root, const std::string& relative);

bool isBlankOrComment(const std::string& line);

std::vector<std::string> tokens(const std::string& line);

// The tokens from `from` on, joined by single blanks: a trailing name.
std::string rest(const std::vector<std::string>& t, size_t from);

// Fails the line unless it has at least `count` tokens, naming the `form` it expects.
void need(const Source& src, size_t line, const std::vector<std::string>& t, size_t count, const char* form);

int toInt(const Source& src, size_t line, const std::string& text, const char* what);
double toNumber(const Source& src, size_t line, const std::string& text, const char* what);

// The fields of a line split at "|", each without its surrounding blanks.
std::vector<std::string> fields(const std::string& line);

// "FULL NAME = VALUE", both without their surrounding blanks.
std::pair<std::string, std::string> nameAndValue(const Source& src, size_t line, const std::string& field);

}  // namespace content
