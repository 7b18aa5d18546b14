#pragma once
// The runtime object of one collision group while a scene runs; rebuilt at every scene load.

#include <string>
#include <vector>

#include "platform/Value.h"

namespace zentrel {

class Actor;

class Group : public platform::Object {
public:
    Group(int ID, std::string name);
    ~Group() override = default;

    // Appends without a duplicate test.
    virtual void addChild(Actor* actor);
    // Keeps the actor listed: the list holds every actor that joined since the scene loaded.
    virtual void removeChild(Actor* actor);
    std::string toString() const { return sID; }

    std::vector<Actor*> list;  // not owned
    std::string name;
    int ID;
    std::string sID;  // "[Group " + ID + "," + name + "]"
};

}  // namespace zentrel
