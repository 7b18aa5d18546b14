#include "Art.h"

#include <cstdint>
#include <set>
#include <sstream>

namespace content {

namespace {

constexpr int MAX_GLYPH_WIDTH = 16;  // several to a line of the font page

}  // namespace

TilesetDef readTileset(const fs::path& root, const std::string& file, TilesetDef def,
                       const Palette& palette) {
    Source src = readSource(root, file);
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] != "tile" || t.size() < 3 || t.size() > 4 || (t[2] != "solid" && t[2] != "open"))
            src.fail(i, "expected \"tile NAME solid|open [DURATIONS]\"");
        if (def.byName.count(t[1])) src.fail(i, "the tile " + t[1] + " is defined twice");
        std::vector<int> durations;
        if (t.size() == 4) {
            std::istringstream list(t[3]);
            for (std::string d; std::getline(list, d, ',');) {
                const int ms = toInt(src, i, d, "a frame time");
                // The reader floors frame times to tens; anything else would not play as written.
                if (ms < 10 || ms % 10 != 0) src.fail(i, "frame times are tens of milliseconds, at least 10");
                durations.push_back(ms);
            }
            if (durations.size() < 2) src.fail(i, "an animated tile has at least two frames");
        }
        const int frames = std::max<int>(1, static_cast<int>(durations.size()));
        TileArt art{t[1], t[2] == "solid",
                    readGrid(src, i + 1, def.tileWidth * frames, def.tileHeight, palette),
                    std::move(durations)};
        def.byName[art.name] = static_cast<int>(def.tiles.size());
        def.tiles.push_back(std::move(art));
        i += static_cast<size_t>(def.tileHeight);
    }
    if (def.tiles.empty()) throw Fault(src.name + ": the tileset has no tiles");
    if (def.tiles.size() > INT16_MAX) throw Fault(src.name + ": more than 32767 tiles");
    return def;
}

Image readPicture(const fs::path& root, const std::string& file, const Palette& palette) {
    Source src = readSource(root, file);
    size_t first = 0;
    while (first < src.lines.size() && isBlankOrComment(src.lines[first])) ++first;
    size_t last = first;
    while (last < src.lines.size() && !src.lines[last].empty()) ++last;
    if (first == last) throw Fault(src.name + ": no picture");
    return readGrid(src, first, static_cast<int>(src.lines[first].size()), static_cast<int>(last - first),
                    palette);
}

std::vector<Glyph> readGlyphs(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<Glyph> glyphs;
    std::set<int> seen;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] != "glyph" || (t.size() != 2 + GLYPH_ROWS && t.size() != 2 + GLYPH_ROWS + GLYPH_DESCENT))
            src.fail(i, "expected \"glyph CHAR\" and " + std::to_string(GLYPH_ROWS) + " rows, or " +
                            std::to_string(GLYPH_ROWS + GLYPH_DESCENT) +
                            " for a letter that hangs below the line");
        Glyph g;
        if (t[1] == "space")
            g.code = ' ';
        else if (t[1].size() == 1 && static_cast<unsigned char>(t[1][0]) > 32 &&
                 static_cast<unsigned char>(t[1][0]) < 127)
            g.code = static_cast<unsigned char>(t[1][0]);
        else
            src.fail(i, "\"" + t[1] + "\" is not one printable character or \"space\"");
        if (!seen.insert(g.code).second) src.fail(i, "the glyph " + t[1] + " is defined twice");
        g.rows.assign(t.begin() + 2, t.end());
        g.width = static_cast<int>(g.rows[0].size());
        if (g.width > MAX_GLYPH_WIDTH)
            src.fail(i, "glyph " + t[1] + " is wider than " + std::to_string(MAX_GLYPH_WIDTH) + " pixels");
        for (const std::string& row : g.rows) {
            if (static_cast<int>(row.size()) != g.width)
                src.fail(i, "the rows of glyph " + t[1] + " differ in width");
            if (row.find_first_not_of(".#") != std::string::npos)
                src.fail(i, "glyph rows hold only \".\" and \"#\"");
        }
        // A glyph without a descent stands on the line with nothing below it.
        g.rows.resize(GLYPH_ROWS + GLYPH_DESCENT, std::string(static_cast<size_t>(g.width), '.'));
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) throw Fault(src.name + ": no glyphs");
    return glyphs;
}

}  // namespace content
