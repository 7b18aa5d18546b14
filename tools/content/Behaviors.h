#pragma once
// The table of script classes (behaviors.txt): every behaviour and event script the data can
// name, with its attributes; and a behaviour's use by an actor type or a scene.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

std::vector<BehaviorDef> readBehaviorTable(const fs::path& root, const std::string& file);

// "use CLASS | FULL NAME = VALUE | ..." on line `line`: a behaviour of the `kind` ("actor" or
// "scene") and the values that differ from its defaults, by display name.
BehaviorUse readBehaviorUse(const Source& src, size_t line, const Content& c, const std::string& kind);

}  // namespace content
