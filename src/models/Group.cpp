/*
 * Builds a collision group's label and appends actors to its list, which removeChild leaves
 * untouched.
 */
#include "models/Group.h"

namespace zentrel {

Group::Group(int ID, std::string name) : name(std::move(name)), ID(ID) {
    sID = "[Group " + std::to_string(ID) + "," + this->name + "]";
}

void Group::addChild(Actor* actor) {
    list.push_back(actor);
}

void Group::removeChild(Actor*) {}

}  // namespace zentrel
