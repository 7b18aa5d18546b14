// The leak scan at exit must survive a run-time loaded module's thread-local block that starts 16
// bytes into a page: the sanitizer runtime, when it records such blocks itself, reads a header it
// guesses is there and scans from a bogus address. The test run turns that record off; this
// checks it stays off. Each child allocates a few more chunks before loading the module, so one of
// them places the block at that offset; every child must end cleanly.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxChunks = 1024;
void* chunks[kMaxChunks];

int child(int count) {
    for (int i = 0; i < count; ++i) chunks[i] = std::malloc(32);
    void* module = dlopen(THREAD_LOCAL_MODULE, RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "cannot load %s: %s\n", THREAD_LOCAL_MODULE, dlerror());
        return 3;
    }
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "touchThreadLocalBlock"));
    if (!touch) {
        std::fprintf(stderr, "%s has no touchThreadLocalBlock\n", THREAD_LOCAL_MODULE);
        return 3;
    }
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(touch()) % 4096));
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) std::free(chunks[i]);
    return 0;  // the leak scan runs now
}

}  // namespace

// Runs a child that allocates `count` chunks first; returns its exit status and the block's page
// offset (-1 when it printed none). Without `scan` the child skips the leak scan.
int run(const char* self, int count, bool scan, long& offset) {
    std::string command = "'" + std::string(self) + "' " + std::to_string(count);
    if (!scan) command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + command;
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        std::perror("popen");
        std::exit(1);
    }
    if (std::fscanf(out, "%ld", &offset) != 1) offset = -1;
    return pclose(out);
}

int main(int argc, char** argv) {
    if (argc == 2) return child(std::atoi(argv[1]));
    // Find, cheaply, how many chunks put the block at offset 16, then let that child scan.
    for (int count = 0; count < kMaxChunks; ++count) {
        long offset = -1;
        if (run(argv[0], count, false, offset) != 0 || offset != 16) continue;
        const int status = run(argv[0], count, true, offset);
        if (status != 0) {
            std::fprintf(stderr,
                         "the leak scan failed (status %d) with a thread-local block at page offset 16; "
                         "is ASAN_OPTIONS missing intercept_tls_get_addr=0?\n",
                         status);
            return 1;
        }
        std::printf("a thread-local block at page offset 16 (after %d chunks) was scanned cleanly\n", count);
        return 0;
    }
    std::fprintf(stderr,
                 "no child placed its thread-local block at page offset 16; the check proves nothing\n");
    return 1;
}
