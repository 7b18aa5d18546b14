#pragma once
// What makes a level winnable and fair beyond its form, checked once its map is read.

#include <cstddef>
#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// Every intruder placed (the "Intruders" group) to be eliminated, unless `why` says why fewer
// must go, and never more; no intruder faster than the eye can follow, and no actor that falls
// from where it is placed: one that gravity pulls with no ground anywhere under it would drop off
// the bottom of the screen before play began. `cells` are the ground layer's tiles of `tiles`, row
// by row; a fault names the devour line or the map row of the actor.
void lintLevel(const Source& src, const Content& c, const TilesetDef& tiles,
               const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, int devour,
               const std::string& why, size_t devourLine, size_t mapLine);

// A grounded level, where the Vorrim moves only in the ground, must give the Vorrim something to
// do wherever it may rise: refused when no ground cell comes within reach of an intruder, a
// boulder or a teleport statue, and when two ground cells meet only at a corner, which looks like
// a way on and shuts the Vorrim in. An intruder that no ground cell reaches gets a warning to look at:
// only a boulder, a fall or a teleporter can deal with him (a soldier, never taken from below, only
// where no boulder is placed).
void lintGrounded(const Source& src, const Content& c, const TilesetDef& tiles,
                  const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, size_t mapLine);

}  // namespace content
