#pragma once
// The game attributes and their values when the engine starts (attributes.txt).

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

std::vector<GameAttributeDef> readGameAttributes(const fs::path& root, const std::string& file);

}  // namespace content
