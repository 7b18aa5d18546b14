#pragma once
// The bitmap-font resource: a glyph table (BitmapFont, made by the graphics code) with a scale
// and a letter spacing. Listed fonts take their description from the preloaded text
// "<ID>.fnt" and their page image from "assets/graphics/<IMG_BASE>/font-<ID>.png"; the built-in
// default font reads "assets/graphics/default-font.fnt" and ".png".

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "models/Resource.h"
#include "platform/BitmapData.h"

namespace zentrel {

class BitmapFont;  // glyphs and glyph sheet; defined by the graphics code

// Turns a page image and a parsed BMFont description into glyphs. The graphics code installs
// one (Font::builder); without it fonts hold no glyphs.
class BitmapFontBuilder {
public:
    virtual ~BitmapFontBuilder() = default;
    virtual std::shared_ptr<BitmapFont> loadAngelCode(std::shared_ptr<platform::BitmapData> image,
                                                      const pugi::xml_document& xml) = 0;
    virtual int getFontHeight(const BitmapFont& font) const = 0;
    // The glyphs of a font whose description cannot be read; none by default.
    virtual std::shared_ptr<BitmapFont> fallbackFont() { return nullptr; }
};

class Font : public Resource {
public:
    // Loads at once, whatever the state of the atlas.
    Font(int ID, int atlasID, std::string name, bool isDefault);

    void loadGraphics() override;
    // Falls back to the default font's glyphs at scale 1 and drops the cached page image.
    void unloadGraphics() override;
    // Height of the tallest glyph, unscaled; 0 without glyphs.
    virtual int getHeight() const;
    // Truncates toward zero.
    virtual void setLetterSpacing(double spacing);

    std::shared_ptr<BitmapFont> font;
    double fontScale = 1;
    int letterSpacing = 0;
    bool isDefault;

    static inline std::shared_ptr<BitmapFont> defaultFont;
    static inline BitmapFontBuilder* builder = nullptr;  // not owned
};

}  // namespace zentrel
