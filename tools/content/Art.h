#pragma once
// The scenes' art and the letters: tilesets and backgrounds drawn as text grids, and the glyph
// shapes every font draws in its own ink.

#include <map>
#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// The tiles of `file` added to `def`, whose id, name and sizes content.txt gave.
TilesetDef readTileset(const fs::path& root, const std::string& file, TilesetDef def, const Palette& palette);

// The one picture of `file`: its rows from the first that is no comment up to a blank line.
Image readPicture(const fs::path& root, const std::string& file, const Palette& palette);

std::vector<Glyph> readGlyphs(const fs::path& root, const std::string& file);

// A picture put together from others, for a scene whose buttons stand on plates of their own:
// `size W H`, then `art NAME X Y [COUNT DX DY]` (a picture of art.txt at X, Y, COUNT times, each DX,
// DY on from the last) and `text INK SCALE X Y TEXT` (the glyphs' letters, their top left at X, Y).
Image readPlates(const fs::path& root, const std::string& file, const std::map<std::string, Image>& art,
                 const std::vector<Glyph>& glyphs, const Palette& palette);

}  // namespace content
