/*
 * Renders text by copying character cells from a grid image into a newly made bitmap. The
 * constructor maps each character code to its cell in grabData; set_text then filters the text
 * against that map, and buildBitmapFontText lays it out. Alignment, spacing and multiLine are
 * plain fields, so a change to one shows only after the next set_text or buildBitmapFontText.
 */
#include "graphics/BitmapFont.h"

#include <algorithm>
#include <cmath>

#include "graphics/fonts/TextCodes.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Point.h"

namespace zentrel::graphics {

namespace {

// Both ends are included: 32 to 126 gives 95 characters, less those listed in `without`.
std::string codeRange(int from, int to, std::string_view without = {}) {
    std::string s;
    for (int c = from; c <= to; ++c)
        if (without.find(static_cast<char>(c)) == std::string_view::npos) s += static_cast<char>(c);
    return s;
}

// A transparent image of at least one pixel each way, so an empty text still has an image.
std::shared_ptr<platform::BitmapData> blankImage(int width, int height) {
    return std::make_shared<platform::BitmapData>(std::max(width, 1), std::max(height, 1), true, 0x0000000F);
}

std::vector<std::string> lines(const std::string& text) {
    return textcodes::split(text, '\n');
}

// Signed on purpose: the layout subtracts line widths, and an unsigned size would wrap below zero.
int length(const std::string& s) {
    return static_cast<int>(s.size());
}

}  // namespace

// The order of characters in each set is the order of cells in the font image, so moving one
// character makes it and its neighbours show the wrong cells. TEXT_SET3 and TEXT_SET4, for
// instance, differ only in where the space stands.
const std::string BitmapFont::TEXT_SET1 = codeRange(32, 126);
const std::string BitmapFont::TEXT_SET2 = codeRange(32, 90);
const std::string BitmapFont::TEXT_SET25 = codeRange(32, 90, "#$%&");
const std::string BitmapFont::TEXT_SET3 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const std::string BitmapFont::TEXT_SET4 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
const std::string BitmapFont::TEXT_SET5 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/() '!?-*:0123456789";
const std::string BitmapFont::TEXT_SET6 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?:;0123456789\"(),-.' ";
const std::string BitmapFont::TEXT_SET7 = "AGMSY+:4BHNTZ!;5CIOU.?06DJPV,(17EKQW\")28FLRX-'39";
const std::string BitmapFont::TEXT_SET8 = "0123456789 .ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET9 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()-0123456789.:,'\"?!";
const std::string BitmapFont::TEXT_SET10 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET11 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,\"-+!?()':;0123456789";

// Walks the grid in reading order and records one rectangle per character. With 8 by 8 cells, 10
// per row and no gaps or offsets, the 12th character lands at x 8, y 8.
BitmapFont::BitmapFont(const std::string& font, int width, int height, const std::string& chars, int perRow,
                       int xSpacing, int ySpacing, int xOffset, int yOffset)
    : fontSet(platform::Assets::getBitmapData(font)),
      offsetX(xOffset),
      offsetY(yOffset),
      characterWidth(width),
      characterHeight(height),
      characterSpacingX(xSpacing),
      characterSpacingY(ySpacing),
      characterPerRow(perRow) {
    // Not fatal: the cells are still recorded and text is still measured, but no pixels are
    // copied.
    if (!fontSet) platform::trace("no font image \"" + font + "\": the grid text shows nothing");
    double x = offsetX, y = offsetY;
    int column = 0;
    for (char ch : chars) {
        // Through unsigned char, so codes above 127 do not turn into negative indexes.
        auto code = static_cast<unsigned char>(ch);
        // Grows only as far as the highest code seen; codes in between stay empty, which marks
        // them unsupported.
        if (code >= grabData.size()) grabData.resize(code + 1);
        // A character listed twice ends up with its later cell.
        grabData[code] = platform::Rectangle{x, y, static_cast<double>(characterWidth),
                                             static_cast<double>(characterHeight)};
        // Tests for equality, so a perRow of 0 or less never wraps and puts all cells in one row.
        if (++column == characterPerRow) {
            column = 0;
            x = offsetX;
            y += characterHeight + characterSpacingY;
        } else {
            x += characterWidth + characterSpacingX;
        }
    }
}

// Null for an unsupported character. The pointer leads into grabData and is good only until that
// vector changes.
const platform::Rectangle* BitmapFont::cell(unsigned char c) const {
    return c < grabData.size() && grabData[c] ? &*grabData[c] : nullptr;
}

// Upper-casing has to come before the filter, or a font with capitals only would lose its
// lower-case letters. With TEXT_SET3, "Hi!" is stored as "HI". Only a to z are converted.
const std::string& BitmapFont::set_text(const std::string& text) {
    _text = text;
    if (autoUpperCase)
        for (char& c : _text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    _text = removeUnsupportedCharacters(!multiLine);
    buildBitmapFontText();
    return _text;
}

// Overwrites all five settings, so an omitted argument returns to its default instead of keeping
// the earlier value. They are set before set_text because it reads them.
const std::string& BitmapFont::setText(const std::string& text, bool multiLine, int characterSpacing,
                                       int lineSpacing, std::string_view alignment, bool allowLowerCase) {
    customSpacingX = characterSpacing;
    customSpacingY = lineSpacing;
    align = alignment;
    autoUpperCase = !allowLowerCase;
    this->multiLine = multiLine;
    return set_text(text);
}

// Spaces stay even when the set has no cell for them, since pasteLine draws them as a gap. Returns
// a copy and leaves the stored text as it is.
std::string BitmapFont::removeUnsupportedCharacters(bool stripLineBreaks) const {
    std::string kept;
    for (char c : _text)
        if (cell(static_cast<unsigned char>(c)) || c == ' ' || (c == '\n' && !stripLineBreaks)) kept += c;
    return kept;
}

// Counted in characters; buildBitmapFontText multiplies by the advance to get pixels.
int BitmapFont::getLongestLine() const {
    int longest = 0;
    for (const std::string& line : lines(_text)) longest = std::max(longest, length(line));
    return longest;
}

// A space only moves the pen, even if the set has a cell for it. A character without a cell is
// skipped and takes no room.
void BitmapFont::pasteLine(platform::BitmapData& target, std::string_view line, int x, int y,
                           int spacing) const {
    for (char c : line) {
        if (c == ' ') {
            x += characterWidth + spacing;
        } else if (const platform::Rectangle* r = cell(static_cast<unsigned char>(c))) {
            if (fontSet) target.copyPixels(*fontSet, *r, {static_cast<double>(x), static_cast<double>(y)});
            x += characterWidth + spacing;
        }
    }
}

void BitmapFont::buildBitmapFontText() {
    // Each character takes this much, the last one included, so a line ends with one extra gap:
    // "HI" at width 8 and spacing 1 is 18 pixels wide.
    const int advance = characterWidth + customSpacingX;
    std::shared_ptr<platform::BitmapData> image;
    // A single line ignores align and customSpacingY.
    if (!multiLine) {
        image = blankImage(length(_text) * advance, characterHeight);
        pasteLine(*image, _text, 0, 0, customSpacingX);
    } else {
        std::vector<std::string> rows = lines(_text);
        const int width = getLongestLine() * advance;
        // Line spacing falls between rows only: 3 rows of height 8 with spacing 2 give 10 * 3 - 2
        // = 28.
        image = blankImage(
            width, (characterHeight + customSpacingY) * static_cast<int>(rows.size()) - customSpacingY);
        int x = 0, y = 0;
        for (const std::string& row : rows) {
            // With an advance of 8 and rows of 5 and 3 characters, the image is 40 wide and the
            // short row starts at 0, 16 or 8 for left, right or centre. Half the character spacing
            // is added when centring, to offset the trailing gap. An unknown alignment leaves x at
            // 0.
            if (align == ALIGN_LEFT)
                x = 0;
            else if (align == ALIGN_RIGHT)
                x = width - length(row) * advance;
            else if (align == ALIGN_CENTER)
                x = static_cast<int>(std::floor(width * 0.5 - length(row) * advance * 0.5)) +
                    static_cast<int>(std::floor(customSpacingX * 0.5));
            pasteLine(*image, row, x, y, customSpacingX);
            y += characterHeight + customSpacingY;
        }
    }
    // Replaced, not repainted, so anyone holding the former image keeps the former text.
    bitmapData = image;
}

// An empty string, a space or an unsupported character gives a blank cell. Nothing is upper-cased
// here, so a lower-case letter needs its own cell.
std::shared_ptr<platform::Bitmap> BitmapFont::getCharacter(std::string_view s) const {
    auto image = blankImage(characterWidth, characterHeight);
    if (!s.empty() && s[0] != ' ')
        if (const platform::Rectangle* r = cell(static_cast<unsigned char>(s[0])); r && fontSet)
            image->copyPixels(*fontSet, *r, {0, 0});
    return std::make_shared<platform::Bitmap>(image);
}

const platform::MemberTable& BitmapFont::members() {
    using namespace platform;
    // Static strings, so the captureless lambdas below can read them.
    static const std::string left{ALIGN_LEFT}, right{ALIGN_RIGHT}, center{ALIGN_CENTER};
    static const MemberTable table(
        Bitmap::members(),
        {
            Member{"ALIGN_LEFT", [](const MemberObject&) { return Value(left); }},
            Member{"ALIGN_RIGHT", [](const MemberObject&) { return Value(right); }},
            Member{"ALIGN_CENTER", [](const MemberObject&) { return Value(center); }},
            Member{"TEXT_SET3", [](const MemberObject&) { return Value(TEXT_SET3); }},
            Member{"TEXT_SET4", [](const MemberObject&) { return Value(TEXT_SET4); }},
            Member{"TEXT_SET5", [](const MemberObject&) { return Value(TEXT_SET5); }},
            Member{"TEXT_SET6", [](const MemberObject&) { return Value(TEXT_SET6); }},
            Member{"TEXT_SET7", [](const MemberObject&) { return Value(TEXT_SET7); }},
            Member{"TEXT_SET8", [](const MemberObject&) { return Value(TEXT_SET8); }},
            Member{"TEXT_SET9", [](const MemberObject&) { return Value(TEXT_SET9); }},
            Member{"TEXT_SET10", [](const MemberObject&) { return Value(TEXT_SET10); }},
            Member{"TEXT_SET11", [](const MemberObject&) { return Value(TEXT_SET11); }},
            property<&BitmapFont::get_text, &BitmapFont::set_text>("text"),
            field<&BitmapFont::align>("align"),
            field<&BitmapFont::multiLine>("multiLine"),
            field<&BitmapFont::autoUpperCase>("autoUpperCase"),
            field<&BitmapFont::customSpacingX>("customSpacingX"),
            field<&BitmapFont::customSpacingY>("customSpacingY"),
            field<&BitmapFont::offsetX>("offsetX"),
            field<&BitmapFont::offsetY>("offsetY"),
            field<&BitmapFont::characterWidth>("characterWidth"),
            field<&BitmapFont::characterHeight>("characterHeight"),
            field<&BitmapFont::characterSpacingX>("characterSpacingX"),
            field<&BitmapFont::characterSpacingY>("characterSpacingY"),
            field<&BitmapFont::characterPerRow>("characterPerRow"),
            operation<&BitmapFont::setText>("setText"),
            operation<&BitmapFont::buildBitmapFontText>("buildBitmapFontText"),
            operation<&BitmapFont::getLongestLine>("getLongestLine"),
            operation<&BitmapFont::removeUnsupportedCharacters>("removeUnsupportedCharacters"),
        });
    return table;
}

}  // namespace zentrel::graphics
