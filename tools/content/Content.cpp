/*
 * Walks content.txt from top to bottom and passes each file it names to the matching reader,
 * collecting the results in one Content. Later lines lean on earlier ones: the palette comes
 * first, sprites, groups and behaviours before actors, sprites before plates, and rules before
 * levels. A reading short of Everything leaves out glyphs, tilesets, backgrounds, plates and
 * levels, and takes only the id of a scene. Checks that need the whole file wait until after the
 * loop.
 */
#include "Content.h"

#include <algorithm>
#include <map>
#include <set>

#include "ActorTypes.h"
#include "Art.h"
#include "Behaviors.h"
#include "GameAttributes.h"
#include "Levels.h"
#include "Rules.h"
#include "Scenes.h"
#include "Sounds.h"
#include "Sprites.h"

namespace content {

// In the shorter reading, a skipped directive still has its word count checked, but its id is not
// claimed and its file is neither opened nor listed in inputs.
Content readContent(const fs::path& root, Reading reading) {
    Content c;
    Source src = readSource(root, "content.txt");
    const bool everything = reading == Reading::Everything;
    // The file a directive names, recorded as read.
    auto input = [&](const std::string& file) -> const std::string& {
        // Called right where a file is handed to its reader, so a skipped file is not recorded. It
        // returns its own argument, which lets the call sit inside the reader's argument list.
        c.inputs.push_back(root / file);
        return file;
    };
    c.inputs.push_back(root / "content.txt");
    bool hasPalette = false;
    std::set<int> ids;
    std::map<std::string, Image> art;  // the pictures of the art file, by name, once "sprites" has read them
    // One set of ids is shared by tilesets, backgrounds, plates, fonts, sprites, actor types and
    // sounds: a font 12 and a sprite 12 cannot both exist. Groups and scenes are numbered apart
    // and have their own checks.
    auto claim = [&](size_t line, int id) {
        if (!ids.insert(id).second)
            src.fail(line, "the resource id " + std::to_string(id) + " is used twice");
    };
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        const std::string& d = t[0];
        // Only "game" may stand above the palette, as it needs no colours.
        if (d != "palette" && d != "game" && !hasPalette) src.fail(i, "the palette must come first");
        if (d == "game") {
            need(src, i, t, 6, "game WIDTH HEIGHT SCALE DEFAULT_SCENE NAME");
            c.width = toInt(src, i, t[1], "the width");
            c.height = toInt(src, i, t[2], "the height");
            c.scale = toInt(src, i, t[3], "the scale");
            c.defaultScene = toInt(src, i, t[4], "the default scene");
            // The name comes last on the line, so it can run over several words.
            c.gameName = rest(t, 5);
        } else if (d == "palette") {
            need(src, i, t, 2, "palette FILE");
            c.palette.load(readSource(root, input(t[1])));
            hasPalette = true;
        } else if (d == "glyphs") {
            need(src, i, t, 2, "glyphs FILE");
            // The shorter reading leaves the glyphs empty, which is one reason it returns before
            // the font check at the end.
            if (everything) c.glyphs = readGlyphs(root, input(t[1]));
        } else if (d == "placeholder" || d == "default-font") {
            // Both directives set one ink, but only "default-font" also asks for a font to be
            // built.
            need(src, i, t, 2, "placeholder|default-font INK");
            if (t[1].size() != 1 || t[1] == "." || !c.palette.has(t[1][0]))
                src.fail(i, "the ink must be a palette character");
            (d == "placeholder" ? c.placeholderInk : c.defaultFontInk) = t[1][0];
            if (d == "default-font") c.hasDefaultFont = true;
        } else if (d == "tileset") {
            need(src, i, t, 7, "tileset ID FILE TILE_WIDTH TILE_HEIGHT ACROSS NAME");
            if (!everything) continue;
            TilesetDef ts;
            ts.id = toInt(src, i, t[1], "the id");
            ts.tileWidth = toInt(src, i, t[3], "the tile width");
            ts.tileHeight = toInt(src, i, t[4], "the tile height");
            ts.across = toInt(src, i, t[5], "the tiles across");
            ts.name = rest(t, 6);
            // The build divides by the tiles across, so 0 must not get through.
            if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.across <= 0)
                src.fail(i, "sizes must be above 0");
            // The tile-layer file holds tileset ids and tile numbers as 16-bit numbers.
            if (ts.id < 0 || ts.id > INT16_MAX) src.fail(i, "a tileset id lies between 0 and 32767");
            // Claimed before the file is read, so a repeated id is reported on its line in
            // content.txt ahead of any error in the tile file.
            claim(i, ts.id);
            c.tilesets.push_back(readTileset(root, input(t[2]), std::move(ts), c.palette));
        } else if (d == "background") {
            need(src, i, t, 7, "background ID FILE PARALLAX_X PARALLAX_Y repeat|once NAME");
            if (!everything) continue;
            BackgroundDef b;
            b.id = toInt(src, i, t[1], "the id");
            b.parallaxX = toNumber(src, i, t[3], "the parallax");
            b.parallaxY = toNumber(src, i, t[4], "the parallax");
            if (t[5] != "repeat" && t[5] != "once") src.fail(i, "expected \"repeat\" or \"once\"");
            b.repeats = t[5] == "repeat";
            b.name = rest(t, 6);
            claim(i, b.id);
            b.image = readPicture(root, input(t[2]), c.palette);
            c.backgrounds.push_back(std::move(b));
        } else if (d == "plates") {
            need(src, i, t, 3, "plates ID FILE NAME");
            if (!everything) continue;
            // The pictures are kept only after a "sprites" line. Letters need the same care: a
            // plate with text finds no glyph unless "glyphs" stands above it too.
            if (art.empty()) src.fail(i, "plates come after the sprites, whose art they are made of");
            BackgroundDef b;
            b.id = toInt(src, i, t[1], "the id");
            b.repeats = false;
            b.name = rest(t, 3);
            claim(i, b.id);
            b.image = readPlates(root, input(t[2]), art, c.glyphs, c.palette);
            c.backgrounds.push_back(std::move(b));
        } else if (d == "font") {
            need(src, i, t, 4, "font ID INK NAME");
            FontDef f;
            f.id = toInt(src, i, t[1], "the id");
            if (t[2].size() != 1 || t[2] == "." || !c.palette.has(t[2][0]))
                src.fail(i, "the ink must be a palette character");
            f.ink = t[2][0];
            f.name = rest(t, 3);
            claim(i, f.id);
            // Added without a scale; a "font-scale" line further down can change it.
            c.fonts.push_back(f);
        } else if (d == "behaviors") {
            need(src, i, t, 2, "behaviors FILE");
            // Must stand above the actors, whose types look their behaviours up in this table.
            c.behaviors = readBehaviorTable(root, input(t[1]));
        } else if (d == "group") {
            need(src, i, t, 3, "group ID NAME");
            GroupDefSource g{toInt(src, i, t[1], "the group id"), rest(t, 2)};
            // 0 to 3 are the engine's own groups (1 is the ground).
            if (g.id < 4 || g.id > 4095) src.fail(i, "a group of the game has an id from 4 to 4095");
            // Checked against the groups alone, so a group may share its number with a sprite or a
            // font.
            for (const GroupDefSource& o : c.groups)
                if (o.id == g.id) src.fail(i, "the group id " + t[1] + " is used twice");
            c.groups.push_back(g);
        } else if (d == "collide") {
            need(src, i, t, 3, "collide GROUP GROUP");
            // Kept as plain numbers and not looked up among the groups, so a line can also name
            // the engine's own groups 0 to 3, which have no "group" line.
            c.collidingGroups.emplace_back(toInt(src, i, t[1], "the group"),
                                           toInt(src, i, t[2], "the group"));
        } else if (d == "sprites") {
            need(src, i, t, 3, "sprites FILE ART_FILE");
            // The art comes first because the sprites are made from its pictures. It stays in the
            // local map after that for the plates to copy from.
            art = readArt(root, input(t[2]), c.palette);
            c.sprites = readSprites(root, input(t[1]), art);
            // The ids stand in the sprite file, so they can be claimed only after it is read, and
            // a clash is reported at the "sprites" line here.
            for (const SpriteDef& s : c.sprites) claim(i, s.id);
        } else if (d == "actors") {
            need(src, i, t, 2, "actors FILE");
            c.actorTypes = readActorTypes(root, input(t[1]), c);
            for (const ActorTypeDef& a : c.actorTypes) claim(i, a.id);
        } else if (d == "attributes") {
            need(src, i, t, 2, "attributes FILE");
            c.attributes = readGameAttributes(root, input(t[1]));
        } else if (d == "rules") {
            need(src, i, t, 2, "rules FILE");
            // A filled-in rules.file is the sign that the rules have been read; the levels and the
            // check after the loop both test it.
            c.rules = readRules(root, input(t[1]));
        } else if (d == "sounds") {
            need(src, i, t, 2, "sounds FILE");
            c.sounds = readSounds(root, input(t[1]));
            for (const SoundDef& snd : c.sounds) claim(i, snd.id);
        } else if (d == "font-scale") {
            need(src, i, t, 3, "font-scale ID SCALE");
            const int id = toInt(src, i, t[1], "the font id");
            // Searches only the fonts read so far, so the "font" line must come first.
            auto f =
                std::find_if(c.fonts.begin(), c.fonts.end(), [&](const FontDef& x) { return x.id == id; });
            if (f == c.fonts.end()) src.fail(i, "no font above has the id " + t[1]);
            f->scale = toInt(src, i, t[2], "the scale");
            if (f->scale < 1 || f->scale > 8) src.fail(i, "a font scale runs from 1 to 8");
        } else if (d == "level-tiles") {
            need(src, i, t, 3, "level-tiles TILESET BACKGROUND");
            c.levelTileset = toInt(src, i, t[1], "the tileset");
            c.levelBackground = toInt(src, i, t[2], "the background");
        } else if (d == "level") {
            need(src, i, t, 2, "level FILE");
            // Levels are left out entirely in the shorter reading, so its scene list holds just
            // those named by "scene" lines.
            if (!everything) continue;
            // The level check holds a level to the rules' reaches and run step.
            if (c.rules.file.empty()) src.fail(i, "\"rules\" must come before the levels");
            SceneDef s = readLevel(root, input(t[1]), c);
            // Levels and scenes share one list and one range of ids, since both are written out as
            // scene files named by id.
            for (const SceneDef& other : c.scenes)
                if (other.id == s.id) src.fail(i, "the scene id " + std::to_string(s.id) + " is used twice");
            c.scenes.push_back(std::move(s));
        } else if (d == "scene") {
            need(src, i, t, 2, "scene FILE");
            // The shorter reading needs no more than the id, so the directives a full scene relies
            // on may have been skipped.
            SceneDef s = everything ? readScene(root, input(t[1]), c) : readSceneId(root, input(t[1]));
            for (const SceneDef& other : c.scenes)
                if (other.id == s.id) src.fail(i, "the scene id " + std::to_string(s.id) + " is used twice");
            c.scenes.push_back(std::move(s));
        } else {
            src.fail(i, "unknown directive \"" + d + "\"");
        }
    }
    if (c.gameName.empty()) throw Fault(src.name + ": no \"game\" line");
    if (c.rules.file.empty()) throw Fault(src.name + ": no \"rules\" line");
    // The checks below would fail wrongly on a shorter reading: fonts are listed but glyphs were
    // not read, and the default scene may be a level that was skipped.
    if (!everything) return c;
    completeSceneTable(c, src);
    // Tested here and not at the "font" line, so that "glyphs" may stand below the fonts.
    if ((!c.fonts.empty() || c.hasDefaultFont) && c.glyphs.empty())
        throw Fault(src.name + ": fonts need \"glyphs\"");
    // Waits for the end because the "game" line, which names the default scene, may come before
    // all the scenes.
    if (std::none_of(c.scenes.begin(), c.scenes.end(),
                     [&](const SceneDef& s) { return s.id == c.defaultScene; }))
        throw Fault(src.name + ": the default scene " + std::to_string(c.defaultScene) +
                    " is not among the scenes");
    return c;
}

}  // namespace content
