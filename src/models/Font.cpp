#include "models/Font.h"

#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// A description that does not parse is logged with the file's name.
bool parseDescription(const std::string& text, const std::string& what, pugi::xml_document& doc) {
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r || !doc.document_element()) {
        platform::trace(what + ": not a valid font description (" +
                        (r ? "no root element" : r.description()) + "); using the built-in font");
        return false;
    }
    return true;
}

// The glyphs of a description (null when there is none) and its page image; a description that
// is missing or does not parse gives the builder's fallback glyphs.
std::shared_ptr<BitmapFont> glyphsFrom(const std::string* text, const std::string& what,
                                       std::shared_ptr<platform::BitmapData> image) {
    if (!Font::builder) return nullptr;
    pugi::xml_document doc;
    if (!text || !parseDescription(*text, what, doc)) return Font::builder->fallbackFont();
    return Font::builder->loadAngelCode(std::move(image), doc);
}

}  // namespace

Font::Font(int ID, int atlasID, std::string name, bool isDefault)
    : Resource(ID, std::move(name), atlasID), isDefault(isDefault) {
    loadGraphics();
}

void Font::loadGraphics() {
    letterSpacing = 0;
    if (isDefault) {
        const std::string fnt = "assets/graphics/default-font.fnt";
        std::optional<std::string> text = platform::Assets::getText(fnt);
        auto image = platform::Assets::getBitmapData("assets/graphics/default-font.png");
        font = glyphsFrom(text ? &*text : nullptr, fnt, image);
        defaultFont = font;
        fontScale = EngineConfig::SCALE;
        return;
    }
    fontScale = 1;
    DataAccess* data = DataAccess::current();
    const std::string key = std::to_string(ID) + ".fnt";
    const std::string* text = data ? data->assetText(key) : nullptr;
    if (!text) {
        // Every listed font's description is preloaded; without one there is nothing to build
        // the glyphs from, so the font draws with the default glyphs.
        platform::trace("Font " + sID + ": no preloaded description \"" + key + "\", using the default font");
        font = defaultFont;
        return;
    }
    std::string idText = std::to_string(ID);
    auto image = data->getGraphicAsset(
        idText + ".png", "assets/graphics/" + EngineConfig::IMG_BASE + "/font-" + idText + ".png");
    font = glyphsFrom(text, key, image);
}

void Font::unloadGraphics() {
    font = defaultFont;
    fontScale = 1;
    letterSpacing = 0;
    if (DataAccess* data = DataAccess::current()) data->removeAsset(std::to_string(ID) + ".png");
}

int Font::getHeight() const {
    return font && builder ? builder->getFontHeight(*font) : 0;
}

void Font::setLetterSpacing(double spacing) {
    // Truncation of NaN or a huge value is undefined in C++; such a spacing reads as 0.
    if (!(spacing > -2147483648.0 && spacing < 2147483648.0)) spacing = 0;
    letterSpacing = static_cast<int>(spacing);
}

}  // namespace zentrel
