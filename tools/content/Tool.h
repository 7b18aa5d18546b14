#pragma once
// The tool's three commands, as the command line runs them and as tests call them in-process. Each
// raises a Fault (or another std::exception) at the first fault, having written nothing.

#include <cstddef>
#include <filesystem>

namespace content {

namespace fs = std::filesystem;

// Reads the sources in `source` and writes every file of assets/ below `assets`, a file whose
// bytes are unchanged left alone. The number of files made.
size_t buildAssets(const fs::path& source, const fs::path& assets);

// Writes the script shapes and the registry's table into `out` from the table of script classes
// in `source`, the classes' logic found below `logic`.
void makeScripts(const fs::path& source, const fs::path& out, const fs::path& logic);

// Writes the header of the actor types, groups and bodies the scripts use, read from the whole
// content in `source`, to `header`.
void makeActorTypes(const fs::path& source, const fs::path& header);

}  // namespace content
