#pragma once

#include "io/AbstractReader.h"

namespace zentrel {

// Reads "sound" and "music" elements (one treatment for both).
class SoundReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "sound" || type == "music"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const XmlView& xml) override;
};

}  // namespace zentrel
