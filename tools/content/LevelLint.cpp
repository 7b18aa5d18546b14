#include "LevelLint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

#include "models/EngineConfig.h"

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

bool hasAttribute(const BehaviorUse& typeUse, const char* fullName) {
    return std::any_of(typeUse.behavior->attributes.begin(), typeUse.behavior->attributes.end(),
                       [&](const AttributeDef& a) { return a.fullName == fullName; });
}

// A patrol set walking (its "walking?" on, or a patrol that always walks) at a speed; with an
// "Initial Direction" of 0 he has no velocity all the same.
bool setWalking(const BehaviorUse& typeUse, const ActorPlacement& p) {
    return valueOf(typeUse, p, "walking?") != "false" && !isZero(valueOf(typeUse, p, "Speed"));
}

// A patrol that walks at a speed but in no direction: "Initial Direction" 0 gives it no velocity,
// so it stands for the whole level.
bool walksNowhere(const BehaviorUse& typeUse, const ActorPlacement& p) {
    return hasAttribute(typeUse, "Initial Direction") && setWalking(typeUse, p) &&
           isZero(valueOf(typeUse, p, "Initial Direction"));
}

// A cell of the map whose tile is solid ground; none off the map.
bool solidAt(const TilesetDef& tiles, const std::vector<int>& cells, int col, int row) {
    if (col < 0 || col >= LEVEL_COLUMNS || row < 0 || row >= LEVEL_ROWS) return false;
    const int cell = cells[static_cast<size_t>(row * LEVEL_COLUMNS + col)];
    return cell >= 0 && tiles.tiles[static_cast<size_t>(cell)].solid;
}

// What an actor's behaviours add to a reach of it ("x plus", "y plus": the round boulder's own).
Extents ownPlus(const ActorTypeDef& type, const ActorPlacement& p) {
    Extents own;
    for (const BehaviorUse& use : type.behaviors) {
        own.x += std::strtod(valueOf(use, p, "x plus").c_str(), nullptr);
        own.y += std::strtod(valueOf(use, p, "y plus").c_str(), nullptr);
    }
    return own;
}

// The speeds a patrol, a runner or a wanderer moves at, in the engine's physics units a second.
constexpr const char* SPEEDS[] = {"Speed", "run speed", "Maximum Speed"};
// A speed of one pixel a step in those units.
constexpr double UNITS_A_PIXEL_A_STEP =
    1000.0 / zentrel::EngineConfig::STEP_MS / zentrel::EngineConfig::physicsScale;

}  // namespace

void lintLevel(const Source& src, const Content& c, const TilesetDef& tiles,
               const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, int devour,
               const std::string& why, size_t devourLine, size_t mapLine) {
    const GroupDefSource* intruders = c.groupNamed(INTRUDERS_GROUP);
    if (intruders) {
        const auto placed = std::count_if(actors.begin(), actors.end(), [&](const ActorPlacement& p) {
            return c.actorType(p.type, src, mapRow(mapLine, p)).group == intruders->id;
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
        // The trap setter's touch takes him only as the last intruder alive, and captures the
        // Vorrim before that; with some left standing the level is solved before he could be the
        // last, so he could never be taken.
        const bool setter = std::any_of(actors.begin(), actors.end(), [&](const ActorPlacement& p) {
            return c.actorType(p.type, src, mapRow(mapLine, p)).name == TRAP_SETTER;
        });
        if (devour < placed && setter)
            src.fail(devourLine,
                     "the devour number " + std::to_string(devour) + " leaves " +
                         std::to_string(placed - devour) + " of the " + std::to_string(placed) +
                         " intruders placed standing beside a trap setter, who is taken only as the "
                         "last: every one must go");
    }
    for (const ActorPlacement& p : actors) {
        const size_t line = mapRow(mapLine, p);
        const ActorTypeDef& type = c.actorType(p.type, src, line);
        const std::string who = "the " + type.name + " at column " + std::to_string(p.x / GRID);
        for (const BehaviorUse& use : type.behaviors) {
            if (walksNowhere(use, p))
                src.fail(
                    line,
                    who + " walks with no \"Initial Direction\" (1 right, -1 left) and would never move");
            if (!intruders || type.group != intruders->id) continue;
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
            for (int r = row + 1; r < LEVEL_ROWS; ++r) held = held || solidAt(tiles, cells, col, r);
        if (!held)
            src.fail(mapLine + 1 + static_cast<size_t>(row),
                     who + " has no ground under it and would fall off the screen");
    }
}

void lintGrounded(const Source& src, const Content& c, const TilesetDef& tiles,
                  const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, size_t mapLine) {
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
    const GroupDefSource* air = c.groupNamed(AIR_GROUP);
    const EdgeInset edge = air ? edgeInset(c, air->id) : EdgeInset{};
    auto solid = [&](int col, int row) { return solidAt(tiles, cells, col, row); };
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
    // Whether a ground cell holds a place for the leader's centre within the reach of a point, and
    // none lower than `lowest`: the place nearest the point on each axis is nearest it in every
    // reach.
    auto groundReaches = [&](double x, double y, const Reach& reach, Extents plus, double lowest) {
        // How far `v` lies from the places from `lo` to `hi`.
        auto gap = [](double v, double lo, double hi) { return v < lo ? lo - v : v > hi ? v - hi : 0; };
        const double left = edge.left + INSIDE, right = LEVEL_COLUMNS * GRID - edge.right - INSIDE;
        const double top = edge.top + INSIDE,
                     bottom = std::min<double>(LEVEL_ROWS * GRID - edge.bottom - INSIDE, lowest);
        for (int row = 0; row < LEVEL_ROWS; ++row)
            for (int col = 0; col < LEVEL_COLUMNS; ++col) {
                const double x0 = std::max<double>(col * GRID + INSIDE, left),
                             x1 = std::min<double>((col + 1) * GRID - INSIDE, right);
                const double y0 = std::max<double>(row * GRID + INSIDE, top),
                             y1 = std::min<double>((row + 1) * GRID - INSIDE, bottom);
                if (solid(col, row) && y0 <= y1 && reach.within(gap(x, x0, x1), gap(y, y0, y1), plus))
                    return true;
            }
        return false;
    };
    const GroupDefSource* intruders = c.groupNamed(INTRUDERS_GROUP);
    // A soldier fires down at a Vorrim more than this below his centre, and is not devoured.
    const ReachDef* shootDownDef = c.rules.reachNamed("shoot-down");
    const Down* shootDown = shootDownDef ? std::get_if<Down>(&shootDownDef->reach) : nullptr;
    if (!shootDown)
        src.fail(mapLine, std::string("a grounded level needs the reach \"shoot-down\", a depth down, in ") +
                              c.rules.file);
    // Whether the Vorrim, rising anywhere in the ground, comes within the reach of the actor's type
    // (actors.txt): beyond the actor's own extents ("x plus", "y plus"), and, for a soldier, above
    // where he fires down instead.
    auto reached = [&](const ActorPlacement& p, const ActorTypeDef& type) {
        const SpriteDef& sprite = *c.spriteOf(type);
        const double x = p.x + sprite.animations.front().frameWidth / 2.0,
                     y = p.y + sprite.animations.front().frameHeight / 2.0;
        const Extents own = ownPlus(type, p);
        const double lowest = type.reach == "devour-soldier" ? shootDown->below(y) : INFINITY;
        return groundReaches(x, y, std::get<Reach>(c.rules.reachNamed(type.reach)->reach), own, lowest);
    };
    // A soldier fires down at any Vorrim below him, so on open floor no ground cell ever reaches him:
    // that is his rule, not the level's fault, and a level with a boulder has what takes him.
    const GroupDefSource* boulders = c.groupNamed(BOULDERS_GROUP);
    const bool anyBoulder =
        boulders && std::any_of(actors.begin(), actors.end(), [&](const ActorPlacement& p) {
            return c.actorType(p.type, src, mapRow(mapLine, p)).group == boulders->id;
        });
    std::vector<std::pair<const ActorPlacement*, const ActorTypeDef*>> unreached;
    bool anything = false;
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef& type = c.actorType(p.type, src, mapRow(mapLine, p));
        if (type.reach.empty()) continue;
        if (reached(p, type))
            anything = true;
        else if (intruders && type.group == intruders->id && !(anyBoulder && type.reach == "devour-soldier"))
            unreached.emplace_back(&p, &type);
    }
    if (!anything)
        src.fail(mapLine,
                 "no ground cell comes within the Vorrim's reach of an intruder, a boulder or a statue: "
                 "wherever it rises it can do nothing");
    for (const auto& [p, type] : unreached)
        src.warn(mapRow(mapLine, *p), "no ground cell comes within the Vorrim's reach of the " + type->name +
                                          " at column " + std::to_string(p->x / GRID) +
                                          ": a boulder, a fall or a teleporter must deal with him");
}

void lintHang(const Source& src, const Content& c, const TilesetDef& tiles,
              const std::vector<ActorPlacement>& actors, const std::vector<int>& cells,
              const HangClaim& hang) {
    const ActorTypeDef& boulder = *hang.boulder;
    const GroupDefSource* boulders = c.groupNamed(BOULDERS_GROUP);
    if (!boulders || boulder.group != boulders->id)
        src.fail(hang.line, "the " + boulder.name + " is not of the \"" + BOULDERS_GROUP +
                                "\" group: only a boulder is held hanging");
    const std::string rim = "column " + std::to_string(hang.column) + ", row " + std::to_string(hang.row);
    if (!solidAt(tiles, cells, hang.column, hang.row))
        src.fail(hang.line, rim + " is no ground for a boulder to hang off");
    const int beyond = hang.column + hang.side;
    const char* side = hang.side < 0 ? "left" : "right";
    if (beyond < 0 || beyond >= LEVEL_COLUMNS || solidAt(tiles, cells, beyond, hang.row))
        src.fail(hang.line, std::string("the cell ") + side + " of " + rim +
                                " is not open: a boulder hangs there over nothing");
    const ActorPlacement& p = actors[hang.man];
    const ActorTypeDef& type = c.actorType(p.type, src, hang.line);
    const std::string who = "the " + type.name + " at column " + std::to_string(p.x / GRID);
    if (type.reach.empty()) src.fail(hang.line, who + " has no reach: no boulder takes him");

    // The boulder's body rests on the rim's top, over its edge by one pixel.
    const AnimationDef& held = c.spriteOf(boulder)->animations.front();
    const BodyBox body = boxOf(held);
    const int edge = hang.side < 0 ? hang.column * GRID + 1 : (hang.column + 1) * GRID - 1;
    const double x = (hang.side < 0 ? edge - body.x - body.w : edge - body.x) + held.frameWidth / 2.0;
    const double y = hang.row * GRID - body.y - body.h + held.frameHeight / 2.0;

    // The nearest his centre comes to it: a walker anywhere between the ends of his beat.
    const AnimationDef& his = c.spriteOf(type)->animations.front();
    const double manX = p.x + his.frameWidth / 2.0, manY = p.y + his.frameHeight / 2.0;
    double start = manX, end = manX;
    for (const BehaviorUse& use : type.behaviors)
        if (hasAttribute(use, "Distance Left") && setWalking(use, p)) {
            start = manX - std::strtod(valueOf(use, p, "Distance Left").c_str(), nullptr);
            end = manX + std::strtod(valueOf(use, p, "Distance Right").c_str(), nullptr);
        }
    const double nearest = std::max(start, std::min(x, end));

    // Possessed, it takes him within his reach grown by its extents (those named as its reach).
    const Extents own = ownPlus(boulder, ActorPlacement{}), named = c.rules.extentsNamed(boulder.reach);
    const Reach& reach = std::get<Reach>(c.rules.reachNamed(type.reach)->reach);
    const double spare = reach.margin(x - nearest, y - manY, {own.x + named.x, own.y + named.y});
    if (spare < GRID)
        src.fail(hang.line, "the " + boulder.name + " hung " + side + " off " + rim + " has " +
                                (spare < 0 ? "no pixel" : number(spare) + " pixels") +
                                " to spare beyond its reach of " + who +
                                (start == end ? " where he stands"
                                              : ", his centre at x " + number(nearest) + " on his beat") +
                                ": keep a cell (" + std::to_string(GRID) + ") or more");
}

}  // namespace content
