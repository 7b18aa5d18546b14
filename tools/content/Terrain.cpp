#include "Terrain.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace content {

namespace {

// How far the air walls reach past the scene's edges: far more than the Vorrim moves in a step.
constexpr int BEYOND_EDGE = 64;

struct Grid {
    int cols = 0, rows = 0;
    std::vector<char> solid;  // row by row
};

// The solid cells of a scene's tile layers.
Grid solidCells(const SceneDef& s, const Content& c) {
    Grid g;
    g.cols = s.tileWidth > 0 ? s.width / s.tileWidth : 0;
    g.rows = s.tileHeight > 0 ? s.height / s.tileHeight : 0;
    g.solid.assign(static_cast<size_t>(g.cols * g.rows), 0);
    for (const LayerDef& l : s.layers) {
        if (!l.tiles || !l.hasMap) continue;
        auto ts = std::find_if(c.tilesets.begin(), c.tilesets.end(),
                               [&](const TilesetDef& t) { return t.id == l.resource; });
        if (ts == c.tilesets.end()) continue;
        for (size_t i = 0; i < l.cells.size() && i < g.solid.size(); ++i) {
            const int tile = l.cells[i];
            if (tile >= 0 && tile < static_cast<int>(ts->tiles.size()) &&
                ts->tiles[static_cast<size_t>(tile)].solid)
                g.solid[i] = 1;
        }
    }
    return g;
}

// The cells whose solidity is `solid`, merged into rectangles: a row's run of such cells grown
// down while the rows below have exactly the same run. Each is handed over in pixels.
void mergedRuns(const SceneDef& s, const Grid& grid, bool solid,
                const std::function<void(int x, int y, int w, int h)>& rect) {
    std::vector<char> left(grid.solid.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = (grid.solid[i] != 0) == solid;
    auto at = [&](int col, int row) -> char& { return left[static_cast<size_t>(row * grid.cols + col)]; };
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols;) {
            if (!at(col, row)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < grid.cols && at(end, row)) ++end;
            auto sameRun = [&](int r) {
                for (int k = col; k < end; ++k)
                    if (!at(k, r)) return false;
                return (col == 0 || !at(col - 1, r)) && (end == grid.cols || !at(end, r));
            };
            int bottom = row + 1;
            while (bottom < grid.rows && sameRun(bottom)) ++bottom;
            for (int r = row; r < bottom; ++r)
                for (int k = col; k < end; ++k) at(k, r) = 0;
            rect(col * s.tileWidth, row * s.tileHeight, (end - col) * s.tileWidth,
                 (bottom - row) * s.tileHeight);
            col = end;
        }
}

}  // namespace

std::string terrainXml(const SceneDef& s, const Content& c) {
    std::string o;
    mergedRuns(s, solidCells(s, c), true, [&](int x, int y, int w, int h) {
        o += "    <outline x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" pts=\"4,0,0," +
             std::to_string(w) + ",0," + std::to_string(w) + "," + std::to_string(h) + ",0," +
             std::to_string(h) + "\"/>\n";
    });
    return o.empty() ? "  <terrain/>\n" : "  <terrain>\n" + o + "  </terrain>\n";
}

std::string airXml(const SceneDef& s, const Content& c) {
    const GroupDefSource* air = c.groupNamed(AIR_GROUP);
    // The level's reader made sure a grounded level has the group.
    if (!s.grounded || !air) return "  <terrainRegions/>\n";
    std::string o;
    int id = 0;
    auto wall = [&](int x, int y, int w, int h) {
        o += "    <region type=\"box\" id=\"" + std::to_string(id++) + "\" name=\"air\" x=\"" +
             std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" + std::to_string(w) + "\" h=\"" +
             std::to_string(h) + "\" group=\"" + std::to_string(air->id) + "\" r=\"0\" g=\"0\" b=\"0\"/>\n";
    };
    mergedRuns(s, solidCells(s, c), false, wall);
    // Ground at an edge of the scene ends there too, a little inside it, so that the Vorrim stays
    // whole on the screen. Reaching into the screen also keeps these walls on: bodies wholly
    // outside it are switched off.
    const int b = BEYOND_EDGE;
    const EdgeInset in = edgeInset(c, air->id);
    wall(-b, -b, s.width + 2 * b, b + in.top);
    wall(-b, s.height - in.bottom, s.width + 2 * b, b + in.bottom);
    wall(-b, 0, b + in.left, s.height);
    wall(s.width - in.right, 0, b + in.right, s.height);
    return "  <terrainRegions>\n" + o + "  </terrainRegions>\n";
}

}  // namespace content
