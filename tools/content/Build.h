#pragma once
// Every file of assets/ made from the content.

#include "ContentModel.h"
#include "Output.h"

namespace content {

// The data files, scenes, pictures, fonts and sounds, and a plain stand-in for every file the
// project manifest preloads that has no art yet.
Outputs build(const Content& c);

}  // namespace content
