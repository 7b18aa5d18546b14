// Builds the game's assets/ folder from the readable sources in tools/content/src: the data files,
// the scenes (description and tile-layer file), the pixel art, the fonts, and plain stand-in
// images for every preloaded file that has no art yet. The output depends on the sources alone, so
// two runs give the same bytes; a file whose bytes are unchanged is not rewritten.
//
//   build_content SOURCE_DIR ASSETS_DIR [--stamp FILE]
//
// A fault in a source is reported as "file:line: fault" on stderr and the exit status is 1;
// nothing is written then.
//
//   build_content SOURCE_DIR --scripts OUT_DIR LOGIC_DIR
//
// writes the game's script shapes and the registry's table from the same table of script classes.
// The stages are the files of this folder (README.md, "The tool's layout").

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include "Behaviors.h"
#include "Build.h"
#include "Content.h"
#include "Output.h"
#include "ScriptTable.h"

namespace fs = std::filesystem;
using namespace content;

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[2]) == "--scripts") {
        try {
            const auto table = readBehaviorTable(argv[1], "behaviors.txt");
            const fs::path out = argv[3];
            const std::pair<std::string, std::string> files[] = {
                {"ScriptShapes.h", scriptShapes(table)}, {"ScriptTable.cpp", scriptTable(table, argv[4])}};
            for (const auto& [name, bytes] : files)
                if (!sameBytes(out / name, bytes)) writeFile(out / name, bytes);
        } catch (const std::exception& e) {
            std::cerr << "build_content: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stamp")) {
        std::cerr << "usage: build_content SOURCE_DIR ASSETS_DIR [--stamp FILE]\n"
                     "       build_content SOURCE_DIR --scripts OUT_DIR LOGIC_DIR\n";
        return 2;
    }
    try {
        const fs::path source = argv[1], assets = argv[2];
        Outputs out = build(readContent(source));
        for (const auto& [relative, bytes] : out) {
            const fs::path path = assets / relative;
            if (!sameBytes(path, bytes)) writeFile(path, bytes);
        }
        if (argc == 5) writeFile(argv[4], std::to_string(out.size()) + " files\n");
    } catch (const std::exception& e) {  // a Fault in a source among them
        std::cerr << "build_content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
