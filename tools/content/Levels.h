#pragma once
// The levels (levels/*.txt): one screen each, read from a text map.

#include <string>

#include "ContentModel.h"

namespace content {

// A level: a 27 x 15 map of ground and actors by legend, the level's numbers and per-instance
// values, made into a scene with the layers and scene behaviours every level carries. Refuses a
// level the lint refuses (LevelLint.h). Needs the level tileset, behaviours and actor types of `c`.
SceneDef readLevel(const fs::path& root, const std::string& file, const Content& c);

}  // namespace content
