#pragma once
// Base of every resource of the game data. Resources are owned by the data loader for the whole run.

#include <string>

#include "platform/Value.h"

namespace zentrel {

// An object value: scripts hold resources by reference.
class Resource : public virtual platform::Object {
public:
    Resource(int ID, std::string name, int atlasID);
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual std::string toString() const { return sID; }
    std::string className() const override { return "Resource"; }
    // False when the game model has no atlas under atlasID.
    virtual bool isAtlasActive() const;
    // Switch the resource's images on and off when its atlas is loaded or unloaded.
    virtual void loadGraphics() {}
    virtual void unloadGraphics() {}

    int ID;
    int atlasID;
    std::string name;
    std::string sID;  // ID + "," + name
};

}  // namespace zentrel
