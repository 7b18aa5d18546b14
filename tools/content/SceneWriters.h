#pragma once
// A scene's two files: data/scene-ID.scn, its tile layers, and data/scene-ID.xml.

#include <string>

#include "ContentModel.h"

namespace content {

// The tile-layer file: a length table, then per layer its id, z-order and runs of equal cells.
// `depth` becomes the number of layers written, which the scene's description states.
std::string sceneTileFile(const SceneDef& s, int& depth);

std::string sceneXml(const SceneDef& s, int depth, const Content& c);

}  // namespace content
