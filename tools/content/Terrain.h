#pragma once
// The ground a scene's bodies stand on, made from the solid tiles of its maps.

#include <string>

#include "ContentModel.h"

namespace content {

// The ground's collision outlines: solid cells of the tile layers merged into rectangles, each a
// row's run of solid cells grown down while the rows below have the same run. Bodies stand on
// these; the tiles themselves only draw. The scene description's <terrain> element.
std::string terrainXml(const SceneDef& s, const Content& c);

// The walls that hold the Vorrim to the ground in a grounded level: the open cells merged the same
// way, and a wall along each edge of the scene, reaching a little inside it so that the Vorrim stays
// whole on the screen, as terrain regions of the "Air" group. The scene description's
// <terrainRegions> element (empty for any other scene).
std::string airXml(const SceneDef& s, const Content& c);

}  // namespace content
