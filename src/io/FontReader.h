/*
 * Turns a "font" element into a Font built from the ID, atlas and name handed in; the element's
 * own XML is not read here.
 */
#pragma once

#include "io/AbstractReader.h"
#include "models/Font.h"

namespace zentrel {

// Reads "font" elements.
class FontReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "font"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string&, const std::string& name,
                                   const XmlView&) override {
        return std::make_unique<Font>(ID, atlasID, name, false);
    }
};

}  // namespace zentrel
