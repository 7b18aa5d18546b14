/*
 * Builds SceneDefs from scene text files and from the asset scene table. readSceneId takes just
 * the id from a file, while readScene reads and checks the whole of it against the tilesets,
 * backgrounds, behaviours and actor types already in the Content. completeSceneTable then works on
 * the collected scenes: it holds them to the table, adds an empty scene for each table entry that
 * has none, and ties every scene to its event script. It must therefore run after the scenes and
 * behaviours are in the Content.
 */
#include "Scenes.h"

#include <algorithm>
#include <map>
#include <set>

#include "ActorTypes.h"
#include "Behaviors.h"
#include "io/MyAssets.h"

namespace content {

// Stops at the first id line and ignores every other directive, so it needs no Content and reports
// no other mistake in the file. The result holds nothing but the file name and the id.
SceneDef readSceneId(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    SceneDef s;
    s.file = file;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        const auto t = tokens(src.lines[i]);
        if (t[0] != "id") continue;
        need(src, i, t, 2, "id ID");
        s.id = toInt(src, i, t[1], "the scene id");
        return s;
    }
    throw Fault(src.name + ": the scene has no id");
}

// Reads in one pass, so a line can refer only to what stands above it: layers come before the
// actors and maps that name them, and size, tiles and legend before the map. The finished scene is
// checked once more at the end for the parts that no other line depends on.
SceneDef readScene(const fs::path& root, const std::string& file, const Content& content) {
    Source src = readSource(root, file);
    SceneDef s;
    s.file = file;
    std::map<char, std::string> legend;
    std::set<int> layerIDs;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        const std::string& d = t[0];
        if (d == "id") {
            need(src, i, t, 2, "id ID");
            s.id = toInt(src, i, t[1], "the scene id");
        } else if (d == "name") {
            need(src, i, t, 2, "name NAME");
            s.name = rest(t, 1);
        } else if (d == "size") {
            need(src, i, t, 3, "size WIDTH HEIGHT");
            s.width = toInt(src, i, t[1], "the width");
            s.height = toInt(src, i, t[2], "the height");
        } else if (d == "tiles") {
            need(src, i, t, 3, "tiles TILE_WIDTH TILE_HEIGHT");
            s.tileWidth = toInt(src, i, t[1], "the tile width");
            s.tileHeight = toInt(src, i, t[2], "the tile height");
        } else if (d == "gravity") {
            need(src, i, t, 3, "gravity X Y");
            s.gravityX = toNumber(src, i, t[1], "the gravity");
            s.gravityY = toNumber(src, i, t[2], "the gravity");
        } else if (d == "color") {
            need(src, i, t, 4, "color RED GREEN BLUE");
            s.hasColor = true;
            s.red = toInt(src, i, t[1], "red");
            s.green = toInt(src, i, t[2], "green");
            s.blue = toInt(src, i, t[3], "blue");
            for (int c : {s.red, s.green, s.blue})
                if (c < 0 || c > 255) src.fail(i, "colour channels run from 0 to 255");
        } else if (d == "background-layer" || d == "tile-layer") {
            need(src, i, t, 6, "background-layer|tile-layer ID RESOURCE SCROLL_X SCROLL_Y NAME");
            LayerDef l;
            l.tiles = d == "tile-layer";
            l.id = toInt(src, i, t[1], "the layer id");
            l.resource = toInt(src, i, t[2], "the resource id");
            l.scrollX = toNumber(src, i, t[3], "the scroll factor");
            l.scrollY = toNumber(src, i, t[4], "the scroll factor");
            l.name = rest(t, 5);
            // Background and tile layers share one set of ids, because an actor names its layer by
            // id alone.
            if (!layerIDs.insert(l.id).second) src.fail(i, "the layer id " + t[1] + " is used twice");
            const bool known = l.tiles
                                   ? std::any_of(content.tilesets.begin(), content.tilesets.end(),
                                                 [&](const TilesetDef& ts) { return ts.id == l.resource; })
                                   : std::any_of(content.backgrounds.begin(), content.backgrounds.end(),
                                                 [&](const BackgroundDef& b) { return b.id == l.resource; });
            if (!known)
                src.fail(i,
                         std::string("no ") + (l.tiles ? "tileset" : "background") + " has the id " + t[2]);
            s.layers.push_back(std::move(l));
        } else if (d == "use") {
            s.behaviors.push_back(readBehaviorUse(src, i, content, "scene"));
        } else if (d == "actor") {
            // The line is split into fields first, so that the values after the type, position and
            // layer do not count among the five words of the head. The remaining fields, from
            // index 1, become the actor's own values.
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (head.size() != 5) src.fail(i, "expected \"actor TYPE X Y LAYER [| FULL NAME = VALUE ...]\"");
            ActorPlacement p;
            p.type = toInt(src, i, head[1], "the actor type");
            p.x = toInt(src, i, head[2], "x");
            p.y = toInt(src, i, head[3], "y");
            p.layer = toInt(src, i, head[4], "the layer id");
            if (!layerIDs.count(p.layer)) src.fail(i, "no layer above has the id " + head[4]);
            p.values = instanceValues(src, i, content.actorType(p.type, src, i), f, 1);
            s.actors.push_back(std::move(p));
        } else if (d == "legend") {
            if (t.size() != 3 || t[1].size() != 1) src.fail(i, "expected \"legend CHAR TILE\"");
            if (t[1] == ".") src.fail(i, "\".\" is the empty cell");
            // The legend keeps tile names, not ids, and belongs to no layer: each map looks the
            // name up in its own layer's tileset. A later line for the same character replaces the
            // earlier one for the maps below it.
            legend[t[1][0]] = t[2];
        } else if (d == "map") {
            need(src, i, t, 2, "map LAYER_ID");
            const int id = toInt(src, i, t[1], "the layer id");
            auto layer =
                std::find_if(s.layers.begin(), s.layers.end(), [&](const LayerDef& l) { return l.id == id; });
            if (layer == s.layers.end() || !layer->tiles) src.fail(i, "no tile layer has the id " + t[1]);
            if (layer->hasMap) src.fail(i, "the layer " + t[1] + " has a second map");
            // Guards the divisions below against zero and makes sure that there is at least one
            // column and one row.
            if (s.tileWidth <= 0 || s.tileHeight <= 0 || s.width < s.tileWidth || s.height < s.tileHeight)
                src.fail(i, "\"size\" and \"tiles\" must come before a map and give at least one cell");
            // The search cannot come up empty, since the layer's line was refused unless its
            // tileset existed.
            const TilesetDef& ts =
                *std::find_if(content.tilesets.begin(), content.tilesets.end(),
                              [&](const TilesetDef& x) { return x.id == layer->resource; });
            // Whole cells only: a width of 100 with tiles 32 wide gives 3 columns, and the last 4
            // pixels have no cell.
            const int cols = s.width / s.tileWidth, rows = s.height / s.tileHeight;
            size_t li = i + 1;
            for (int r = 0; r < rows; ++r, ++li) {
                // When the text runs out inside the map, `li` is one past the last line, so the
                // report is held to the last line that exists.
                if (li >= src.lines.size() || src.lines[li] == "end")
                    src.fail(std::min(li, src.lines.size() - 1), "the map has " + std::to_string(r) +
                                                                     " rows where " + std::to_string(rows) +
                                                                     " are expected");
                // Rows are taken raw, without the skipping of blank lines and comments used
                // elsewhere, so each character, a space included, is one cell.
                const std::string& row = src.lines[li];
                if (static_cast<int>(row.size()) != cols)
                    src.fail(li, "a map row of " + std::to_string(row.size()) + " cells where " +
                                     std::to_string(cols) + " are expected");
                for (char c : row) {
                    if (c == '.') {
                        // Cells are stored row by row from the top, with -1 for empty; the
                        // tile-layer writer tells empty runs by a value below 0.
                        layer->cells.push_back(-1);
                        continue;
                    }
                    auto lg = legend.find(c);
                    if (lg == legend.end())
                        src.fail(li, std::string("the map character '") + c + "' has no legend");
                    auto tile = ts.byName.find(lg->second);
                    if (tile == ts.byName.end())
                        src.fail(li, "the tileset " + ts.name + " has no tile " + lg->second);
                    layer->cells.push_back(tile->second);
                }
            }
            if (li >= src.lines.size() || src.lines[li] != "end")
                src.fail(std::min(li, src.lines.size() - 1), "expected \"end\" after the map");
            layer->hasMap = true;
            // Leaves `i` on the "end" line; the loop's own step then moves past it, so no map row
            // is read as a directive.
            i = li;
        } else {
            src.fail(i, "unknown directive \"" + d + "\"");
        }
    }
    if (s.id < 0) throw Fault(src.name + ": the scene has no id");
    if (s.name.empty()) throw Fault(src.name + ": the scene has no name");
    if (s.width <= 0 || s.height <= 0 || s.tileWidth <= 0 || s.tileHeight <= 0)
        throw Fault(src.name + ": the scene needs a size and a tile size above 0");
    return s;
}

// Ids and names must match the table exactly, since the table is what decides which scenes exist.
void completeSceneTable(Content& c, const Source& src) {
    const auto& table = zentrel::MyAssets::sceneTable();
    for (const SceneDef& s : c.scenes) {
        auto named = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == s.id; });
        if (named == table.end())
            throw Fault(s.file + ": the scene table has no scene " + std::to_string(s.id));
        if (s.name != named->second)
            throw Fault(s.file + ": scene " + std::to_string(s.id) + " is named \"" + named->second + "\"");
    }
    // Without behaviours there are no script classes to look up, so neither plain scenes nor event
    // scripts are added; the check against the table has been made by then.
    if (c.behaviors.empty()) return;
    if (c.levelTileset < 0) throw Fault(src.name + ": \"level-tiles\" is needed for the plain scenes");
    for (const auto& [id, name] : table) {
        // The search covers scenes added in earlier rounds too, so an id never gets a second plain
        // scene.
        if (std::any_of(c.scenes.begin(), c.scenes.end(), [&](const SceneDef& s) { return s.id == id; }))
            continue;
        SceneDef s;
        s.id = id;
        s.name = name;
        s.file = "scene " + std::to_string(id);
        s.width = LEVEL_COLUMNS * GRID;
        s.height = LEVEL_ROWS * GRID;
        s.tileWidth = s.tileHeight = GRID;
        s.hasColor = true;
        s.red = 11;
        s.green = 10;
        s.blue = 16;
        // Layers are listed from the back, so "top" comes last and gets order 0 in the scene's
        // description, in front of "tile" with order 1.
        for (auto [layer, layerName] : {std::pair{TILE_LAYER, "tile"}, std::pair{TOP_LAYER, "top"}}) {
            LayerDef l;
            // Marked as having a map although all cells are empty, because the tile-layer writer
            // leaves out layers without one.
            l.tiles = l.hasMap = true;
            l.id = layer;
            l.resource = c.levelTileset;
            l.name = layerName;
            // One -1 for each cell: 27 columns by 15 rows make 405.
            l.cells.assign(static_cast<size_t>(LEVEL_COLUMNS * LEVEL_ROWS), -1);
            s.layers.push_back(std::move(l));
        }
        c.scenes.push_back(std::move(s));
    }
    // Comes after the plain scenes are added, so that they get their event script as well. Scene 7
    // needs a class named SceneEvents_7, and a scene without its class stops the build.
    for (SceneDef& s : c.scenes) {
        const BehaviorDef* events = c.behaviorByClass("SceneEvents_" + std::to_string(s.id));
        if (!events)
            throw Fault(src.name + ": the table of script classes has no SceneEvents_" +
                        std::to_string(s.id));
        s.events = events->id;
    }
}

}  // namespace content
