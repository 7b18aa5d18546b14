/*
 * Turns the text of one level into a SceneDef, refusing a malformed or unwinnable one with a fault
 * that names the line where there is one to name. One pass over the lines collects a legend, then
 * the map places tiles and actors by it, and later lines address those actors by cell through an
 * index the map has built. So a legend comes before the map, and "at" and "hang" lines after it.
 * Once the text is read the actors are lowered onto what holds them, and only then do the level
 * checks measure them. The layers and the shared scene behaviours are added last.
 */
#include "Levels.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ActorTypes.h"
#include "LevelLint.h"
#include "io/MyAssets.h"

namespace content {

namespace {

constexpr int PAUSED_FONT = 190;  // "Large": the paused screen's text

// The solid box of a body in its frame, as the animation gives it; none for a frame without a body
// or with a sensor.
std::optional<ShapeDef> bodyBox(const AnimationDef& a) {
    // A copy, since a circle is rewritten below and the sprite's own shape must stay as it is.
    ShapeDef box = a.shape;
    if (box.kind == ShapeDef::Kind::None || box.sensor) return std::nullopt;
    // A circle becomes the square around it, centred in the frame: radius 12 in a 32 by 32 frame
    // gives a box at 4, 4 of 24 by 24. Callers then need only y and h to find a body's top and
    // bottom.
    if (box.kind == ShapeDef::Kind::Circle)
        box = {ShapeDef::Kind::Box, a.frameWidth / 2 - box.radius, a.frameHeight / 2 - box.radius,
               2 * box.radius, 2 * box.radius};
    return box;
}

// Each actor, placed with its frame on its cell's floor, is lowered until its body rests on what is
// under it: the floor, or the body of the actor whose frame stands under its own. A body placed
// above what it rests on would settle as the level starts, and one who stands on it would start a
// fall (one that never ends on a boulder).
void restOnWhatIsUnder(const Source& src, size_t mapLine, std::vector<ActorPlacement>& actors,
                       const Content& c) {
    // The frame's edges as the map placed them. They are not updated when an actor is lowered:
    // frames touch edge to edge only in their first places, and that touch is how the one
    // underneath is found.
    struct Frame {
        int top, bottom, left, right;
        std::optional<ShapeDef> body;
    };
    std::vector<Frame> frames;
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef& type = c.actorType(p.type, src, mapRow(mapLine, p));
        const AnimationDef& a = c.spriteOf(type)->animations.front();
        frames.push_back({p.y, p.y + a.frameHeight, p.x, p.x + a.frameWidth, bodyBox(a)});
    }
    // From the lowest up, so what an actor stands on has come to rest first.
    std::vector<size_t> order(actors.size());
    // Indices are sorted, not the actors: the cell index, the hang claims and the resolved
    // "@COLUMN ROW" values all hold positions in the actors' list, which must not change.
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].bottom > frames[b].bottom; });
    // The top of each body already at rest. It stays empty for an actor not yet handled and for
    // one without a solid body, so neither can hold another up.
    std::vector<std::optional<int>> bodyTop(actors.size());
    for (size_t k : order) {
        const std::optional<ShapeDef>& box = frames[k].body;
        if (!box) continue;
        // The floor of its own cell, unless a body is found underneath.
        int surface = frames[k].bottom;
        const int middle = (frames[k].left + frames[k].right) / 2;
        // The one underneath must have its frame's top exactly at this frame's bottom and span
        // this frame's middle. The right edge is excluded, so a middle on the border of two
        // neighbouring frames belongs to the right one alone.
        for (size_t under = 0; under < actors.size(); ++under)
            if (bodyTop[under] && frames[under].top == frames[k].bottom && middle >= frames[under].left &&
                middle < frames[under].right)
                surface = *bodyTop[under];
        // Puts the body's bottom on the surface. With a frame from 64 to 96 and a box at y 4 of
        // height 24, y becomes 96 - 28 = 68 and the body's top 72; an actor whose frame ended at
        // 64 then rests on 72.
        actors[k].y = surface - (box->y + box->h);
        bodyTop[k] = actors[k].y + box->y;
    }
}

// An actor-valued attribute names another placed actor as "@COLUMN ROW": the actor standing in that
// cell of the map, written as its id in the scene.
void resolveActorReferences(const Source& src, size_t line, BehaviorUse& use,
                            const std::map<std::pair<int, int>, size_t>& placedAt) {
    // The values are rewritten in place, so this must run before they are merged into the actor's
    // own.
    for (auto& [id, value] : use.values) {
        auto a = std::find_if(use.behavior->attributes.begin(), use.behavior->attributes.end(),
                              [&, id = id](const AttributeDef& x) { return x.id == id; });
        // Values of other types pass through untouched, even one that begins with "@".
        if (a == use.behavior->attributes.end() || a->type != "actor") continue;
        auto cell = tokens(value);
        // "@5 12" splits into "@5" and "12". The first part needs two characters at least, so that
        // a column is left once the "@" is cut off.
        if (cell.size() != 2 || cell[0].size() < 2 || cell[0][0] != '@')
            src.fail(line,
                     "\"" + a->fullName + "\" names an actor as \"@COLUMN ROW\", not \"" + value + "\"");
        const int col = toInt(src, line, cell[0].substr(1), "the column"),
                  row = toInt(src, line, cell[1], "the row");
        auto at = placedAt.find({col, row});
        if (at == placedAt.end())
            src.fail(line, "\"" + a->fullName + "\": no actor stands at column " + std::to_string(col) +
                               ", row " + std::to_string(row));
        value = std::to_string(at->second);
    }
}

// The actor type a line names by its id.
const ActorTypeDef& namedType(const Source& src, size_t line, const std::string& text, const Content& c) {
    return c.actorType(toInt(src, line, text, "the actor type"), src, line);
}

// "hang TYPE left|right off COLUMN ROW | clear of COLUMN ROW", after the map.
HangClaim readHang(const Source& src, size_t line, const Content& c, bool mapped,
                   const std::map<std::pair<int, int>, size_t>& placedAt) {
    // Only the form and the names are settled here. Whether the cell is ground and the man out of
    // reach is left to lintHang, which needs the actors in their resting places.
    const auto f = fields(src.lines[line]);
    const auto head = tokens(f[0]);
    // Left empty unless there are exactly two fields, so the size test below also refuses a
    // missing or an extra "|" part.
    const auto man = f.size() == 2 ? tokens(f[1]) : std::vector<std::string>{};
    if (head.size() != 6 || (head[2] != "left" && head[2] != "right") || head[3] != "off" ||
        man.size() != 4 || man[0] != "clear" || man[1] != "of")
        src.fail(line, "expected \"hang TYPE left|right off COLUMN ROW | clear of COLUMN ROW\"");
    if (!mapped) src.fail(line, "a boulder hangs off the map's ground: its line comes after the map");
    HangClaim hang;
    hang.line = line;
    hang.boulder = &namedType(src, line, head[1], c);
    hang.side = head[2] == "left" ? -1 : 1;
    hang.column = toInt(src, line, head[4], "the column");
    hang.row = toInt(src, line, head[5], "the row");
    const auto at =
        placedAt.find({toInt(src, line, man[2], "the column"), toInt(src, line, man[3], "the row")});
    if (at == placedAt.end()) src.fail(line, "no actor stands at column " + man[2] + ", row " + man[3]);
    hang.man = at->second;
    return hang;
}

}  // namespace

// Reads the level in `file`. The steps after a src.fail count on it not returning: they use the
// iterator or the token it has just tested.
SceneDef readLevel(const fs::path& root, const std::string& file, const Content& c) {
    Source src = readSource(root, file);
    SceneDef s;
    s.file = file;
    s.width = LEVEL_COLUMNS * GRID;
    s.height = LEVEL_ROWS * GRID;
    s.tileWidth = s.tileHeight = GRID;
    s.gravityY = 10;
    s.hasColor = true;
    s.red = 11;
    s.green = 10;
    s.blue = 16;
    // What a map character stands for: a tile, with a null type, or an actor, whose tile stays -1
    // so that its cell holds no ground.
    struct Entry {
        int tile = -1;
        const ActorTypeDef* type = nullptr;
        std::vector<BehaviorUse> values;
    };
    std::map<char, Entry> legend;
    // -1 means not given yet. Accepted numbers are at least 1, so the tests after the loop can
    // tell a missing line from a read one.
    int levelNumber = -1, devour = -1;
    std::string devourWhy;
    size_t devourLine = 0, mapLine = 0;
    bool mapped = false;
    // Keyed by column, then row. An index and not a pointer, because the list grows while the map
    // is read and may move its elements.
    std::map<std::pair<int, int>, size_t> placedAt;  // cell → index in s.actors
    std::vector<HangClaim> hangs;
    const auto ts = std::find_if(c.tilesets.begin(), c.tilesets.end(),
                                 [&](const TilesetDef& t) { return t.id == c.levelTileset; });
    if (ts == c.tilesets.end()) throw Fault(src.name + ": \"level-tiles\" must come before the levels");
    LayerDef ground;
    ground.tiles = ground.hasMap = true;
    ground.id = TILE_LAYER;
    ground.resource = ts->id;
    ground.name = "tile";
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        // Never empty, as blank lines were skipped, so t[0] exists. A known word with the wrong
        // number of tokens, such as "map 2", falls through to the unknown directive.
        auto t = tokens(src.lines[i]);
        const std::string& d = t[0];
        if (d == "scene" && t.size() == 2) {
            s.id = toInt(src, i, t[1], "the scene id");
            const auto& table = zentrel::MyAssets::sceneTable();
            auto named =
                std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == s.id; });
            if (named == table.end()) src.fail(i, "the scene table has no scene " + t[1]);
            s.name = named->second;
        } else if (d == "level" && t.size() == 2) {
            levelNumber = toInt(src, i, t[1], "the level number");
            if (levelNumber < 1 || levelNumber > 71) src.fail(i, "a level number runs from 1 to 71");
        } else if (d == "devour") {
            // "devour N", or "devour N | why: ..." when fewer than every intruder must go.
            const auto f = fields(src.lines[i]);
            const auto head = tokens(f[0]);
            // Stays empty both when the second field does not begin with "why:" and when nothing
            // follows it, so the one test below refuses either.
            const std::string why =
                f.size() == 2 && f[1].starts_with("why:") ? rest(tokens(f[1].substr(4)), 0) : "";
            if (head.size() != 2 || f.size() > 2 || (f.size() == 2 && why.empty()))
                src.fail(i, "expected \"devour N\" or \"devour N | why: REASON\"");
            devour = toInt(src, i, head[1], "the devour number");
            devourWhy = why;
            // Kept because the number can be held against the intruders placed only once the map
            // is read.
            devourLine = i;
            if (devour < 1) src.fail(i, "the devour number is at least 1: with 0 the level never ends");
        } else if (d == "grounded" && t.size() == 1) {
            if (!c.groupNamed(AIR_GROUP))
                src.fail(i, "a grounded level needs the collision group \"Air\" in content.txt");
            s.grounded = true;
        } else if (d == "legend") {
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            // A tile is given by its name in the tileset, an actor by the number of its type.
            if (head.size() != 4 || head[1].size() != 1 || (head[2] != "tile" && head[2] != "actor"))
                src.fail(
                    i,
                    "expected \"legend CHAR tile NAME\" or \"legend CHAR actor TYPE [| NAME = VALUE ...]\"");
            const char ch = head[1][0];
            if (ch == '.') src.fail(i, "\".\" is the empty cell");
            if (legend.count(ch)) src.fail(i, std::string("the map character '") + ch + "' has two legends");
            Entry e;
            if (head[2] == "tile") {
                auto tile = ts->byName.find(head[3]);
                if (tile == ts->byName.end())
                    src.fail(i, "the tileset " + ts->name + " has no tile " + head[3]);
                if (f.size() > 1) src.fail(i, "a tile takes no values");
                e.tile = tile->second;
            } else {
                e.type = &namedType(src, i, head[3], c);
                e.values = instanceValues(src, i, *e.type, f, 1);
                // One character may place many actors, and no cell has an actor yet, so a
                // reference to a placed actor cannot be resolved here.
                for (const BehaviorUse& use : e.values)
                    for (const auto& [id, value] : use.values)
                        for (const AttributeDef& a : use.behavior->attributes)
                            if (a.id == id && a.type == "actor")
                                src.fail(
                                    i,
                                    "\"" + a.fullName +
                                        "\" names one placed actor: give it in an \"at\" line after the map");
            }
            legend[ch] = std::move(e);
        } else if (d == "map" && t.size() == 1) {
            if (mapped) src.fail(i, "the level has a second map");
            mapped = true;
            mapLine = i;
            size_t li = i + 1;
            // Rows are taken as they stand, without the blank and comment test of the outer loop.
            // If the text ends early, the fault is put on the last line there is.
            for (int r = 0; r < LEVEL_ROWS; ++r, ++li) {
                if (li >= src.lines.size() || src.lines[li] == "end")
                    src.fail(std::min(li, src.lines.size() - 1),
                             "the map has " + std::to_string(r) + " rows where 15 are expected");
                const std::string& row = src.lines[li];
                if (static_cast<int>(row.size()) != LEVEL_COLUMNS)
                    src.fail(li,
                             "a map row of " + std::to_string(row.size()) + " cells where 27 are expected");
                for (int col = 0; col < LEVEL_COLUMNS; ++col) {
                    const char ch = row[static_cast<size_t>(col)];
                    if (ch == '.') {
                        ground.cells.push_back(-1);
                        continue;
                    }
                    auto e = legend.find(ch);
                    if (e == legend.end())
                        src.fail(li, std::string("the map character '") + ch + "' has no legend");
                    // One entry is added for each cell, empty ones included, which keeps the list
                    // in step with row * LEVEL_COLUMNS + column: column 5 of row 2 is entry 2 * 27
                    // + 5 = 59.
                    ground.cells.push_back(e->second.tile);
                    if (!e->second.type) continue;
                    // Standing on the cell's floor, centred in it (wider actors start at the cell).
                    const SpriteDef& sp = *c.spriteOf(*e->second.type);
                    const int w = sp.animations.front().frameWidth, h = sp.animations.front().frameHeight;
                    ActorPlacement p;
                    p.type = e->second.type->id;
                    // A frame 8 pixels narrower than the cell starts 4 pixels in.
                    p.x = col * GRID + (w < GRID ? (GRID - w) / 2 : 0);
                    // A frame 10 pixels taller than the cell begins 10 above the cell's top. Rows
                    // count from 0, so r + 1 gives the floor.
                    p.y = (r + 1) * GRID - h;
                    p.layer = TILE_LAYER;
                    p.values = e->second.values;
                    // The size before the push is the index this actor is about to get.
                    placedAt[{col, r}] = s.actors.size();
                    s.actors.push_back(std::move(p));
                }
            }
            if (li >= src.lines.size() || src.lines[li] != "end")
                src.fail(std::min(li, src.lines.size() - 1), "expected \"end\" after the 15 rows of the map");
            // Leaves i on the "end" line, so the outer loop goes on after it and never reads map
            // rows as directives.
            i = li;
        } else if (d == "at") {
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (head.size() != 3 || f.size() < 2)
                src.fail(i, "expected \"at COLUMN ROW | NAME = VALUE ...\"");
            if (!mapped) src.fail(i, "values for a placed actor come after the map");
            const int col = toInt(src, i, head[1], "the column"), row = toInt(src, i, head[2], "the row");
            auto at = placedAt.find({col, row});
            if (at == placedAt.end())
                src.fail(i, "no actor stands at column " + head[1] + ", row " + head[2]);
            ActorPlacement& p = s.actors[at->second];
            // Only this actor changes, as each placement took its own copy of the legend's values.
            // References are turned into ids before the merge.
            for (BehaviorUse& extra : instanceValues(src, i, c.actorType(p.type, src, i), f, 1)) {
                resolveActorReferences(src, i, extra, placedAt);
                overlay(p.values, extra);
            }
        } else if (d == "hang") {
            hangs.push_back(readHang(src, i, c, mapped, placedAt));
        } else {
            src.fail(i, "unknown directive \"" + d + "\"");
        }
    }
    // What is missing has no line of its own, so these faults name just the file.
    if (s.id < 0) throw Fault(src.name + ": the level has no \"scene\"");
    if (levelNumber < 0) throw Fault(src.name + ": the level has no \"level\" number");
    if (devour < 0) throw Fault(src.name + ": the level has no \"devour\" number");
    if (!mapped) throw Fault(src.name + ": the level has no map");
    if (std::none_of(ground.cells.begin(), ground.cells.end(), [](int cell) { return cell >= 0; }))
        throw Fault(src.name + ": the level has no ground to spawn in");
    // Must come before the checks, which measure reach and footing from the actors' y, and they in
    // turn before the ground's cells are moved into the scene.
    restOnWhatIsUnder(src, mapLine, s.actors, c);
    lintLevel(src, c, *ts, s.actors, ground.cells, devour, devourWhy, devourLine, mapLine);
    if (s.grounded) lintGrounded(src, c, *ts, s.actors, ground.cells, mapLine);
    for (const HangClaim& hang : hangs) lintHang(src, c, *ts, s.actors, ground.cells, hang);
    // Layers are added in the order background, ground, top; a negative background means the
    // levels have none.
    if (c.levelBackground >= 0) {
        LayerDef back;
        back.id = 0;
        back.resource = c.levelBackground;
        back.name = "back";
        s.layers.push_back(back);
    }
    s.layers.push_back(std::move(ground));
    LayerDef top;
    top.tiles = true;
    top.id = TOP_LAYER;
    top.resource = ts->id;
    top.name = "top";
    top.hasMap = true;
    // The top layer starts with all its 27 * 15 = 405 cells empty.
    top.cells.assign(static_cast<size_t>(LEVEL_COLUMNS * LEVEL_ROWS), -1);
    s.layers.push_back(top);
    // The scene behaviours every level carries.
    auto scene = [&](const char* cls) {
        // The scene keeps this pointer, so the definition must outlive it.
        const BehaviorDef* b = c.behaviorByClass(cls);
        if (!b) throw Fault(src.name + ": the table of script classes has no " + cls);
        return b;
    };
    const BehaviorDef* reset = scene("Design_20_20_resetandnew");
    BehaviorUse referee{reset, {}};
    // Values are stored by attribute id, looked up by name; a name the class lacks adds no value.
    for (const AttributeDef& a : reset->attributes) {
        if (a.fullName == "devour number") referee.values.emplace_back(a.id, std::to_string(devour));
        if (a.fullName == "level number") referee.values.emplace_back(a.id, std::to_string(levelNumber));
    }
    s.behaviors.push_back(std::move(referee));
    s.behaviors.push_back(BehaviorUse{scene("Design_28_28_spawn"), {}});
    // A focus loss pauses every level, "Paused" written in the large font; no control of its own
    // (the pause menu's key already pauses, see README.md).
    const BehaviorDef* pause = scene("Design_19_19_PauseOnLosingFocus");
    BehaviorUse paused{pause, {}};
    for (const AttributeDef& a : pause->attributes)
        if (a.fullName == "Font") paused.values.emplace_back(a.id, std::to_string(PAUSED_FONT));
    s.behaviors.push_back(std::move(paused));
    return s;
}

}  // namespace content
