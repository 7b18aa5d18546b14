#pragma once
// What makes a level winnable and fair beyond its form, checked once its map is read.

#include <cstddef>
#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// The line of the map row where an actor placed by the map stands, the "map" line being `mapLine`:
// where a fault of the placement is named.
inline size_t mapRow(size_t mapLine, const ActorPlacement& p) {
    return mapLine + 1 + static_cast<size_t>(p.y / GRID);
}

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

// A level's word that a boulder at rest never takes a man by waiting: "hang TYPE left|right off
// COLUMN ROW | clear of COLUMN ROW", a boulder of TYPE held hanging left or right off the ground
// cell at the first COLUMN ROW, by its body's last pixel, and the man placed at the second.
struct HangClaim {
    size_t line = 0;
    const ActorTypeDef* boulder = nullptr;
    int side = 0;             // -1 hanging off the cell's left, 1 off its right
    int column = 0, row = 0;  // the ground cell it hangs off
    size_t man = 0;           // his index among the level's actors
};

// Holds the level to its word: refuses the claim's line unless the type is a boulder, its cell is
// ground with an open cell on the side it hangs to, the man's type has a reach (rules.txt), and the
// boulder so hung, its body's bottom on the cell's top, stays a cell or more beyond that reach,
// grown by the boulder's extents, of his centre wherever his beat ("Distance Left", "Distance
// Right") takes him, or where he stands when he does not walk.
void lintHang(const Source& src, const Content& c, const TilesetDef& tiles,
              const std::vector<ActorPlacement>& actors, const std::vector<int>& cells,
              const HangClaim& hang);

}  // namespace content
