// A store file (.sol) opened as saving and loading the game open it: read, written back, read
// again. A file that was readable must stay readable after the game wrote it.

#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/SharedObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static const bool storage = [] {
        return setenv("VORRIM_SAVE_DIR", fuzzing::scratchFolder().c_str(), 1) == 0;
    }();
    if (!storage) std::abort();
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fuzzing::scratchFolder())) fs::remove_all(entry.path());

    const std::string path = platform::SharedObject::getLocal("fuzz")->path();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto store = platform::SharedObject::getLocal("fuzz");
    try {
        store->flush();
    } catch (const std::exception&) {
        return 0;  // the game logs a failed save and goes on
    }
    if (!store->unreadable && platform::SharedObject::getLocal("fuzz")->unreadable) std::abort();
    return 0;
}
