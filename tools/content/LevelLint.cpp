#include "LevelLint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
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

// A number as a level's author writes it: 50, 2.5.
std::string number(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

bool isZero(const std::string& number) {
    return number.empty() || std::strtod(number.c_str(), nullptr) == 0;
}

// A patrol that walks (its "walking?" on, or a patrol that always walks) at a speed but in no
// direction: "Initial Direction" 0 gives it no velocity, so it stands for the whole level.
bool walksNowhere(const BehaviorUse& typeUse, const ActorPlacement& p) {
    const std::string walking = valueOf(typeUse, p, "walking?");
    const std::string direction = valueOf(typeUse, p, "Initial Direction");
    const bool hasDirection =
        std::any_of(typeUse.behavior->attributes.begin(), typeUse.behavior->attributes.end(),
                    [](const AttributeDef& a) { return a.fullName == "Initial Direction"; });
    return hasDirection && walking != "false" && !isZero(valueOf(typeUse, p, "Speed")) && isZero(direction);
}

// The speeds a patrol, a runner or a wanderer moves at, in physics units a second: 10 pixels a
// second each.
constexpr const char* SPEEDS[] = {"Speed", "run speed", "Maximum Speed"};
// A speed of one pixel a 10-ms step in those units: 100 pixels a second.
constexpr double UNITS_A_PIXEL_A_STEP = 10;

}  // namespace

void lintLevel(const Source& src, const Content& c, const TilesetDef& tiles,
               const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, int devour,
               const std::string& why, size_t devourLine, size_t mapLine) {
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
        // A level solved with some intruders standing is won by whichever few die first, the
        // easiest, and its idea is never needed.
        if (devour < placed && why.empty())
            src.fail(devourLine, "the devour number " + std::to_string(devour) + " leaves " +
                                     std::to_string(placed - devour) + " of the " + std::to_string(placed) +
                                     " intruders placed standing: every one must go, or say why after "
                                     "\"| why:\"");
    }
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef& type = *typeOf(p.type);
        const size_t line = mapLine + 1 + static_cast<size_t>(p.y / GRID);
        const std::string who = "the " + type.name + " at column " + std::to_string(p.x / GRID);
        for (const BehaviorUse& use : type.behaviors) {
            if (walksNowhere(use, p))
                src.fail(
                    line,
                    who + " walks with no \"Initial Direction\" (1 right, -1 left) and would never move");
            if (intruders == c.groups.end() || type.group != intruders->id) continue;
            // The run step (rules.txt): faster, he crosses his own width in a frame or two, and to
            // the eye he is gone.
            const double fastest = c.rules.runStep * UNITS_A_PIXEL_A_STEP;
            for (const char* speed : SPEEDS) {
                const std::string v = valueOf(use, p, speed);
                if (!v.empty() && std::abs(std::strtod(v.c_str(), nullptr)) > fastest)
                    src.fail(line, who + " has a \"" + speed + "\" of " + v + ", faster than " +
                                       number(fastest) + " either way (" + number(c.rules.runStep) +
                                       " pixels a step): too fast to be seen");
            }
        }
        if (type.body != 2 || !type.gravity) continue;
        const SpriteDef& sprite = *c.spriteOf(type);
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
                     who + " has no ground under it and would fall off the screen");
    }
}

void lintGrounded(const Source& src, const Content& c, const TilesetDef& tiles,
                  const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, size_t mapLine) {
    // How near the Vorrim's leading actor must come, centre to centre, as the scripts have it
    // (rules.txt): to devour (the shorter of the two), to enter a boulder of each kind, to wake the
    // teleport statue.
    auto reachNamed = [&](const char* name) {
        const ReachDef* r = c.rules.reachNamed(name);
        if (!r || r->acrossOnly)
            src.fail(mapLine, std::string("a grounded level needs the reach \"") + name +
                                  "\" across and down in " + c.rules.file);
        return r->reach;
    };
    const Reach devour = reachNamed("devour"), devourSoldier = reachNamed("devour-soldier");
    const Reach DEVOUR{std::min(devour.x, devourSoldier.x), std::min(devour.y, devourSoldier.y)};
    const Reach STATUE = reachNamed("wake-statue");
    auto carries = [&](const ActorTypeDef& type, const char* cls) {
        return std::any_of(type.behaviors.begin(), type.behaviors.end(),
                           [&](const BehaviorUse& u) { return u.behavior->className == cls; });
    };
    // The leading actor's centre keeps this far inside its cell: its round body's radius.
    const auto leader = std::find_if(c.actorTypes.begin(), c.actorTypes.end(), [&](const ActorTypeDef& t) {
        return carries(t, "Design_2_2_movement");
    });
    const SpriteDef* leaderSprite = leader == c.actorTypes.end() ? nullptr : c.spriteOf(*leader);
    if (!leaderSprite || leaderSprite->animations.front().shape.kind != ShapeDef::Kind::Circle)
        src.fail(mapLine, "a grounded level needs the Vorrim's leading actor, with a round body");
    const int INSIDE = leaderSprite->animations.front().shape.radius;
    // ... and this far inside the screen: the walls of air along its edges stand inside it.
    const auto air = std::find_if(c.groups.begin(), c.groups.end(),
                                  [](const GroupDefSource& g) { return g.name == AIR_GROUP; });
    const EdgeInset edge = air == c.groups.end() ? EdgeInset{} : edgeInset(c, air->id);
    auto solid = [&](int col, int row) {
        if (col < 0 || col >= LEVEL_COLUMNS || row < 0 || row >= LEVEL_ROWS) return false;
        const int cell = cells[static_cast<size_t>(row * LEVEL_COLUMNS + col)];
        return cell >= 0 && tiles.tiles[static_cast<size_t>(cell)].solid;
    };
    // Two ground cells that meet only at a corner look joined, but the air on both sides of the
    // corner holds the Vorrim back: it is shut in one of them with nothing to show why.
    for (int row = 0; row + 1 < LEVEL_ROWS; ++row)
        for (int col = 0; col + 1 < LEVEL_COLUMNS; ++col) {
            const bool topLeft = solid(col, row), topRight = solid(col + 1, row);
            const bool bottomLeft = solid(col, row + 1), bottomRight = solid(col + 1, row + 1);
            if ((topLeft && bottomRight && !topRight && !bottomLeft) ||
                (topRight && bottomLeft && !topLeft && !bottomRight))
                src.fail(mapLine + 1 + static_cast<size_t>(row),
                         "the ground at columns " + std::to_string(col) + " and " + std::to_string(col + 1) +
                             " meets the row below only at a corner, which the Vorrim cannot pass: join "
                             "the cells or part them by a clear gap");
        }
    // Whether a ground cell holds a place for the leader's centre within the reach of a point: the
    // place nearest the point on each axis is nearest it in every reach.
    auto groundReaches = [&](double x, double y, const Reach& reach, Extents plus = {}) {
        // How far `v` lies from the centre's places along the cell from `from` on, where the
        // screen's edges at `first` and `last` leave them.
        auto gap = [INSIDE](double v, int from, double first, double last) {
            const double lo = std::max<double>(from + INSIDE, first),
                         hi = std::min<double>(from + GRID - INSIDE, last);
            return v < lo ? lo - v : v > hi ? v - hi : 0;
        };
        const double left = edge.left + INSIDE, right = LEVEL_COLUMNS * GRID - edge.right - INSIDE;
        const double top = edge.top + INSIDE, bottom = LEVEL_ROWS * GRID - edge.bottom - INSIDE;
        for (int row = 0; row < LEVEL_ROWS; ++row)
            for (int col = 0; col < LEVEL_COLUMNS; ++col)
                if (solid(col, row) &&
                    reach.within(gap(x, col * GRID, left, right), gap(y, row * GRID, top, bottom), plus))
                    return true;
        return false;
    };
    auto typeOf = [&](int id) {
        return &*std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                              [&](const ActorTypeDef& a) { return a.id == id; });
    };
    auto groupNamed = [&](const char* name) {
        const auto g = std::find_if(c.groups.begin(), c.groups.end(),
                                    [&](const GroupDefSource& x) { return x.name == name; });
        return g == c.groups.end() ? -1 : g->id;
    };
    const int intruders = groupNamed("Intruders"), boulders = groupNamed("Boulders");
    struct Placed {
        const ActorPlacement* p;
        const ActorTypeDef* type;
        double x, y;  // its centre
    };
    std::vector<Placed> placed;
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef* type = typeOf(p.type);
        const SpriteDef& sprite = *c.spriteOf(*type);
        const double w = sprite.animations.front().frameWidth, h = sprite.animations.front().frameHeight;
        placed.push_back({&p, type, p.x + w / 2, p.y + h / 2});
    }
    // A boulder is entered within the reach of its kind, a round one's beyond its own extents.
    auto entered = [&](const Placed& a) {
        for (const BehaviorUse& use : a.type->behaviors) {
            const std::string& cls = use.behavior->className;
            if (cls == "Design_7_7_attach") {
                const Extents own{std::strtod(valueOf(use, *a.p, "x plus").c_str(), nullptr),
                                  std::strtod(valueOf(use, *a.p, "y plus").c_str(), nullptr)};
                return groundReaches(a.x, a.y, reachNamed("enter-boulder"), own);
            }
            if (cls == "Design_93_93_attachtall") return groundReaches(a.x, a.y, reachNamed("tall-boulder"));
            if (cls == "Design_77_77_attachlong") return groundReaches(a.x, a.y, reachNamed("long-boulder"));
        }
        return false;
    };
    bool anything = false;
    for (const Placed& a : placed) {
        if (a.type->group == intruders)
            anything = anything || groundReaches(a.x, a.y, DEVOUR);
        else if (a.type->group == boulders)
            anything = anything || entered(a);
        else if (carries(*a.type, "Design_132_132_teleportstatue"))
            anything = anything || groundReaches(a.x, a.y, STATUE);
    }
    if (!anything)
        src.fail(mapLine,
                 "no ground cell comes within the Vorrim's reach of an intruder, a boulder or a "
                 "teleport statue: wherever it rises it can do nothing");
    for (const Placed& a : placed)
        if (a.type->group == intruders && !groundReaches(a.x, a.y, DEVOUR))
            src.warn(mapLine + 1 + static_cast<size_t>(a.p->y / GRID),
                     "no ground cell comes within the Vorrim's reach of the " + a.type->name + " at column " +
                         std::to_string(a.p->x / GRID) +
                         ": a boulder, a fall or a teleporter must deal with him");
}

}  // namespace content
