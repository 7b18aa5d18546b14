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

// Writes the header of the numbers the scripts share with the data (actor types, groups, bodies,
// sounds, fonts, scenes, the rules' reaches) to `header`, read from the content in `source` but
// its levels. With a `depfile`, names there every file it read, as a rule of make: the build
// remakes the header when any of them changes.
void makeActorTypes(const fs::path& source, const fs::path& header, const fs::path& depfile = {});

}  // namespace content
