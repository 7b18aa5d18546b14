#pragma once

#include "io/AbstractReader.h"

namespace zentrel {

// Reads "background" elements of the resource list, and the "color-bg" and "grad-bg" fills of
// scene descriptions when called with those types.
class BackgroundReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "background"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const XmlView& xml) override;
};

}  // namespace zentrel
