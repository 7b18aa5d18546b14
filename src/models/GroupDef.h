#pragma once

#include <string>

namespace zentrel {

// A collision group of the game description.
struct GroupDef {
    GroupDef(int ID, std::string name) : ID(ID), name(std::move(name)) {}
    int ID;
    std::string name;
};

// A pair of groups that collide.
struct CollisionGroupDef {
    CollisionGroupDef(int group1, int group2) : group1(group1), group2(group2) {}
    int group1;
    int group2;
};

}  // namespace zentrel
