#pragma once
// Reads "actor" elements, and the "snippets" elements (behaviours attached with their values)
// that actor types, scenes and customised placements carry.

#include "io/AbstractReader.h"
#include "models/Behavior.h"
#include "models/OrderedTable.h"

namespace zentrel {

class ActorTypeReader : public AbstractReader {
public:
    bool accepts(const std::string& type) const override { return type == "actor"; }
    std::unique_ptr<Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const XmlView& xml) override;

    // Enabled entries only, keyed by the behaviour id as written.
    static OrderedTable<std::string, BehaviorInstance> readBehaviors(const XmlView& snippets);
    static BehaviorInstance readBehavior(const XmlView& entry);
    // A typed list: each child's item is inserted at its "order" as it arrives (a negative order
    // counts from the end, one beyond the length appends).
    static platform::Value readList(const XmlView& value);
    // A typed text-keyed table.
    static platform::Value readMap(const XmlView& value);
};

}  // namespace zentrel
