// Writes the asset list "manifest" for a game folder: one record (id, path, type) per file under
// its assets/ folder, ids and paths relative to the game folder, in sorted order so the output is
// reproducible.
//
//   make_manifest GAME_DIR OUTPUT_FILE

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Serializer.h"
#include "platform/Value.h"

namespace fs = std::filesystem;
using platform::Value;
using platform::ValueMap;

namespace {

// Judges by the extension in lower case, but sound files also by folder: assets/music/a.OGG is
// MUSIC, assets/a.ogg is SOUND. The folder's prefix is matched with its case, and an unlisted or
// missing extension gives BINARY.
std::string typeOf(const std::string& id) {
    std::string ext = fs::path(id).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png" || ext == ".jpg") return "IMAGE";
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3")
        return id.rfind("assets/music/", 0) == 0 ? "MUSIC" : "SOUND";
    if (ext == ".ttf" || ext == ".otf") return "FONT";
    if (ext == ".xml" || ext == ".fnt" || ext == ".txt" || ext == ".glsl" || ext == ".glslx" || ext == ".frag" ||
        ext == ".vert")
        return "TEXT";
    return "BINARY";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_manifest GAME_DIR OUTPUT_FILE\n";
        return 2;
    }
    fs::path root = argv[1];
    std::vector<std::string> ids;
    // Shared by the whole listing: an error while walking ends the loop, and the check after it
    // stops the run before a partial list can be written.
    std::error_code ec;
    fs::path assets = root / "assets";
    if (fs::is_directory(assets, ec)) {
        for (auto it = fs::recursive_directory_iterator(assets, fs::directory_options::follow_directory_symlink, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Looks at the file's own name only, so a plainly named file inside a dotted folder is
            // still listed.
            if (!it->is_regular_file() || it->path().filename().string().starts_with(".")) continue;
            // Forward slashes on every platform, which the music prefix in typeOf relies on.
            ids.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (ec) {
        std::cerr << "make_manifest: cannot list " << assets << ": " << ec.message() << "\n";
        return 1;
    }
    // The directory walk promises no order.
    std::sort(ids.begin(), ids.end());

    platform::ValueList records;
    for (const auto& id : ids) {
        ValueMap r;
        r.set("id", id);
        r.set("path", id);
        r.set("type", typeOf(id));
        records.push_back(Value::record(std::move(r)));
    }
    std::string text = platform::Serializer::run(Value::list(std::move(records)));

    fs::path out = argv[2];
    // The text goes to a neighbour of the output first, so the old manifest stays whole until the
    // rename replaces it; being in the same folder keeps the rename within one file system.
    fs::path tmp = out;
    tmp += ".tmp";
    {
        // The stream's block ends before the rename, so its buffer is flushed and the file closed
        // by then.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f) {
            std::cerr << "make_manifest: cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        std::cerr << "make_manifest: cannot write " << out << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
