#pragma once
// A bitmap font: glyphs keyed by character code over one tile sheet that holds every glyph
// image. Filled from a BMFont XML description and its page image (loadAngelCode) or by cutting
// a pixel-font image into cells (loadPixelizer). Text is drawn in one drawTiles batch: render
// appends the glyph records of a line to a caller-owned list and drawText draws that list.
//
// Strings are read as UTF-8 code points, with one escape: "~x" and the four characters after
// it stand for the code 0xNNNN (0 when they are not four hex digits).

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/fonts/FontSymbol.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Tilesheet.h"

namespace zentrel {

class BitmapFont {
public:
    // Fills the font from a pixel image whose glyph cells are separated by the colour of its
    // pixel (0, 0); the n-th cell found becomes the glyph of the n-th character of `letters`.
    BitmapFont& loadPixelizer(std::shared_ptr<platform::BitmapData> image, std::string_view letters);
    // Fills the font from a parsed BMFont description; `image` is its one page. Only the "char"
    // elements of the first "chars" of each top-level "font" are read (the last such list wins).
    BitmapFont& loadAngelCode(std::shared_ptr<platform::BitmapData> image, const pugi::xml_document& xml);
    // Empties the font (glyphs, tile sheet, line height, glyph string).
    void reset();
    // Appends the glyph cells of a pixel-font image to `cells` and returns a copy of the image
    // whose background colour is transparent.
    std::shared_ptr<platform::BitmapData> prepareBitmapData(const platform::BitmapData& image,
                                                            std::vector<platform::Rectangle>& cells);
    // Drops the tile sheet and the glyphs; the font draws and measures nothing until loaded again.
    void dispose();
    // Adds the rectangle as tile `tile` of the sheet and makes it the glyph of `code`.
    void setGlyph(int code, const platform::Rectangle& rect, int tile, int xoffset = 0, int yoffset = 0,
                  int xadvance = 0);

    // Appends one record per drawn glyph of `text` to drawData: x, y, tile, then (unless
    // skipFlags) scale, rotation 0, red, green, blue (from `color` 0xRRGGBB when useColor, else
    // 1, 1, 1) and alpha. The pen starts at (x, y) and moves by advance × scale + letterSpacing
    // after each drawn glyph; codes without a glyph are skipped.
    void render(std::vector<double>& drawData, std::string_view text, int color, double alpha, int x, int y,
                int letterSpacing, double scale, int unused = 0, bool useColor = true);
    static int32_t toARGB(int32_t rgb, int32_t alpha);
    // Draws the records with the font's tile sheet: flag word `flags` when ownFlags, else _flags.
    void drawText(platform::Graphics& graphics, const std::vector<double>& drawData, bool ownFlags = false,
                  int flags = 0) const;
    // Width in pixels of the line render draws (see the letter-spacing rule in the .cpp).
    int getTextWidth(std::string_view text, double letterSpacing = 0, double scale = 1) const;
    int getFontHeight() const { return _maxHeight; }
    int get_numLetters() const { return _num_letters; }
    int numLetters() const { return _num_letters; }
    // True when `s` occurs in the font's characters (in load order).
    bool containsCharacter(std::string_view s) const;

    // The glyph of a code, null when there is none.
    const FontSymbol* glyph(int code) const;
    const platform::Tilesheet* tileSheet() const { return _tileSheet.get(); }

    // The process-wide font cache: a name's entry is replaced by a later store.
    static void store(const std::string& name, std::shared_ptr<BitmapFont> font);
    static std::shared_ptr<BitmapFont> fetch(const std::string& name);

    // TILE_SCALE + TILE_ROTATION + TILE_RGB + TILE_ALPHA.
    static inline int _flags = 15;
    // While true, render writes only x, y and tile per glyph (draw such records with flags 0).
    static inline bool skipFlags = false;

private:
    std::unordered_map<int, FontSymbol> _glyphs;
    int _num_letters = 0;
    std::shared_ptr<platform::Tilesheet> _tileSheet;
    std::string _glyphString;
    int _maxHeight = 0;
    platform::Point _point;

    static std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& storedFonts();
};

}  // namespace zentrel
