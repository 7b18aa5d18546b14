#pragma once
// Builds the glyphs of the game data's font resources (installed as Font::builder). A font
// whose page image is missing or whose description has no glyph list or does not parse gets
// the built-in font instead, with a log line naming the page file, the face or the file.

#include "models/Font.h"

namespace zentrel {

class FontBuilder : public BitmapFontBuilder {
public:
    std::shared_ptr<BitmapFont> loadAngelCode(std::shared_ptr<platform::BitmapData> image,
                                              const pugi::xml_document& xml) override;
    int getFontHeight(const BitmapFont& font) const override;
    // The built-in font.
    std::shared_ptr<BitmapFont> fallbackFont() override;

    // Makes the one builder of the process Font::builder.
    static void install();
};

}  // namespace zentrel
