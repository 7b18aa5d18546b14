#pragma once
// One scene of the game. Until the engine enters it, a scene knows only its id and name; reading
// its description and tile-layer files is added with the scene loader.

#include <string>

namespace zentrel {

class Scene {
public:
    Scene(int ID, std::string name) : ID(ID), name(std::move(name)) {}
    virtual ~Scene() = default;

    int ID;
    std::string name;
};

}  // namespace zentrel
