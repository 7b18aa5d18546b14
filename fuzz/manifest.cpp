// The asset manifest, read by the default asset library from the working folder at start-up.

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "core/DefaultAssetLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static const bool inFolder = [] { return chdir(fuzzing::scratchFolder().c_str()) == 0; }();
    if (!inFolder) std::abort();
    std::ofstream(zentrel::DefaultAssetLibrary::MANIFEST, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zentrel::DefaultAssetLibrary library;
    for (const std::string& id : library.list(std::nullopt)) library.getPath(id);
    return 0;
}
