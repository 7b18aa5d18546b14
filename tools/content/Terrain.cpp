#include "Terrain.h"

#include <algorithm>

namespace content {

std::string terrainXml(const SceneDef& s, const Content& c) {
    const int cols = s.tileWidth > 0 ? s.width / s.tileWidth : 0;
    const int rows = s.tileHeight > 0 ? s.height / s.tileHeight : 0;
    std::vector<char> solid(static_cast<size_t>(cols * rows), 0);
    for (const LayerDef& l : s.layers) {
        if (!l.tiles || !l.hasMap) continue;
        auto ts = std::find_if(c.tilesets.begin(), c.tilesets.end(),
                               [&](const TilesetDef& t) { return t.id == l.resource; });
        if (ts == c.tilesets.end()) continue;
        for (size_t i = 0; i < l.cells.size() && i < solid.size(); ++i) {
            const int tile = l.cells[i];
            if (tile >= 0 && tile < static_cast<int>(ts->tiles.size()) &&
                ts->tiles[static_cast<size_t>(tile)].solid)
                solid[i] = 1;
        }
    }
    auto at = [&](int col, int row) -> char& { return solid[static_cast<size_t>(row * cols + col)]; };
    std::string o;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols;) {
            if (!at(col, row)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < cols && at(end, row)) ++end;
            // Rows below with exactly this run (solid from col to end, open on both sides) join it.
            auto sameRun = [&](int r) {
                for (int k = col; k < end; ++k)
                    if (!at(k, r)) return false;
                return (col == 0 || !at(col - 1, r)) && (end == cols || !at(end, r));
            };
            int bottom = row + 1;
            while (bottom < rows && sameRun(bottom)) ++bottom;
            for (int r = row; r < bottom; ++r)
                for (int k = col; k < end; ++k) at(k, r) = 0;
            const int w = (end - col) * s.tileWidth, h = (bottom - row) * s.tileHeight;
            o += "    <outline x=\"" + std::to_string(col * s.tileWidth) + "\" y=\"" +
                 std::to_string(row * s.tileHeight) + "\" pts=\"4,0,0," + std::to_string(w) + ",0," +
                 std::to_string(w) + "," + std::to_string(h) + ",0," + std::to_string(h) + "\"/>\n";
            col = end;
        }
    return o.empty() ? "  <terrain/>\n" : "  <terrain>\n" + o + "  </terrain>\n";
}

}  // namespace content
