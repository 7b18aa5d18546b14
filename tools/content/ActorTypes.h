#pragma once
// The actor types (actors.txt), and the values one placed actor gives the behaviours its type
// carries.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// Needs the sprites, groups and behaviours of `c` read first.
std::vector<ActorTypeDef> readActorTypes(const fs::path& root, const std::string& file, const Content& c);

// Per-instance values by display name, looked up in the behaviours the actor type carries: the
// fields `f` from `from` on, each "FULL NAME = VALUE".
std::vector<BehaviorUse> instanceValues(const Source& src, size_t line, const ActorTypeDef& type,
                                        const std::vector<std::string>& f, size_t from);

}  // namespace content
