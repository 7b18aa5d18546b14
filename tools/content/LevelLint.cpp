#include "LevelLint.h"

#include <algorithm>

namespace content {

void lintLevel(const Source& src, const Content& c, const TilesetDef& tiles,
               const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, int devour,
               size_t devourLine, size_t mapLine) {
    auto typeOf = [&](int id) {
        return &*std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                              [&](const ActorTypeDef& a) { return a.id == id; });
    };
    const auto intruders = std::find_if(c.groups.begin(), c.groups.end(),
                                        [](const GroupDefSource& g) { return g.name == "Intruders"; });
    if (intruders != c.groups.end()) {
        const auto placed = std::count_if(actors.begin(), actors.end(), [&](const ActorPlacement& p) {
            return typeOf(p.type)->group == intruders->id;
        });
        if (devour > placed)
            src.fail(devourLine, "the devour number " + std::to_string(devour) + " is more than the " +
                                     std::to_string(placed) +
                                     " intruders placed: the level could not be won");
    }
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef& type = *typeOf(p.type);
        if (type.body != 2 || !type.gravity) continue;
        const SpriteDef& sprite = *std::find_if(c.sprites.begin(), c.sprites.end(),
                                                [&](const SpriteDef& x) { return x.id == type.id + 1; });
        const int width = sprite.animations.front().frameWidth;
        const int row = (p.y + sprite.animations.front().frameHeight) / GRID - 1;
        bool held = false;
        for (int col = p.x / GRID; col <= (p.x + width - 1) / GRID && col < LEVEL_COLUMNS; ++col)
            for (int r = row + 1; r < LEVEL_ROWS; ++r) {
                const int cell = cells[static_cast<size_t>(r * LEVEL_COLUMNS + col)];
                held = held || (cell >= 0 && tiles.tiles[static_cast<size_t>(cell)].solid);
            }
        if (!held)
            src.fail(mapLine + 1 + static_cast<size_t>(row),
                     "the " + type.name + " at column " + std::to_string(p.x / GRID) +
                         " has no ground under it and would fall off the screen");
    }
}

}  // namespace content
