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
//
//   build_content SOURCE_DIR --types HEADER [DEPFILE]
//
// writes the numbers the scripts share with the content (actor types, groups, bodies, sounds,
// fonts, scenes, the rules' reaches) as C++ constants, read from the sources that hold them (not
// the levels, the game attributes, the tilesets, backgrounds, plates or glyphs, and of a scene
// only its id); the DEPFILE names each file read, for the build.
// The stages are the files of this folder (README.md, "The tool's layout").

#include <exception>
#include <iostream>
#include <string>

#include "Output.h"
#include "Tool.h"

int main(int argc, char** argv) {
    const bool scripts = argc == 5 && std::string(argv[2]) == "--scripts";
    const bool types = (argc == 4 || argc == 5) && std::string(argv[2]) == "--types";
    if (!scripts && !types && argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stamp")) {
        std::cerr << "usage: build_content SOURCE_DIR ASSETS_DIR [--stamp FILE]\n"
                     "       build_content SOURCE_DIR --scripts OUT_DIR LOGIC_DIR\n"
                     "       build_content SOURCE_DIR --types HEADER [DEPFILE]\n";
        return 2;
    }
    try {
        if (scripts) {
            content::makeScripts(argv[1], argv[3], argv[4]);
        } else if (types) {
            content::makeActorTypes(argv[1], argv[3], argc == 5 ? argv[4] : "");
        } else {
            const size_t made = content::buildAssets(argv[1], argv[2]);
            if (argc == 5) content::writeFile(argv[4], std::to_string(made) + " files\n");
        }
    } catch (const std::exception& e) {  // a Fault in a source among them
        std::cerr << "build_content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
