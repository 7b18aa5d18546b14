/*
 * Turns text drawings into images and letter shapes. Tiles and pictures pass their rows to
 * readGrid with the palette, while glyphs stay as rows of "." and "#", so that an ink can be
 * chosen each time they are drawn. readPlates builds on both: it copies pictures by name and draws
 * letters from the glyphs onto one canvas. A bad line is reported through src.fail with its index,
 * and a file that yields nothing throws a Fault with the file's name.
 */
#include "Art.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

namespace content {

namespace {

constexpr int MAX_GLYPH_WIDTH = 16;  // several to a line of the font page

}  // namespace

// Takes the definition by value, fills in its tiles and hands it back. A tile's position in
// def.tiles is its number, and byName maps its name to that number, so moving a tile in the file
// renumbers the tiles after it.
TilesetDef readTileset(const fs::path& root, const std::string& file, TilesetDef def,
                       const Palette& palette) {
    Source src = readSource(root, file);
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        // The length is tested before t[2] is read, so a short line never indexes past its tokens.
        if (t[0] != "tile" || t.size() < 3 || t.size() > 4 || (t[2] != "solid" && t[2] != "open"))
            src.fail(i, "expected \"tile NAME solid|open [DURATIONS]\"");
        if (def.byName.count(t[1])) src.fail(i, "the tile " + t[1] + " is defined twice");
        // Stays empty for a still tile; the build takes a non-empty list as the sign of an
        // animated one.
        std::vector<int> durations;
        if (t.size() == 4) {
            std::istringstream list(t[3]);
            // "100,200" gives two frames. A trailing comma adds no piece, so "100," is a single
            // frame and is refused below.
            for (std::string d; std::getline(list, d, ',');) {
                const int ms = toInt(src, i, d, "a frame time");
                // The reader floors frame times to tens; anything else would not play as written.
                if (ms < 10 || ms % 10 != 0) src.fail(i, "frame times are tens of milliseconds, at least 10");
                durations.push_back(ms);
            }
            if (durations.size() < 2) src.fail(i, "an animated tile has at least two frames");
        }
        // A still tile has no durations but still one frame. Frames lie side by side in one grid,
        // so a tile 16 wide with three durations needs rows 48 wide.
        const int frames = std::max<int>(1, static_cast<int>(durations.size()));
        TileArt art{t[1], t[2] == "solid",
                    readGrid(src, i + 1, def.tileWidth * frames, def.tileHeight, palette),
                    std::move(durations)};
        // Must come before the push_back: the size at this point is the index the new tile will
        // get, 0 for the first.
        def.byName[art.name] = static_cast<int>(def.tiles.size());
        def.tiles.push_back(std::move(art));
        // Steps over the rows just read. With a tile line at index 10 and a height of 16, the rows
        // are 11 to 26, and the loop's own increment goes on at 27.
        i += static_cast<size_t>(def.tileHeight);
    }
    if (def.tiles.empty()) throw Fault(src.name + ": the tileset has no tiles");
    if (def.tiles.size() > INT16_MAX) throw Fault(src.name + ": more than 32767 tiles");
    return def;
}

// Comments are skipped only ahead of the picture. From its first row on, each line up to an empty
// one counts as a row, a comment included, and the first row's length sets the width asked of
// readGrid.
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

// A glyph stands on one line, its rows as tokens after the character, so the loop needs no jump
// over drawing rows as readTileset does.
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
        // The space goes by a word; any other glyph is a single character with a code from 33 to
        // 126.
        if (t[1] == "space")
            g.code = ' ';
        else if (t[1].size() == 1 && static_cast<unsigned char>(t[1][0]) > 32 &&
                 static_cast<unsigned char>(t[1][0]) < 127)
            g.code = static_cast<unsigned char>(t[1][0]);
        else
            src.fail(i, "\"" + t[1] + "\" is not one printable character or \"space\"");
        if (!seen.insert(g.code).second) src.fail(i, "the glyph " + t[1] + " is defined twice");
        g.rows.assign(t.begin() + 2, t.end());
        // The first row sets the width, and the loop below holds the other rows to it.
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

// Directives are drawn in file order, so a later picture or letter covers an earlier one wherever
// its own pixels are not 0.
Image readPlates(const fs::path& root, const std::string& file, const std::map<std::string, Image>& art,
                 const std::vector<Glyph>& glyphs, const Palette& palette) {
    Source src = readSource(root, file);
    Image out;
    bool sized = false;
    // What lands outside the picture would be lost without a word: refuse it.
    auto place = [&](size_t line, const Image& what, int x, int y) {
        // Tested before any pixel is copied. In a picture 64 wide, a piece 8 wide fits at x 56 but
        // not at 57.
        if (x < 0 || y < 0 || x + what.width > out.width || y + what.height > out.height)
            src.fail(line, "it does not fit in the picture");
        // A pixel of 0 is left out of the copy, so what was drawn there before shows through.
        for (int r = 0; r < what.height; ++r)
            for (int k = 0; k < what.width; ++k)
                if (what.at(k, r) != 0) out.at(x + k, y + r) = what.at(k, r);
    };
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "size") {
            need(src, i, t, 3, "size WIDTH HEIGHT");
            if (sized) src.fail(i, "the size is given twice");
            const int w = toInt(src, i, t[1], "the width"), h = toInt(src, i, t[2], "the height");
            if (w <= 0 || h <= 0 || w > 4096 || h > 4096) src.fail(i, "sizes run from 1 to 4096");
            out = Image(w, h);
            sized = true;
            continue;
        }
        // place measures against the canvas, which has no size of its own until the "size" line
        // has made it.
        if (!sized) src.fail(i, "the size must come first");
        if (t[0] == "art") {
            if (t.size() != 4 && t.size() != 7) src.fail(i, "expected \"art NAME X Y [COUNT DX DY]\"");
            auto picture = art.find(t[1]);
            if (picture == art.end()) src.fail(i, "no picture of the art is named " + t[1]);
            const int x = toInt(src, i, t[2], "x"), y = toInt(src, i, t[3], "y");
            // The short form counts as one copy with no step.
            const int count = t.size() == 7 ? toInt(src, i, t[4], "the count") : 1;
            const int dx = t.size() == 7 ? toInt(src, i, t[5], "dx") : 0;
            const int dy = t.size() == 7 ? toInt(src, i, t[6], "dy") : 0;
            if (count < 1) src.fail(i, "the count is at least 1");
            // "art NAME 10 20 3 8 0" draws at x 10, 18 and 26, all at y 20. Each copy must fit,
            // not just the first.
            for (int n = 0; n < count; ++n) place(i, picture->second, x + n * dx, y + n * dy);
        } else if (t[0] == "text") {
            need(src, i, t, 6, "text INK SCALE X Y TEXT");
            if (t[1].size() != 1 || t[1] == "." || !palette.has(t[1][0]))
                src.fail(i, "the ink must be a palette character");
            const int scale = toInt(src, i, t[2], "the scale");
            if (scale < 1 || scale > 8) src.fail(i, "a scale runs from 1 to 8");
            // Not const: it is the pen, and moves right after each letter.
            int x = toInt(src, i, t[3], "x");
            const int y = toInt(src, i, t[4], "y");
            const uint32_t ink = palette.colour(t[1][0]);
            for (char ch : rest(t, 5)) {
                auto g = std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph& gl) {
                    return gl.code == static_cast<unsigned char>(ch);
                });
                if (g == glyphs.end()) src.fail(i, std::string("no glyph draws \"") + ch + "\"");
                // Each glyph pixel becomes a block of scale by scale: at scale 3, letter rows 0 to
                // 2 all read glyph row 0. The height includes the descent rows that readGlyphs
                // pads, so letters of one line share a top and a height.
                Image letter(g->width * scale, static_cast<int>(g->rows.size()) * scale);
                for (int r = 0; r < letter.height; ++r)
                    for (int k = 0; k < letter.width; ++k)
                        if (g->rows[static_cast<size_t>(r / scale)][static_cast<size_t>(k / scale)] == '#')
                            letter.at(k, r) = ink;
                // The whole letter box has to fit, blank descent rows too, so text near the bottom
                // edge needs that room even when no letter hangs below the line.
                place(i, letter, x, y);
                // One blank glyph column, scaled as well, parts the letters: a glyph 5 wide at
                // scale 2 moves the pen by 12.
                x += (g->width + 1) * scale;
            }
        } else {
            src.fail(i, "expected \"size\", \"art\" or \"text\"");
        }
    }
    if (!sized) throw Fault(src.name + ": no size");
    return out;
}

}  // namespace content
