#pragma once
// The whole content: content.txt names every source in the order they are read.

#include "ContentModel.h"

namespace content {

// Reads `root`/content.txt and every source it names, checked; a Fault at the first fault.
Content readContent(const fs::path& root);

}  // namespace content
