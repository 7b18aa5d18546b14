#pragma once
// The sounds and music as recipes of voices, read from sounds.txt.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

std::vector<SoundDef> readSounds(const fs::path& root, const std::string& file);

}  // namespace content
