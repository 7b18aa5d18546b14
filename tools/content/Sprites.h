#pragma once
// The sprites: the pictures of art.txt by name, and the sprites of sprites.txt whose animations
// are made of them, with their collision shapes.

#include <map>
#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// Pictures by name: each a grid of palette characters, one colour all over, or a soft round glow.
std::map<std::string, Image> readArt(const fs::path& root, const std::string& file, const Palette& palette);

std::vector<SpriteDef> readSprites(const fs::path& root, const std::string& file,
                                   const std::map<std::string, Image>& art);

}  // namespace content
