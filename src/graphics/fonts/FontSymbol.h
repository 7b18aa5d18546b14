#pragma once

namespace zentrel {

// The metrics of one glyph, in unscaled pixels.
struct FontSymbol {
    int xoffset = 0;   // pen position to the glyph image's left edge
    int yoffset = 0;   // top of the line to the glyph image's top edge
    int xadvance = 0;  // how far the pen moves right after the glyph
    int tileID = 0;    // the glyph's tile in the font's tile sheet
};

}  // namespace zentrel
