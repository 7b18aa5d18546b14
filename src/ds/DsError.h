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

// The hashed containers index their bucket array with a mask and take pairs from a free list, so
// a slot count that is not a power of two of at least 1, or a capacity below 1, would make them
// read and write outside their arrays: such a shape is refused.
inline void checkTableShape(const char* container, int slotCount, int capacity) {
    if (slotCount < 1 || (slotCount & (slotCount - 1)) != 0)
        throw DsError(std::string(container) + ": slot count must be a power of two of at least 1 (" +
                      std::to_string(slotCount) + ")");
    if (capacity < 1)
        throw DsError(std::string(container) + ": capacity must be at least 1 (" + std::to_string(capacity) +
                      ")");
}

}  // namespace zentrel
