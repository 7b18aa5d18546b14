#pragma once
// A glyph builder for tests: a font is just the height of its tallest glyph. BitmapFont stays an
// incomplete type here (the graphics code defines it), so the height is carried in a shared int.

#include <algorithm>
#include <memory>

#include "models/Font.h"

class TestFontBuilder : public zentrel::BitmapFontBuilder {
public:
    std::shared_ptr<zentrel::BitmapFont> loadAngelCode(std::shared_ptr<platform::BitmapData> image,
                                                       const pugi::xml_document& xml) override {
        auto height = std::make_shared<int>(0);
        for (pugi::xml_node c : xml.document_element().child("chars").children("char"))
            *height = std::max(*height, c.attribute("height").as_int());
        lastImage = image;
        return std::shared_ptr<zentrel::BitmapFont>(height,
                                                    reinterpret_cast<zentrel::BitmapFont*>(height.get()));
    }
    int getFontHeight(const zentrel::BitmapFont& font) const override {
        return *reinterpret_cast<const int*>(&font);
    }
    std::shared_ptr<platform::BitmapData> lastImage;
};
