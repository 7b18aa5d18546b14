#pragma once
// A font's page image and description, drawn from the glyphs.

#include <string>

#include "ContentModel.h"
#include "Output.h"

namespace content {

// The page image and description of one font in one ink colour, each glyph pixel drawn as a
// `scale` x `scale` block: `base`.fnt and `base`.png in `out`.
void buildFont(const Content& c, const std::string& face, char ink, const std::string& base, Outputs& out,
               int scale = 1);

}  // namespace content
