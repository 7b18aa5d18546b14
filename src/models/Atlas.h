#pragma once
// Resources whose graphics are loaded and unloaded together.

#include <string>
#include <vector>

namespace zentrel {

class Atlas {
public:
    Atlas(int ID, std::string name, bool allScenes, std::vector<int> members)
        : ID(ID),
          name(std::move(name)),
          allScenes(allScenes),
          active(allScenes),
          members(std::move(members)) {}

    int ID;
    std::string name;
    bool allScenes;            // meant to stay loaded in every scene
    bool active;               // the members' graphics are (to be) loaded
    std::vector<int> members;  // resource ids in file order
};

}  // namespace zentrel
