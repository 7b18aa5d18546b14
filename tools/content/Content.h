#pragma once
// The whole content: content.txt names every source in the order they are read.

#include "ContentModel.h"

namespace content {

// What is read: everything, for assets/; or what the scripts' header is made of, which leaves out
// the levels (and their lint), the tilesets, backgrounds, plates and glyphs,
// and of the scenes described by hand all but their ids, so that a broken picture, map or level
// never stops the scripts from compiling.
enum class Reading { Everything, ForTheScripts };

// Reads `root`/content.txt and every source it names that `reading` needs, checked; a Fault at the
// first fault. The files read are the content's `inputs`.
Content readContent(const fs::path& root, Reading reading = Reading::Everything);

}  // namespace content
