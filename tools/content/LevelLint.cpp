#include "LevelLint.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace content {

namespace {

// The value a placed actor's behaviour has for an attribute: its own, else its type's, else the
// attribute's default; empty when the behaviour has no such attribute.
std::string valueOf(const BehaviorUse& typeUse, const ActorPlacement& p, const std::string& fullName) {
    const auto& attrs = typeUse.behavior->attributes;
    const auto a = std::find_if(attrs.begin(), attrs.end(),
                                [&](const AttributeDef& x) { return x.fullName == fullName; });
    if (a == attrs.end()) return {};
    auto given = [&](const BehaviorUse& use) -> const std::string* {
        for (const auto& [id, value] : use.values)
            if (id == a->id) return &value;
        return nullptr;
    };
    for (const BehaviorUse& own : p.values)
        if (own.behavior == typeUse.behavior)
            if (const std::string* v = given(own)) return *v;
    if (const std::string* v = given(typeUse)) return *v;
    return a->defaultValue;
}

bool isZero(const std::string& number) { return number.empty() || std::strtod(number.c_str(), nullptr) == 0; }

// A patrol that walks (its "walking?" on, or a patrol that always walks) at a speed but in no
// direction: "Initial Direction" 0 gives it no velocity, so it stands for the whole level.
bool walksNowhere(const BehaviorUse& typeUse, const ActorPlacement& p) {
    const std::string walking = valueOf(typeUse, p, "walking?");
    const std::string direction = valueOf(typeUse, p, "Initial Direction");
    const bool hasDirection = std::any_of(typeUse.behavior->attributes.begin(), typeUse.behavior->attributes.end(),
                                          [](const AttributeDef& a) { return a.fullName == "Initial Direction"; });
    return hasDirection && walking != "false" && !isZero(valueOf(typeUse, p, "Speed")) && isZero(direction);
}

}  // namespace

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
        for (const BehaviorUse& use : type.behaviors)
            if (walksNowhere(use, p))
                src.fail(mapLine + 1 + static_cast<size_t>(p.y / GRID),
                         "the " + type.name + " at column " + std::to_string(p.x / GRID) +
                             " walks with no \"Initial Direction\" (1 right, -1 left) and would never move");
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
