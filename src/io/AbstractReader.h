#pragma once
// One resource reader: turns one element of the resource list into one resource.

#include <memory>
#include <string>

#include "io/XmlView.h"
#include "models/Resource.h"

namespace zentrel {

class AbstractReader {
public:
    virtual ~AbstractReader() = default;
    // True when the element name is this reader's kind (exact, case-sensitive).
    virtual bool accepts(const std::string& type) const = 0;
    virtual std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type,
                                           const std::string& name, const XmlView& xml) = 0;
};

}  // namespace zentrel
