/*
 * Builds a resource's label and looks up its atlas in the current game data on each query.
 */
#include "models/Resource.h"

#include "models/Atlas.h"
#include "models/DataAccess.h"

namespace zentrel {

Resource::Resource(int ID, std::string name, int atlasID) : ID(ID), atlasID(atlasID), name(std::move(name)) {
    // The parameter has been moved from, so the label reads the member.
    sID = std::to_string(ID) + "," + this->name;
}

bool Resource::isAtlasActive() const {
    DataAccess* data = DataAccess::current();
    Atlas* atlas = data ? data->findAtlas(atlasID) : nullptr;
    return atlas && atlas->active;
}

}  // namespace zentrel
