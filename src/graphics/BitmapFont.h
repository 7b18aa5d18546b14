#pragma once
// A bitmap that shows a text copied cell by cell from a font image laid out as a regular grid,
// one cell per character of a given character set. Each text change builds a new image.
// (Not the tile-sheet font of graphics/fonts, which draws through the renderer.)

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Members.h"
#include "platform/Rectangle.h"

namespace zentrel::graphics {

class BitmapFont : public platform::Bitmap {
public:
    static constexpr std::string_view ALIGN_LEFT = "left";
    static constexpr std::string_view ALIGN_RIGHT = "right";
    static constexpr std::string_view ALIGN_CENTER = "center";
    static const std::string TEXT_SET1;
    static const std::string TEXT_SET2;
    static const std::string TEXT_SET25;
    static const std::string TEXT_SET3;
    static const std::string TEXT_SET4;
    static const std::string TEXT_SET5;
    static const std::string TEXT_SET6;
    static const std::string TEXT_SET7;
    static const std::string TEXT_SET8;
    static const std::string TEXT_SET9;
    static const std::string TEXT_SET10;
    static const std::string TEXT_SET11;

    // `font` is the asset identifier of the grid image; `chars` the characters of its cells in
    // grid order, `perRow` cells to an image row, then the gaps between cells and the first cell.
    BitmapFont(const std::string& font, int width, int height, const std::string& chars, int perRow,
               int xSpacing = 0, int ySpacing = 0, int xOffset = 0, int yOffset = 0);

    // Sets the text (upper-cased when autoUpperCase, unsupported characters removed) and
    // rebuilds the image. Returns the stored text.
    const std::string& set_text(const std::string& text);
    const std::string& get_text() const { return _text; }
    const std::string& setText(const std::string& text, bool multiLine = false, int characterSpacing = 0,
                               int lineSpacing = 0, std::string_view alignment = ALIGN_LEFT,
                               bool allowLowerCase = false);
    void buildBitmapFontText();
    // A new bitmap showing the cell of the first character of `s` on a one-cell image.
    std::shared_ptr<platform::Bitmap> getCharacter(std::string_view s) const;
    void pasteLine(platform::BitmapData& target, std::string_view line, int x = 0, int y = 0,
                   int spacing = 0) const;
    int getLongestLine() const;
    std::string removeUnsupportedCharacters(bool stripLineBreaks = true) const;

    std::string align{ALIGN_LEFT};
    bool multiLine = false;
    bool autoUpperCase = true;
    int customSpacingX = 0;
    int customSpacingY = 0;
    std::shared_ptr<platform::BitmapData> fontSet;
    int offsetX, offsetY;
    int characterWidth, characterHeight;
    int characterSpacingX, characterSpacingY;
    int characterPerRow;
    // The cell of each supported character, by character code.
    std::vector<std::optional<platform::Rectangle>> grabData;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    const platform::Rectangle* cell(unsigned char c) const;

    std::string _text;
};

}  // namespace zentrel::graphics
