#pragma once
// The game's script classes in C++, from the same table as behaviors.xml, so the two cannot drift.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// The shape of every script class: its attribute fields with their defaults, its table of
// display names and its members by name. The game's logic derives from these.
std::string scriptShapes(const std::vector<BehaviorDef>& table);

// The numbers the scripts share with the data, as C++ constants: the actor types, groups, sounds,
// fonts and described scenes by name, the body and frame of each type's first animation, and the
// rules' reaches, extents and run step, and the game attributes that belong to a level's run with
// their values at its start. A header that is remade whenever its sources change.
std::string actorTypes(const Content& c);

// The registry's table: a class whose logic exists (its header somewhere in the scripts folder's
// tree, `logicDir`) is made as that class, the others as their bare shape.
std::string scriptTable(const std::vector<BehaviorDef>& table, const fs::path& logicDir);

}  // namespace content
