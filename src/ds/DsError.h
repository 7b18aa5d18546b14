#pragma once
// The text errors the container library raises ("unsupported operation", "hash set is full (16)",
// the formatter's messages). The message is the whole of the error.

#include <stdexcept>
#include <string>

namespace zentrel {

class DsError : public std::runtime_error {
public:
    explicit DsError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace zentrel
