/*
 * Turns a page image and a parsed BMFont description into a loaded BitmapFont, or answers with the
 * built-in font when either input cannot give glyphs. loadAngelCode checks the image first and the
 * description second, logs the first problem it meets, and hands both to BitmapFont only once they
 * pass. install makes one shared builder reachable through Font::builder.
 */
#include "graphics/fonts/FontBuilder.h"

#include <string>

#include "graphics/fonts/BitmapFont.h"
#include "graphics/fonts/DefaultFontGenerator.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// What a log line calls the font: its face and page file as the description names them.
std::string describe(const pugi::xml_document& xml) {
    // pugixml answers a missing element with an empty node and a missing attribute with an empty
    // string, so this needs no checks.
    pugi::xml_node font = xml.child("font");
    std::string face = font.child("info").attribute("face").value();
    std::string page = font.child("pages").child("page").attribute("file").value();
    std::string text = "font \"" + (face.empty() ? std::string("(no face)") : face) + "\"";
    if (!page.empty()) text += " (page \"" + page + "\")";
    return text;
}

// One filled list is enough; like the loader, it looks only at the first "chars" of each "font".
bool hasGlyphList(const pugi::xml_document& xml) {
    for (pugi::xml_node font : xml.children("font"))
        if (font.child("chars").child("char")) return true;
    return false;
}

}  // namespace

std::shared_ptr<BitmapFont> FontBuilder::loadAngelCode(std::shared_ptr<platform::BitmapData> image,
                                                       const pugi::xml_document& xml) {
    if (!image || image->width() <= 0 || image->height() <= 0) {
        platform::trace("Bitmap " + describe(xml) +
                        ": the page image is missing or empty; using the built-in font");
        return DefaultFontGenerator::builtInFont();
    }
    if (!hasGlyphList(xml)) {
        platform::trace("Bitmap " + describe(xml) +
                        ": the description has no <font><chars><char> glyphs; "
                        "using the built-in font");
        return DefaultFontGenerator::builtInFont();
    }
    auto font = std::make_shared<BitmapFont>();
    font->loadAngelCode(std::move(image), xml);
    return font;
}

std::shared_ptr<BitmapFont> FontBuilder::fallbackFont() {
    return DefaultFontGenerator::builtInFont();
}

int FontBuilder::getFontHeight(const BitmapFont& font) const {
    return font.getFontHeight();
}

void FontBuilder::install() {
    // Static, so the pointer stored below outlives this call.
    static FontBuilder builder;
    Font::builder = &builder;
}

}  // namespace zentrel
