/*
 * Lays a text out as rows and draws them as one list of glyph records. A typical setter stores a
 * changed value and calls redraw, which marks the change as pending and goes through update to
 * updateBitmapData. That splits the text at line breaks, lets layOutFixed fit each line when the
 * width is fixed, works out the drawn size and collects the records for a single drawText.
 * Measuring and drawing both need _font, so without one the properties still change, but nothing
 * is laid out until set_font supplies a font.
 */
#include "graphics/fonts/Label.h"

#include <cmath>
#include <cstdlib>

#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "graphics/fonts/TextAlign.h"
#include "graphics/fonts/TextCodes.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Changes only ASCII a to z. The bytes of multi-byte UTF-8 sequences fall outside that range, so
// they stay intact and a letter such as "é" keeps its case.
std::string upperCased(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The text with its last character (a whole UTF-8 sequence) removed.
std::string lessLastCharacter(const std::string& s) {
    size_t pos = 0, last = 0;
    while (pos < s.size()) {
        // After the loop this is where the final character starts; for an empty string it stays 0
        // and the result is empty.
        last = pos;
        textcodes::next(s, pos);
    }
    return s.substr(0, last);
}

}  // namespace

// The canvas is a reference to the sprite's own graphics, so clearing or filling it changes what
// this sprite shows. The font has to be settled before redraw, which would otherwise return
// without drawing.
Label::Label(std::shared_ptr<BitmapFont> font) : _font(std::move(font)), canvas(graphics) {
    if (!_font) _font = DefaultFontGenerator::builtInFont();
    redraw();
}

void Label::destroy() {
    _font = nullptr;
}

const std::string& Label::set_text(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a lone backslash at the very end of the text as an ordinary
        // character.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            value += '\n';
            ++i;
        } else {
            value += text[i];
        }
    }
    if (value == _text) return _text;
    _text = _autoUpperCase ? upperCased(std::move(value)) : std::move(value);
    if (_font) {
        // The font's fallback is to leave such characters out; say which, so a missing glyph is found.
        std::string missing;
        textcodes::forEachCode(_text, [&](int32_t code) {
            if (code != '\n' && !_font->glyph(code)) {
                std::string c = textcodes::encode(code);
                // A code that encode turns into an empty string, such as 0, is found at once by
                // this search and so is not logged. Repeated characters are listed once.
                if (missing.find(c) == std::string::npos) missing += c;
            }
        });
        if (!missing.empty())
            platform::trace("the label's font has no glyph for \"" + missing + "\"; left out");
    }
    redraw();
    return _text;
}

void Label::update() {
    if (_pendingTextChange) updateBitmapData();
}

// The flag is cleared only at the end of a completed layout, so it stays set while there is no
// font and a later update tries again.
void Label::redraw() {
    _pendingTextChange = true;
    update();
}

void Label::updateGlyphs(bool, bool, bool) {}

int Label::width(std::string_view s) const {
    return _font->getTextWidth(s, _letterSpacing, _fontScale);
}

// Builds rows greedily, keeping a trailing space on the row while it grows and removing it when
// the row is emitted. With wrapping, if "aa " fits but "aa bb " does not, "aa" is emitted, the row
// is cleared and "bb " is tried again on its own. It can add no row at all, for example when the
// only word is too wide for the field. Needs a font, because every fit is measured.
void Label::layOutFixed(const std::string& line, std::vector<std::string>& rows, int& maxWidth) const {
    std::vector<std::string> words = textcodes::split(line, ' ');
    std::string row;
    size_t current = 0;
    bool lastFit = false;
    while (current < words.size()) {
        const std::string& word = words[current];
        std::string candidate = row + word + " ";
        // The space after the word is measured too, so a word has to fit together with it.
        if (width(candidate) <= _fieldWidth) {
            row = std::move(candidate);
            ++current;
            lastFit = true;
            continue;
        }
        lastFit = false;
        if (_wordWrap) {
            // A word too wide for the field on its own is dropped; otherwise the row is emitted
            // and the current word starts the next one.
            if (row.empty())
                ++current;
            else
                rows.push_back(lessLastCharacter(row));
            row.clear();
            if (!_multiLine) return;  // the rest of the text is dropped
            // The current word is tried again against an empty row. If it fails there too, the
            // branch above skips it, which is what guarantees that the loop ends.
            continue;
        }
        // Cutting: as many characters of the word as fit, then the row ends the line.
        size_t pos = 0;
        while (pos < word.size()) {
            size_t next = pos;
            // Steps over a whole UTF-8 sequence, so a cut never leaves half a character in the
            // row.
            textcodes::next(word, next);
            std::string longer = row + word.substr(pos, next - pos);
            if (width(longer) > _fieldWidth) {
                rows.push_back(lessLastCharacter(row));
                return;
            }
            row = std::move(longer);
            pos = next;
        }
        // Every character fits but not with the space after the word (or the word is empty):
        // the row ends here, without a trailing space, and the rest of the line is dropped.
        if (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        return;
    }
    // True only when the last word was placed, so the row still holds text that has not been
    // emitted. After a dropped last word there is nothing left to add.
    if (lastFit) {
        rows.push_back(lessLastCharacter(row));
        maxWidth = std::max(maxWidth, width(rows.back()));
    }
}

void Label::updateBitmapData() {
    if (!_font) return;
    // Starting at the field width makes it the minimum: a label without fixed width grows beyond
    // it but never becomes narrower.
    int maxWidth = _fieldWidth;
    std::vector<std::string> rows;
    const int h = _font->getFontHeight();
    std::vector<std::string> lines = textcodes::split(_text, '\n');
    // split returns at least one part, so this only ever shortens the list to its first line.
    if (!_multiLine) lines.resize(1);
    for (const std::string& line : lines) {
        if (!_fixedWidth) {
            maxWidth = std::max(maxWidth, width(line));
            rows.push_back(line);
        } else {
            layOutFixed(line, rows, maxWidth);
        }
    }
    const int count = static_cast<int>(rows.size());
    const int outlineExtra = _outline ? 2 : 0;
    const int W = maxWidth + 2 * _padding + outlineExtra;
    // Shadow and outline add their extra pixels once for the whole block, not per row. With two
    // rows of height 8 at scale 1, an outline, padding 3 and line spacing 4, m is 16 + 2 = 18 and
    // H is 18 + 6 + 4 = 28.
    const double m = std::max(1.0, _fontScale * count * h + (_shadow ? 1 : 0) + outlineExtra);
    int H = static_cast<int>(std::floor(m + 2 * _padding));
    // Guards against zero rows, where the count minus one would take spacing away from the height.
    if (count > 0) H += (count - 1) * _lineSpacing;
    _drawnWidth = W;
    _drawnHeight = H;

    canvas.clear();
    if (_background) {
        // The mask keeps the 24 colour bits; opacity is passed separately and is the same _alpha
        // the glyphs use.
        canvas.beginFill(static_cast<uint32_t>(_backgroundColor) & 0xFFFFFF, _alpha);
        canvas.drawRect(0, 0, W, H);
        canvas.endFill();
    }
    // render appends to this list, so the records of the previous drawing have to go first.
    _drawData.clear();
    // Rows advance by whole pixels: height 9 at scale 1.5 gives 13.5, so a step of 13 before line
    // spacing, while the total height above uses the unrounded value.
    const int step = static_cast<int>(std::floor(_fontScale * h)) + _lineSpacing;
    for (int k = 0; k < count; ++k) {
        const std::string& row = rows[k];
        int ox = 0, oy = 0;
        if (_alignment == TextAlign::CENTER) {
            ox = static_cast<int>(std::floor(((_fixedWidth ? _fieldWidth : W) - width(row)) * 0.5));
        } else if (_alignment == TextAlign::RIGHT) {
            // In a fixed field of 100 a row 41 wide starts at 59, before padding. Otherwise W
            // already contains the padding on both sides, so it is taken off here and the left
            // part is added back when drawing.
            ox = _fixedWidth ? _fieldWidth - width(row) : W - width(row) - 2 * _padding;
        }
        auto put = [&](int color, int x, int y, bool useColor) {
            _font->render(_drawData, row, color, _alpha, x, y, _letterSpacing, _fontScale, 0, useColor);
        };
        if (_outline) {
            // Nine copies at offsets 0 to 2 in both directions surround the text, which is then
            // moved by one pixel to sit over the middle copy. The shift must come after these
            // loops, or the outline would move along with the text.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    put(_outlineColor, _padding + ox + j, _padding + i + step * k, true);
            ox += 1;
            oy = 1;
        }
        // Added after the outline and before the text, so the text comes last in the batch.
        // Outline and shadow are always tinted; only the text itself follows _useColor.
        if (_shadow) put(_shadowColor, _padding + ox + 1, _padding + oy + 1 + step * k, true);
        put(_color, _padding + ox, _padding + oy + step * k, _useColor);
    }
    _font->drawText(canvas, _drawData);
    _pendingTextChange = false;
}

bool Label::set_background(bool value) {
    if (value != _background) {
        _background = value;
        redraw();
    }
    return value;
}

int Label::set_backgroundColor(int value) {
    if (value != _backgroundColor) {
        _backgroundColor = value;
        if (_background) redraw();
    }
    return value;
}

bool Label::set_shadow(bool value) {
    if (value != _shadow) {
        _shadow = value;
        // Both setters clear the other effect, so shadow and outline are never on together.
        _outline = false;
        updateGlyphs(false, value, false);
        redraw();
    }
    return value;
}

int Label::set_shadowColor(int value) {
    if (value != _shadowColor) {
        _shadowColor = value;
        updateGlyphs(false, _shadow, false);
        redraw();
    }
    return value;
}

int Label::set_padding(int value) {
    if (value != _padding) {
        _padding = value;
        redraw();
    }
    return value;
}

int Label::set_color(int value) {
    if (value != _color) {
        _color = value;
        updateGlyphs(true, false, false);
        redraw();
    }
    return value;
}

bool Label::set_useColor(bool value) {
    if (value != _useColor) {
        _useColor = value;
        updateGlyphs(true, false, false);
        redraw();
    }
    return value;
}

int Label::setWidth(int value) {
    // Clamped before the comparison, so a zero or negative width on a field already 1 wide causes
    // no redraw.
    value = std::max(value, 1);
    if (value != _fieldWidth) {
        _fieldWidth = value;
        redraw();
    }
    return _fieldWidth;
}

int Label::set_alignment(int value) {
    if (value != _alignment) {
        _alignment = value;
        redraw();
    }
    return value;
}

bool Label::set_multiLine(bool value) {
    if (value != _multiLine) {
        _multiLine = value;
        redraw();
    }
    return value;
}

bool Label::set_outline(bool value) {
    if (value != _outline) {
        _outline = value;
        _shadow = false;
        updateGlyphs(false, false, true);
        redraw();
    }
    return value;
}

int Label::set_outlineColor(int value) {
    if (value != _outlineColor) {
        _outlineColor = value;
        updateGlyphs(false, false, _outline);
        redraw();
    }
    return value;
}

std::shared_ptr<BitmapFont> Label::set_font(std::shared_ptr<BitmapFont> font) {
    // Compares pointers, so glyphs changed inside the same font object do not cause a redraw. A
    // null font is accepted and leaves the last drawing in place.
    if (font != _font) {
        _font = font;
        updateGlyphs(true, _shadow, _outline);
        redraw();
    }
    return font;
}

int Label::set_lineSpacing(int value) {
    if (value != _lineSpacing) {
        // Returns the argument rather than the stored value: -4 stores 4 and returns -4, whereas
        // set_letterSpacing returns 4.
        _lineSpacing = std::abs(value);
        redraw();
    }
    return value;
}

double Label::setAlpha(double value) {
    if (value != _alpha) {
        _alpha = value;
        redraw();
    }
    return value;
}

double Label::set_fontScale(double value) {
    // The sign is dropped before comparing, so -2 over a stored 2 changes nothing.
    double stored = std::abs(value);
    if (stored != _fontScale) {
        _fontScale = stored;
        updateGlyphs(true, _shadow, _outline);
        redraw();
    }
    return value;
}

int Label::set_letterSpacing(int value) {
    int stored = std::abs(value);
    if (stored != _letterSpacing) {
        _letterSpacing = stored;
        redraw();
    }
    return _letterSpacing;
}

bool Label::set_autoUpperCase(bool value) {
    if (value != _autoUpperCase) {
        _autoUpperCase = value;
        // Goes through set_text, which redraws only if upper-casing really altered the text. The
        // original case is not kept, so switching off cannot bring it back.
        if (value) set_text(upperCased(_text));
    }
    return _autoUpperCase;
}

bool Label::set_wordWrap(bool value) {
    if (value != _wordWrap) {
        _wordWrap = value;
        redraw();
    }
    return _wordWrap;
}

bool Label::set_fixedWidth(bool value) {
    if (value != _fixedWidth) {
        _fixedWidth = value;
        redraw();
    }
    return _fixedWidth;
}

const platform::MemberTable& Label::members() {
    using namespace platform;
    // Built once, on the first call, on top of the Sprite members. The quoted names are separate
    // from the C++ ones, so renaming a method does not rename its entry.
    static const MemberTable table(
        Sprite::members(),
        {
            property<&Label::get_text, &Label::set_text>("text"),
            property<&Label::get_color, &Label::set_color>("color"),
            property<&Label::get_useColor, &Label::set_useColor>("useColor"),
            property<&Label::get_outline, &Label::set_outline>("outline"),
            property<&Label::get_outlineColor, &Label::set_outlineColor>("outlineColor"),
            property<&Label::get_shadow, &Label::set_shadow>("shadow"),
            property<&Label::get_shadowColor, &Label::set_shadowColor>("shadowColor"),
            property<&Label::get_background, &Label::set_background>("background"),
            property<&Label::get_backgroundColor, &Label::set_backgroundColor>("backgroundColor"),
            property<&Label::get_alignment, &Label::set_alignment>("alignment"),
            property<&Label::get_padding, &Label::set_padding>("padding"),
            property<&Label::get_lineSpacing, &Label::set_lineSpacing>("lineSpacing"),
            property<&Label::get_letterSpacing, &Label::set_letterSpacing>("letterSpacing"),
            property<&Label::get_fontScale, &Label::set_fontScale>("fontScale"),
            property<&Label::get_autoUpperCase, &Label::set_autoUpperCase>("autoUpperCase"),
            property<&Label::get_wordWrap, &Label::set_wordWrap>("wordWrap"),
            property<&Label::get_fixedWidth, &Label::set_fixedWidth>("fixedWidth"),
            property<&Label::get_multiLine, &Label::set_multiLine>("multiLine"),
            operation<&Label::setWidth>("setWidth"),
            operation<&Label::setAlpha>("setAlpha"),
            operation<&Label::getAlpha>("getAlpha"),
            operation<&Label::destroy>("destroy"),
        });
    return table;
}

}  // namespace zentrel
