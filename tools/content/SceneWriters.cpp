#include "SceneWriters.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "DataWriters.h"
#include "Terrain.h"
#include "Xml.h"

namespace content {

namespace {

constexpr int MAX_RUN = 32767;  // a run length is a signed 16-bit number

void putInt(std::string& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((u >> shift) & 0xFF);
}

void putShort(std::string& out, int v) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out += static_cast<char>(u >> 8);
    out += static_cast<char>(u & 0xFF);
}

// A placed actor with values of its own carries its type's whole list of behaviours and its event
// script, its own values over the type's: the engine takes that list in place of the type's, so a behaviour
// left out would be missing from the actor.
std::vector<BehaviorUse> wholeBehaviorList(const Content& c, const ActorPlacement& p) {
    auto type = std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                             [&](const ActorTypeDef& a) { return a.id == p.type; });
    std::vector<BehaviorUse> uses = type != c.actorTypes.end() ? type->behaviors : std::vector<BehaviorUse>{};
    if (type != c.actorTypes.end() && type->events) uses.push_back(BehaviorUse{type->events, {}});
    for (const BehaviorUse& own : p.values) overlay(uses, own);
    return uses;
}

// The ground's collision outlines: solid cells of the tile layers merged into rectangles, each a
}  // namespace

// The tile-layer file: a length table, then per layer its id, z-order and runs of equal cells.
std::string sceneTileFile(const SceneDef& s, int& depth) {
    std::vector<std::string> blocks;
    int z = 0;
    for (const LayerDef& l : s.layers) {
        if (!l.tiles || !l.hasMap) continue;
        std::string block;
        putInt(block, l.id);
        putInt(block, z++);
        for (size_t i = 0; i < l.cells.size();) {
            size_t j = i;
            while (j < l.cells.size() && l.cells[j] == l.cells[i] && j - i < MAX_RUN) ++j;
            const bool empty = l.cells[i] < 0;
            putShort(block, 0);                        // autotile flag
            putShort(block, empty ? -1 : l.resource);  // tileset
            putShort(block, empty ? -1 : l.cells[i]);  // tile
            putShort(block, static_cast<int>(j - i));
            i = j;
        }
        blocks.push_back(std::move(block));
    }
    depth = static_cast<int>(blocks.size());
    std::string out;
    for (const std::string& b : blocks) putInt(out, static_cast<int32_t>(b.size()));
    for (const std::string& b : blocks) out += b;
    return out;
}

std::string sceneXml(const SceneDef& s, int depth, const Content& c) {
    std::ostringstream o;
    o << XML_HEAD << "<scene depth=\"" << depth << "\" width=\"" << s.width << "\" height=\"" << s.height
      << "\" tilew=\"" << s.tileWidth << "\" tileh=\"" << s.tileHeight << "\" gravx=\"" << num(s.gravityX)
      << "\" gravy=\"" << num(s.gravityY) << "\"";
    if (s.events >= 0) o << " eventsnippetid=\"" << s.events << "\"";
    o << ">\n";
    if (s.actors.empty())
        o << "  <actors/>\n";
    else {
        o << "  <actors>\n";
        int aid = 0;
        for (const ActorPlacement& p : s.actors) {
            o << "    <actor aid=\"" << aid++ << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" z=\"" << p.layer
              << "\" a=\"0\" group=\"0\" id=\"" << p.type << "\" c=\""
              << (p.values.empty() ? "false" : "true") << "\"";
            if (p.values.empty())
                o << "/>\n";
            else
                o << ">\n" << behaviorUses(wholeBehaviorList(c, p), "      ") << "    </actor>\n";
        }
        o << "  </actors>\n";
    }
    o << behaviorUses(s.behaviors, "  ") << "  <joints/>\n  <regions/>\n" << airXml(s, c)
      << terrainXml(s, c) << "  <layers>\n";
    if (s.hasColor)
        o << "    <color-bg red=\"" << s.red << "\" green=\"" << s.green << "\" blue=\"" << s.blue
          << "\"/>\n";
    // Listed from the back; the data counts order from the front.
    const int count = static_cast<int>(s.layers.size());
    for (int i = 0; i < count; ++i) {
        const LayerDef& l = s.layers[static_cast<size_t>(i)];
        o << "    <" << (l.tiles ? "layer" : "background") << " id=\"" << l.id << "\" name=\""
          << xmlEscape(l.name) << "\" order=\"" << count - 1 - i << "\" scrollFactorX=\"" << num(l.scrollX)
          << "\" scrollFactorY=\"" << num(l.scrollY) << "\" opacity=\"100\" blendMode=\"normal\"";
        if (!l.tiles) o << " rid=\"" << l.resource << "\" customScrollFactor=\"false\"";
        o << "/>\n";
    }
    o << "  </layers>\n  <atlases retainAtlases=\"true\" members=\"\"/>\n</scene>\n";
    return o.str();
}

}  // namespace content
