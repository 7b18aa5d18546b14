#pragma once
// The numbers of the game's rules that the scripts and the level check share, read from rules.txt.

#include <string>

#include "ContentModel.h"

namespace content {

RulesDef readRules(const fs::path& root, const std::string& file);

}  // namespace content
