/*
 * Compares and replaces files as raw bytes; writeFile does not call sameBytes, so leaving an
 * unchanged file alone is up to the caller.
 */
#include "Output.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "Source.h"

namespace content {

bool sameBytes(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, such as one not yet made, counts as different.
    if (!in) return false;
    std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have == bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // Hidden, so an asset listing made meanwhile never names it.
    const fs::path tmp =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw Fault(tmp.string() + ": cannot be written");
    }
    std::error_code ec;
    // The temporary file lies in the target's own directory, so the rename stays within one file
    // system.
    fs::rename(tmp, path, ec);
    if (ec) throw Fault(path.string() + ": cannot be written: " + ec.message());
}

}  // namespace content
