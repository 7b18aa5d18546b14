#pragma once
// The process's memory figure. Tests replace the source to get exact readings.

#include <cstdint>
#include <functional>

namespace platform {

// Bytes of memory the process uses now (its resident size); 0 when it cannot be read.
int64_t totalMemory();

// Installs a source of the figure; an empty function restores the real one.
void setMemorySource(std::function<int64_t()> source);

}  // namespace platform
