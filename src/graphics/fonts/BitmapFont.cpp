/*
 * Turns a font image into glyph tiles, and text into tile-sheet records. Both loaders reset the
 * font, make the sheet and register characters through setGlyph: loadAngelCode takes the cells
 * from XML, loadPixelizer finds them in the image itself. To show text, render appends records to
 * a list the caller owns and drawText sends that list to the sheet, so the two must agree on the
 * record layout. Fonts can be kept by name in one map shared by the whole program.
 */
#include "graphics/fonts/BitmapFont.h"

#include <algorithm>
#include <cstdint>

#include "graphics/Numbers.h"
#include "graphics/fonts/TextCodes.h"
#include "io/MyAssets.h"

namespace zentrel {

namespace {

// A BMFont attribute as a whole number: an optional sign and the leading digits; anything else
// (missing, empty, non-numeric) is 0. Values beyond the Int range are pinned to it.
int attrInt(const pugi::xml_node& node, const char* name) {
    std::string_view s = node.attribute(name).value();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t v = 0;
    bool any = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        any = true;
        // The cap keeps a long digit string from overflowing 64 bits; 2^32 is still above the Int
        // range, so the result is pinned just as the full number would be.
        v = std::min<int64_t>(v * 10 + (s[i] - '0'), int64_t{1} << 32);
    }
    if (!any) return 0;
    return truncToInt(static_cast<double>(negative ? -v : v));
}

}  // namespace

std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& BitmapFont::storedFonts() {
    static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

void BitmapFont::store(const std::string& name, std::shared_ptr<BitmapFont> font) {
    storedFonts()[name] = std::move(font);
}

std::shared_ptr<BitmapFont> BitmapFont::fetch(const std::string& name) {
    auto& fonts = storedFonts();
    auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}

// Leaves _maxHeight and _glyphString as they are; reset clears those as well.
void BitmapFont::dispose() {
    _tileSheet.reset();
    _glyphs.clear();
    _num_letters = 0;
}

void BitmapFont::reset() {
    dispose();
    _maxHeight = 0;
    _glyphString.clear();
}

// tile must be the count of rectangles added so far, because the glyph is drawn by that index. A
// repeated code replaces the earlier glyph but still takes a tile, so later numbers stay in step.
// _maxHeight only grows: yoffset 3 with height 12 raises it to 15 if it was lower.
void BitmapFont::setGlyph(int code, const platform::Rectangle& rect, int tile, int xoffset, int yoffset,
                          int xadvance) {
    if (_tileSheet) _tileSheet->addTileRect(rect);
    _glyphs[code] = FontSymbol{xoffset, yoffset, xadvance, tile};
    ++_num_letters;
    int64_t bottom = int64_t{yoffset} + floorToInt(rect.height);
    if (bottom > _maxHeight) _maxHeight = truncToInt(static_cast<double>(bottom));
}

BitmapFont& BitmapFont::loadAngelCode(std::shared_ptr<platform::BitmapData> image,
                                      const pugi::xml_document& xml) {
    // Comes before the null check, so a load without an image leaves an empty font, not the former
    // one.
    reset();
    if (!image) return *this;
    _glyphString.clear();
    _tileSheet = std::make_shared<platform::Tilesheet>(std::move(image));
    pugi::xml_node chars;
    for (pugi::xml_node font : xml.children()) {
        if (font.type() != pugi::node_element || std::string_view(font.name()) != "font") continue;
        for (pugi::xml_node child : font.children()) {
            if (child.type() == pugi::node_element && std::string_view(child.name()) == "chars") {
                chars = child;
                // Ends only the inner loop: with several font elements, the last one holding chars
                // is used.
                break;
            }
        }
    }
    if (!chars) return *this;
    int counter = 0;
    for (pugi::xml_node c : chars.children("char")) {
        platform::Rectangle rect{static_cast<double>(attrInt(c, "x")), static_cast<double>(attrInt(c, "y")),
                                 static_cast<double>(attrInt(c, "width")),
                                 static_cast<double>(attrInt(c, "height"))};
        int xoffset = attrInt(c, "xoffset"), yoffset = attrInt(c, "yoffset");
        int id = attrInt(c, "id"), xadvance = attrInt(c, "xadvance");
        std::string ch = textcodes::encode(id);
        _glyphString += ch;
        // A glyph wider than its advance would run into the next one: width 10 with advance 8
        // becomes advance 10 and offset 0.
        if (rect.width > xadvance) {
            xadvance = truncToInt(rect.width);
            xoffset = 0;
        }
        // A space (or a code that is no character) sits one pixel below the line's top.
        if (ch == " " || ch.empty())
            setGlyph(id, rect, counter, xoffset, 1, xadvance);
        else
            setGlyph(id, rect, counter, xoffset, yoffset, xadvance);
        ++counter;
    }
    return *this;
}

// Finds the letters band by band from the top, taking the top-left pixel as background, appends
// their rectangles to cells and returns a copy with the background made transparent. Letters of
// one band must start on the same pixel row, since the scan then jumps below the tallest.
std::shared_ptr<platform::BitmapData> BitmapFont::prepareBitmapData(const platform::BitmapData& image,
                                                                    std::vector<platform::Rectangle>& cells) {
    const int w = image.width(), h = image.height();
    const uint32_t background = image.getPixel32(0, 0) & 0xFFFFFFu;
    auto rgb = [&](int x, int y) { return image.getPixel32(x, y) & 0xFFFFFFu; };
    int y = 0;
    while (y < h) {
        int band = 0, x = 0;
        while (x < w) {
            if (rgb(x, y) == background) {
                ++x;
                continue;
            }
            // A cell is measured along its top row and left column; one reaching the image's
            // edge ends there.
            int right = x + 1;
            while (right < w && rgb(right, y) != background) ++right;
            int bottom = y + 1;
            while (bottom < h && rgb(x, bottom) != background) ++bottom;
            const int cw = right - x, ch = bottom - y;
            cells.push_back({static_cast<double>(x), static_cast<double>(y), static_cast<double>(cw),
                             static_cast<double>(ch)});
            band = std::max(band, ch);
            _maxHeight = std::max(_maxHeight, ch);
            x = right + 1;
        }
        // Skips the tallest cell and the row under it: a band of 8 at y = 1 leads to y = 10. With
        // no cell, band is 0 and the scan moves one row.
        y += band + 1;
    }
    auto copy = image.clone();
    const uint32_t background32 = image.getPixel32(0, 0);
    if (w > 0 && h > 0) {
        for (uint32_t& p : copy->mutablePixels())
            if (p == background32) p = 0;
    }
    return copy;
}

BitmapFont& BitmapFont::loadPixelizer(std::shared_ptr<platform::BitmapData> image, std::string_view letters) {
    reset();
    _glyphString = std::string(letters);
    if (!image) return *this;
    std::vector<platform::Rectangle> cells;
    _tileSheet = std::make_shared<platform::Tilesheet>(prepareBitmapData(*image, cells));
    std::vector<int32_t> codes;
    for (size_t pos = 0; pos < letters.size();) codes.push_back(textcodes::next(letters, pos));
    for (size_t k = 0; k < cells.size(); ++k) {
        // Cells beyond the letters get code 0 but keep their tile number; letters beyond the cells
        // get no glyph.
        int code = k < codes.size() ? codes[k] : 0;
        setGlyph(code, cells[k], static_cast<int>(k), 0, 0, floorToInt(cells[k].width));
    }
    return *this;
}

// Appends to drawData without clearing it, so several texts can be gathered in one batch. Each
// glyph adds nine values, or three when skipFlags is set, and drawText must use flags for the same
// layout. Characters without a glyph take no room.
void BitmapFont::render(std::vector<double>& drawData, std::string_view text, int color, double alpha, int x,
                        int y, int letterSpacing, double scale, int, bool useColor) {
    _point = {static_cast<double>(x), static_cast<double>(y)};
    const auto c = static_cast<uint32_t>(color);
    const double r = useColor ? ((c >> 16) & 255) / 255.0 : 1.0;
    const double g = useColor ? ((c >> 8) & 255) / 255.0 : 1.0;
    const double b = useColor ? (c & 255) / 255.0 : 1.0;
    const bool full = !skipFlags;
    textcodes::forEachCode(text, [&](int32_t code) {
        auto it = _glyphs.find(code);
        if (it == _glyphs.end()) return;
        const FontSymbol& s = it->second;
        drawData.push_back(s.xoffset * scale + _point.x);
        drawData.push_back(s.yoffset * scale + _point.y);
        drawData.push_back(s.tileID);
        if (full) drawData.insert(drawData.end(), {scale, 0.0, r, g, b, alpha});
        // Only the advance is scaled: 10 at scale 2 with spacing 1 moves the pen by 21.
        _point.x += s.xadvance * scale + letterSpacing;
    });
}

int32_t BitmapFont::toARGB(int32_t rgb, int32_t alpha) {
    return packARGB(rgb, alpha);
}

void BitmapFont::drawText(platform::Graphics& graphics, const std::vector<double>& drawData, bool ownFlags,
                          int flags) const {
    if (!_tileSheet) return;
    _tileSheet->drawTiles(graphics, drawData, MyAssets::antialias, ownFlags ? flags : _flags);
}

int BitmapFont::getTextWidth(std::string_view text, double letterSpacing, double scale) const {
    double sum = 0;
    size_t length = textcodes::forEachCode(text, [&](int32_t code) {
        auto it = _glyphs.find(code);
        if (it != _glyphs.end()) sum += it->second.xadvance;
    });
    // Adding 0.5 before the floor rounds to the nearest pixel: 15 × 1.5 = 22.5 becomes 23.
    int64_t width = floorToInt(sum * scale + 0.5);
    // The spacing counts between every two characters of the raw text, glyph or not.
    if (length > 1) width += truncToInt(static_cast<double>(length - 1) * letterSpacing);
    return truncToInt(static_cast<double>(width));
}

// Looks for s as a whole, so several characters must stand side by side in _glyphString; an empty
// s is found in any font.
bool BitmapFont::containsCharacter(std::string_view s) const {
    return _glyphString.find(s) != std::string::npos;
}

// Points into _glyphs, so the pointer must not be kept past dispose, reset or another load.
const FontSymbol* BitmapFont::glyph(int code) const {
    auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
}

}  // namespace zentrel
