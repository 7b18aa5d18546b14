/*
 * Reports the process's resident memory from /proc/self/statm, unless an installed source answers
 * instead.
 */
#include "platform/System.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {
std::function<int64_t()>& memorySource() {
    static std::function<int64_t()> s;
    return s;
}

int64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    // The second field counts pages: 2560 resident pages of 4096 bytes give 10485760. A line that
    // doesn't parse gives 0.
    return read == 2 ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}
}  // namespace

int64_t totalMemory() {
    return memorySource() ? memorySource()() : residentBytes();
}

void setMemorySource(std::function<int64_t()> s) {
    memorySource() = std::move(s);
}

}  // namespace platform
