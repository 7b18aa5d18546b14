#pragma once
// A sprite that shows a text in a bitmap font: rows wrapped or cut at a field width (or grown to
// the widest row), aligned, padded, spaced, scaled and tinted, with an optional one-pixel shadow
// or outline and a background rectangle. Every effective property change redraws it at once, in
// one tile batch into its own graphics; there is no per-frame work.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Members.h"
#include "platform/Sprite.h"

namespace zentrel {

class BitmapFont;

class Label : public platform::Sprite {
public:
    // Without a font the cached "default" font is used (built first when there is none).
    explicit Label(std::shared_ptr<BitmapFont> font = nullptr);

    // Drops the font: later redraws do nothing and the last drawing stays.
    void destroy();
    const std::string& get_text() const { return _text; }
    // "\n" written as backslash + n becomes a line break. Returns the stored text.
    const std::string& set_text(std::string_view text);
    // Lays the text out and draws it; nothing without a font.
    void updateBitmapData();
    // Redraws when a change is due.
    void update();

    bool get_background() const { return _background; }
    bool set_background(bool value);
    int get_backgroundColor() const { return _backgroundColor; }
    // Redraws only while the background is shown.
    int set_backgroundColor(int value);
    bool get_shadow() const { return _shadow; }
    // Switching the shadow (on or off) switches the outline off.
    bool set_shadow(bool value);
    int get_shadowColor() const { return _shadowColor; }
    int set_shadowColor(int value);
    int get_padding() const { return _padding; }
    int set_padding(int value);
    int get_color() const { return _color; }
    int set_color(int value);
    bool get_useColor() const { return _useColor; }
    bool set_useColor(bool value);
    // The field width; below 1 becomes 1. Returns the stored width.
    int setWidth(int value);
    int get_alignment() const { return _alignment; }
    int set_alignment(int value);
    bool get_multiLine() const { return _multiLine; }
    bool set_multiLine(bool value);
    bool get_outline() const { return _outline; }
    // Switching the outline (on or off) switches the shadow off.
    bool set_outline(bool value);
    int get_outlineColor() const { return _outlineColor; }
    int set_outlineColor(int value);
    const std::shared_ptr<BitmapFont>& get_font() const { return _font; }
    std::shared_ptr<BitmapFont> set_font(std::shared_ptr<BitmapFont> font);
    int get_lineSpacing() const { return _lineSpacing; }
    // Stores the absolute value.
    int set_lineSpacing(int value);
    double setAlpha(double value);
    double getAlpha() const { return _alpha; }
    double get_fontScale() const { return _fontScale; }
    // Stores the absolute value; returns the argument.
    double set_fontScale(double value);
    int get_letterSpacing() const { return _letterSpacing; }
    // Stores the absolute value and returns it.
    int set_letterSpacing(int value);
    bool get_autoUpperCase() const { return _autoUpperCase; }
    // On upper-cases the current text at once; off leaves it as it is.
    bool set_autoUpperCase(bool value);
    bool get_wordWrap() const { return _wordWrap; }
    bool set_wordWrap(bool value);
    bool get_fixedWidth() const { return _fixedWidth; }
    bool set_fixedWidth(bool value);
    // Told which glyph sets changed before a redraw; nothing to rebuild here.
    void updateGlyphs(bool textGlyphs = false, bool shadowGlyphs = false, bool outlineGlyphs = false);

    int get_fieldWidth() const { return _fieldWidth; }
    bool pendingTextChange() const { return _pendingTextChange; }
    // The glyph records of the last drawing.
    const std::vector<double>& drawData() const { return _drawData; }
    // The size of the last drawing (the background rectangle).
    int drawnWidth() const { return _drawnWidth; }
    int drawnHeight() const { return _drawnHeight; }

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    void redraw();
    int width(std::string_view s) const;
    // Splits one source line into the rows of a fixed field; returns the widest fully placed row.
    void layOutFixed(const std::string& line, std::vector<std::string>& rows, int& maxWidth) const;

    std::shared_ptr<BitmapFont> _font;
    std::string _text;
    int _color = 0;
    bool _useColor = true;
    bool _outline = false;
    int _outlineColor = 0;
    bool _shadow = false;
    int _shadowColor = 0;
    bool _background = false;
    int _backgroundColor = 0xFFFFFF;
    int _alignment = 1;
    int _padding = 0;
    int _lineSpacing = 0;
    int _letterSpacing = 0;
    double _fontScale = 1.0;
    bool _autoUpperCase = false;
    bool _wordWrap = true;
    bool _fixedWidth = true;
    bool _pendingTextChange = true;
    int _fieldWidth = 1;
    bool _multiLine = false;
    double _alpha = 1.0;
    std::vector<double> _drawData;
    platform::Graphics& canvas;
    int _drawnWidth = 0;
    int _drawnHeight = 0;
};

}  // namespace zentrel
