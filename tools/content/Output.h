#pragma once
// Writing what the tool makes: a file whose bytes are unchanged is left alone.

#include <filesystem>
#include <map>
#include <string>

namespace content {

namespace fs = std::filesystem;

using Outputs = std::map<std::string, std::string>;  // path below assets/ → bytes

bool sameBytes(const fs::path& path, const std::string& bytes);

// Writes through a temporary file of this process and a rename, so a reader never sees half a
// file, also while two builds (plain and sanitizer) write the same assets at once.
void writeFile(const fs::path& path, const std::string& bytes);

}  // namespace content
