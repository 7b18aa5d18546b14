#pragma once
// The built-in pixel font: 96 glyphs kept as text in the program, turned on demand into a
// BitmapFont cached under "default". It is what text falls back to when a font has no glyphs.

#include <memory>
#include <string_view>

namespace zentrel {

class BitmapFont;

class DefaultFontGenerator {
public:
    DefaultFontGenerator() = delete;

    // Per glyph, with no separators: the character, its cell width w and height h (one digit
    // each), then w × h "0"/"1" pixels row by row ("1" lit). Each cell has a blank column at
    // its right and a blank row at its bottom, so advancing by the cell width spaces letters.
    static const std::string_view fontData;

    // Builds the font and stores it in the cache under "default" (replacing any entry).
    static void generateAndStoreDefaultFont();
    // The cached "default" font, built first when the cache has none.
    static std::shared_ptr<BitmapFont> builtInFont();
};

}  // namespace zentrel
