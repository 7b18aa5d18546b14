#pragma once
// The content model: what the sources describe, read by the readers, checked, then written by the
// writers. Nothing here reads or writes a file.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Images.h"
#include "Reach.h"
#include "Source.h"

namespace content {

constexpr int GLYPH_ROWS = 7;     // a glyph's height from its top to the line it stands on, in glyph pixels
constexpr int GLYPH_DESCENT = 2;  // the rows below that line where g, j, p, q and y hang

// The one screen a level fills, and the plain scenes too.
constexpr int GRID = 32;                            // the scripts snap to it
constexpr int LEVEL_COLUMNS = 27, LEVEL_ROWS = 15;  // one 864 x 480 screen
constexpr const char* AIR_GROUP = "Air";            // what holds the Vorrim in a grounded level
constexpr int TILE_LAYER = 1, TOP_LAYER = 2;
// The group a level's devour number counts, and the one of them taken only as the last one alive.
constexpr const char* INTRUDERS_GROUP = "Intruders";
constexpr const char* TRAP_SETTER = "Trap Setter";
// The group of the boulders, what a soldier out of the ground's reach is left to.
constexpr const char* BOULDERS_GROUP = "Boulders";

// ---- pictures and letters -------------------------------------------------------------------

struct TileArt {
    std::string name;
    bool solid = false;
    Image image;                 // the frames side by side; the first is the still picture
    std::vector<int> durations;  // milliseconds per frame; empty for a still tile
};

struct TilesetDef {
    int id = 0, tileWidth = 0, tileHeight = 0, across = 0;
    std::string name;
    std::vector<TileArt> tiles;
    std::map<std::string, int> byName;
};

struct BackgroundDef {
    int id = 0;
    std::string name;
    double parallaxX = 1, parallaxY = 1;
    bool repeats = true;
    Image image;
};

struct Glyph {
    int code = 0;
    int width = 0;
    std::vector<std::string> rows;  // GLYPH_ROWS + GLYPH_DESCENT, the last ones below the line
};

struct FontDef {
    int id = 0;
    int scale = 1;  // pixels per glyph pixel
    char ink = 'x';
    std::string name;
};

// ---- sounds ----------------------------------------------------------------------------------

// One voice of a sound recipe: a wave whose pitch slides from one frequency to another, with a
// short attack and a linear fade out.
struct VoiceDef {
    std::string wave;  // sine, square, saw, noise
    double from = 0, to = 0, volume = 0;
    int startMs = 0, lengthMs = 0;
};

struct SoundDef {
    int id = 0;
    bool music = false, loop = false;
    double volume = 1;
    std::string name;
    std::vector<VoiceDef> voices;
};

// ---- script classes and their uses --------------------------------------------------------

// One attribute of a behaviour: the instance data addresses it by its id.
struct AttributeDef {
    int id = 0;
    std::string type, field, fullName, defaultValue;
    bool hidden = false;
};

// A row of the table of script classes: the id the data uses, the class, and its attributes.
struct BehaviorDef {
    int id = 0;
    bool event = false;        // an event script: attached to one actor type or scene
    bool outsideData = false;  // registered by class name only; no behaviour of the data is made of it
    std::string kind;          // "actor" or "scene"
    std::string className, name;
    std::vector<AttributeDef> attributes;
};

// A behaviour attached to an actor type or a scene, with the values that differ from its defaults.
struct BehaviorUse {
    const BehaviorDef* behavior = nullptr;
    std::vector<std::pair<int, std::string>> values;  // attribute id, value text
};

// The use of `behavior` in `uses`, appended without values when it is not there.
inline BehaviorUse& useOf(std::vector<BehaviorUse>& uses, const BehaviorDef* behavior) {
    auto use =
        std::find_if(uses.begin(), uses.end(), [&](const BehaviorUse& u) { return u.behavior == behavior; });
    return use != uses.end() ? *use : uses.emplace_back(BehaviorUse{behavior, {}});
}

// `own`'s values laid over those of its behaviour in `uses`: a value of an attribute already given
// takes its place, any other comes after them.
inline void overlay(std::vector<BehaviorUse>& uses, const BehaviorUse& own) {
    BehaviorUse& use = useOf(uses, own.behavior);
    for (const auto& [id, value] : own.values) {
        auto v =
            std::find_if(use.values.begin(), use.values.end(), [&](const auto& x) { return x.first == id; });
        if (v != use.values.end())
            v->second = value;
        else
            use.values.emplace_back(id, value);
    }
}

// ---- sprites and actor types ----------------------------------------------------------------

struct ShapeDef {
    enum class Kind { None, Box, Circle } kind = Kind::None;
    int x = 0, y = 0, w = 0, h = 0, radius = 0;
    bool sensor = false;
};

struct AnimationDef {
    int id = 0;
    std::string name;
    int frameWidth = 0, frameHeight = 0;
    double originX = 0, originY = 0;
    bool loop = true;
    std::vector<int> durations;
    Image strip;  // the frames side by side
    ShapeDef shape;
};

// A body's box in its frame's pixels: a circle sits on the frame's centre, in the square round it.
struct BodyBox {
    int x = 0, y = 0, w = 0, h = 0;
};

inline BodyBox boxOf(const AnimationDef& a) {
    const ShapeDef& s = a.shape;
    if (s.kind != ShapeDef::Kind::Circle) return {s.x, s.y, s.w, s.h};
    return {a.frameWidth / 2 - s.radius, a.frameHeight / 2 - s.radius, 2 * s.radius, 2 * s.radius};
}

struct SpriteDef {
    int id = 0;
    std::string name;
    std::vector<AnimationDef> animations;  // never empty; the first is the default
};

struct ActorTypeDef {
    int id = 0;
    std::string name;
    int group = 0;
    int body = 2;  // 0 static, 1 kinematic, 2 dynamic
    bool fixedRotation = true, gravity = true, pausable = true;
    const BehaviorDef* events = nullptr;
    std::string reach;  // the reach of rules.txt the Vorrim acts on one within; empty when none
    std::vector<BehaviorUse> behaviors;
};

// A collision group of the game (content.txt's "group").
struct GroupDefSource {
    int id = 0;
    std::string name;
};

// ---- scenes ---------------------------------------------------------------------------------

struct LayerDef {
    bool tiles = false;
    int id = 0, resource = 0;
    double scrollX = 1, scrollY = 1;
    std::string name;
    std::vector<int> cells;  // tile ids, -1 empty, row by row (tile layers)
    bool hasMap = false;
};

// An actor placed in a scene, with the values of its behaviours that differ from its type's.
struct ActorPlacement {
    int type = 0, x = 0, y = 0, layer = 0;
    std::vector<BehaviorUse> values;
};

struct SceneDef {
    int id = -1;
    std::string name, file;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    double gravityX = 0, gravityY = 0;
    bool hasColor = false;
    int red = 0, green = 0, blue = 0;
    std::vector<LayerDef> layers;
    std::vector<ActorPlacement> actors;
    std::vector<BehaviorUse> behaviors;
    int events = -1;  // the behaviour id of its event script
    // The Vorrim is held to the ground: every open cell, and the scene's edges, are walls of the
    // "Air" group for the Vorrim's leading actor.
    bool grounded = false;
};

// ---- the rules' numbers ---------------------------------------------------------------------

// A reach of rules.txt by its name there ("devour-soldier"): across and down, or one distance in
// the measure its line declares.
struct ReachDef {
    std::string name;
    std::variant<Reach, Across, Straight, Down> reach;
};

struct ExtentsDef {
    std::string name;
    Extents extents;
};

struct RulesDef {
    std::vector<ReachDef> reaches;
    std::vector<ExtentsDef> extents;
    double runStep = 0;  // pixels a 10-ms step
    std::string file;    // where they were read, for the faults that name them

    // The reach of that name; none when rules.txt has no such line.
    const ReachDef* reachNamed(const std::string& name) const {
        for (const ReachDef& r : reaches)
            if (r.name == name) return &r;
        return nullptr;
    }
    // The extents of that name, which a boulder whose type's reach has the name reaches by past a
    // round one's body; none, (0, 0), when rules.txt gives none.
    Extents extentsNamed(const std::string& name) const {
        for (const ExtentsDef& e : extents)
            if (e.name == name) return e.extents;
        return {};
    }
};

// ---- the whole ------------------------------------------------------------------------------

struct GameAttributeDef {
    std::string type, name;
    std::vector<std::string> values;  // one, or a list's items
    bool run = false;                 // belongs to a level's run: set to its value at every level's start
};

struct Content {
    std::string gameName;
    int width = 0, height = 0, scale = 1, defaultScene = 0;
    Palette palette;
    std::vector<Glyph> glyphs;
    char placeholderInk = 'S';
    char defaultFontInk = 'x';
    bool hasDefaultFont = false;
    std::vector<TilesetDef> tilesets;
    std::vector<BackgroundDef> backgrounds;
    std::vector<FontDef> fonts;
    std::vector<SceneDef> scenes;
    int levelTileset = -1, levelBackground = -1;
    std::vector<BehaviorDef> behaviors;
    std::vector<SpriteDef> sprites;
    std::vector<ActorTypeDef> actorTypes;
    std::vector<GroupDefSource> groups;
    std::vector<GameAttributeDef> attributes;
    std::vector<SoundDef> sounds;
    std::vector<std::pair<int, int>> collidingGroups;
    RulesDef rules;
    // Every source file read, content.txt first: what the results depend on.
    std::vector<fs::path> inputs;

    // The row of the class that the data can name; none for a class outside the data.
    const BehaviorDef* behaviorByClass(const std::string& name) const {
        for (const BehaviorDef& b : behaviors)
            if (b.className == name && !b.outsideData) return &b;
        return nullptr;
    }

    // The actor type of that id, where `src`'s line `line` names it or places an actor of it; a
    // fault of that line when the sources have no such type.
    const ActorTypeDef& actorType(int id, const Source& src, size_t line) const {
        for (const ActorTypeDef& t : actorTypes)
            if (t.id == id) return t;
        src.fail(line, "no actor type has the id " + std::to_string(id));
    }
    // The group of that name, or none.
    const GroupDefSource* groupNamed(const std::string& name) const {
        for (const GroupDefSource& g : groups)
            if (g.name == name) return &g;
        return nullptr;
    }
    // The sprite actor type `t` draws: sprite N + 1 for type N, the pairing the manifest's preloads
    // follow; none when the sources have no such sprite.
    const SpriteDef* spriteOf(const ActorTypeDef& t) const {
        for (const SpriteDef& s : sprites)
            if (s.id == t.id + 1) return &s;
        return nullptr;
    }
};

// How far inside each edge of the screen a grounded level's walls of air stand: the room the frame
// of an actor the air holds has beyond its body on that side. Its body resting against them, its
// frame, which the Vorrim's visible bodies are drawn in on its centre, is whole on the screen.
struct EdgeInset {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline EdgeInset edgeInset(const Content& c, int air) {
    auto meetsAir = [&](int group) {
        return std::any_of(c.collidingGroups.begin(), c.collidingGroups.end(), [&](const auto& p) {
            return (p.first == group && p.second == air) || (p.first == air && p.second == group);
        });
    };
    EdgeInset in;
    for (const ActorTypeDef& t : c.actorTypes) {
        if (!meetsAir(t.group)) continue;
        const SpriteDef* sprite = c.spriteOf(t);
        if (!sprite) continue;
        for (const AnimationDef& a : sprite->animations) {
            if (a.shape.kind == ShapeDef::Kind::None || a.shape.sensor) continue;
            const BodyBox b = boxOf(a);
            in.left = std::max(in.left, b.x);
            in.top = std::max(in.top, b.y);
            in.right = std::max(in.right, a.frameWidth - b.x - b.w);
            in.bottom = std::max(in.bottom, a.frameHeight - b.y - b.h);
        }
    }
    return in;
}

}  // namespace content
