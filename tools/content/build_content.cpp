// Builds the game's assets/ folder from the readable sources in tools/content/src: the data files,
// the scenes (description and tile-layer file), the pixel art, the fonts, and plain stand-in
// images for every preloaded file that has no art yet. The output depends on the sources alone, so
// two runs give the same bytes; a file whose bytes are unchanged is not rewritten.
//
//   build_content SOURCE_DIR ASSETS_DIR [--stamp FILE]
//
// A fault in a source is reported as "file:line: fault" on stderr and the exit status is 1;
// nothing is written then.

#include <stb/stb_image_write.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Behaviors.h"
#include "Content.h"
#include "io/MyAssets.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

constexpr int FONT_PAGE_WIDTH = 128;
constexpr int PLACEHOLDER_SIZE = 16;
constexpr int MAX_RUN = 32767;  // a run length is a signed 16-bit number

// Shortest text that reads back as the same number: the same on every machine.
std::string num(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// ---- sounds ---------------------------------------------------------------------------------

constexpr int SAMPLE_RATE = 22050;

std::vector<float> synthesize(const SoundDef& s) {
    int total = 0;
    for (const VoiceDef& v : s.voices) total = std::max(total, v.startMs + v.lengthMs);
    std::vector<float> out(static_cast<size_t>(total) * SAMPLE_RATE / 1000, 0.0f);
    uint32_t noise = 0x12345678u;  // a fixed generator: the same sound on every run
    for (const VoiceDef& v : s.voices) {
        const size_t first = static_cast<size_t>(v.startMs) * SAMPLE_RATE / 1000;
        const size_t count = static_cast<size_t>(v.lengthMs) * SAMPLE_RATE / 1000;
        const size_t attack = std::min<size_t>(count / 4, SAMPLE_RATE / 200);
        double phase = 0;
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            const double along = static_cast<double>(k) / static_cast<double>(count);
            phase += (v.from + (v.to - v.from) * along) / SAMPLE_RATE;
            phase -= std::floor(phase);
            double w = 0;
            if (v.wave == "sine")
                w = std::sin(2 * 3.14159265358979323846 * phase);
            else if (v.wave == "square")
                w = phase < 0.5 ? 0.6 : -0.6;
            else if (v.wave == "saw")
                w = 2 * phase - 1;
            else {
                noise = noise * 1664525u + 1013904223u;
                w = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
            }
            const double envelope = (k < attack ? static_cast<double>(k) / attack : 1.0) * (1.0 - along);
            out[first + k] += static_cast<float>(w * envelope * v.volume);
        }
    }
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
    return out;
}

// Ogg Vorbis, mono, at a low quality: the sounds are short and simple. A fixed stream serial
// number keeps the bytes the same from run to run.
std::string encodeOgg(const std::vector<float>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SAMPLE_RATE, 0.1f) != 0) {
        vorbis_info_clear(&info);
        throw Fault("the Ogg Vorbis encoder cannot be set up");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    auto put = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) put(page);
    const size_t chunk = 1024;
    for (size_t at = 0; at <= samples.size(); at += chunk) {
        const size_t n = std::min(chunk, samples.size() - std::min(at, samples.size()));
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) put(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) put(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// ---- outputs --------------------------------------------------------------------------------

using Outputs = std::map<std::string, std::string>;  // path below assets/ → bytes

const std::string XML_HEAD = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string atlasMembers(const Content& c) {
    std::string m;
    for (const auto& t : c.tilesets) m += std::to_string(t.id) + ",";
    for (const auto& b : c.backgrounds) m += std::to_string(b.id) + ",";
    for (const auto& f : c.fonts) m += std::to_string(f.id) + ",";
    for (const auto& sp : c.sprites) m += std::to_string(sp.id) + ",";
    return m;
}

std::string gameXml(const Content& c) {
    std::ostringstream o;
    o << XML_HEAD << "<game name=\"" << xmlEscape(c.gameName) << "\" width=\"" << c.width << "\" height=\""
      << c.height << "\" awidth=\"" << c.width << "\" aheight=\"" << c.height << "\" scale=\"" << c.scale
      << "\" defaultSceneID=\"" << c.defaultScene << "\">\n";
    // Shape 0 covers a whole cell (the game model scales these points by 3.1): every solid tile
    // uses it.
    o << "  <collisions>\n    <shape id=\"0\" pts=\"0,0#10,0#10,10#0,10\"/>\n  </collisions>\n";
    // One atlas that stays loaded in every scene.
    o << "  <atlases>\n    <atlas id=\"0\" name=\"Main\" members=\"" << atlasMembers(c)
      << "\" allScenes=\"true\"/>\n"
      << "  </atlases>\n";
    o << "  <autotileFormats/>\n";
    if (c.groups.empty())
        o << "  <groups/>\n";
    else {
        o << "  <groups>\n";
        for (const GroupDefSource& g : c.groups)
            o << "    <group id=\"" << g.id << "\" name=\"" << xmlEscape(g.name) << "\"/>\n";
        o << "  </groups>\n";
    }
    if (c.collidingGroups.empty())
        o << "  <cgroups/>\n";
    else {
        o << "  <cgroups>\n";
        for (auto [a, b] : c.collidingGroups) o << "    <cgroup g1=\"" << a << "\" g2=\"" << b << "\"/>\n";
        o << "  </cgroups>\n";
    }
    if (c.attributes.empty())
        o << "  <attributes/>\n";
    else {
        o << "  <attributes>\n";
        for (const GameAttributeDef& a : c.attributes) {
            o << "    <" << (a.type == "bool" ? "boolean" : a.type) << " name=\"" << xmlEscape(a.name)
              << "\"";
            if (a.type != "list") {
                o << " value=\"" << xmlEscape(a.values.front()) << "\"/>\n";
                continue;
            }
            if (a.values.empty()) {
                o << "/>\n";
                continue;
            }
            o << ">\n";
            for (size_t k = 0; k < a.values.size(); ++k)
                o << "      <text order=\"" << k << "\" value=\"" << xmlEscape(a.values[k]) << "\"/>\n";
            o << "    </list>\n";
        }
        o << "  </attributes>\n";
    }
    o << "</game>\n";
    return o.str();
}

// The page image and description of one font in one ink colour.
// The page image and description of one font in one ink colour, each glyph pixel drawn as a
// `scale` x `scale` block.
void buildFont(const Content& c, const std::string& face, char ink, const std::string& base, Outputs& out,
               int scale = 1) {
    struct Place {
        const Glyph* g;
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0;
    const int rows = GLYPH_ROWS * scale, pageWidth = FONT_PAGE_WIDTH * scale;
    const int lineStep = rows + scale;
    for (const Glyph& g : c.glyphs) {
        if (x + g.width * scale > pageWidth) {
            x = 0;
            y += lineStep;
        }
        places.push_back({&g, x, y});
        x += (g.width + 1) * scale;
    }
    Image page(pageWidth, y + rows);
    const uint32_t colour = c.palette.colour(ink);
    for (const Place& p : places)
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < p.g->width * scale; ++k)
                if (p.g->rows[static_cast<size_t>(r / scale)][static_cast<size_t>(k / scale)] == '#')
                    page.at(p.x + k, p.y + r) = colour;
    const std::string pageFile = fs::path(base).filename().string() + ".png";
    std::ostringstream o;
    o << "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"" << xmlEscape(face) << "\" size=\"" << rows
      << "\"/>\n"
      << "  <common lineHeight=\"" << rows + 2 * scale << "\" base=\"" << rows << "\" scaleW=\"" << page.width
      << "\" scaleH=\"" << page.height << "\" pages=\"1\"/>\n"
      << "  <pages><page id=\"0\" file=\"" << pageFile << "\"/></pages>\n"
      << "  <chars count=\"" << places.size() << "\">\n";
    for (const Place& p : places)
        o << "    <char id=\"" << p.g->code << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
          << p.g->width * scale << "\" height=\"" << rows << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\""
          << (p.g->width + 1) * scale << "\" page=\"0\"/>\n";
    o << "  </chars>\n</font>\n";
    out[base + ".fnt"] = o.str();
    out[base + ".png"] = encodePng(page);
}

Image tilesetImage(const TilesetDef& ts) {
    const int count = static_cast<int>(ts.tiles.size());
    const int down = (count + ts.across - 1) / ts.across;
    Image img(ts.across * ts.tileWidth, down * ts.tileHeight);
    for (int i = 0; i < count; ++i)
        img.blit(ts.tiles[static_cast<size_t>(i)].image, (i % ts.across) * ts.tileWidth,
                 (i / ts.across) * ts.tileHeight, ts.tileWidth);
    return img;
}

std::string durationList(const std::vector<int>& durations) {
    if (durations.empty()) return "0";
    std::string out;
    for (size_t i = 0; i < durations.size(); ++i) out += (i ? "," : "") + std::to_string(durations[i]);
    return out;
}

// The <snippets> element of an actor type, a scene or a placed actor.
std::string behaviorUses(const std::vector<BehaviorUse>& uses, const std::string& indent) {
    if (uses.empty()) return indent + "<snippets/>\n";
    std::string o = indent + "<snippets>\n";
    for (const BehaviorUse& u : uses) {
        o += indent + "  <snip id=\"" + std::to_string(u.behavior->id) + "\" enabled=\"true\"";
        if (u.values.empty()) {
            o += "/>\n";
            continue;
        }
        o += ">\n";
        for (const auto& [id, value] : u.values)
            o += indent + "    <attr id=\"" + std::to_string(id) + "\" val=\"" + xmlEscape(value) + "\"/>\n";
        o += indent + "  </snip>\n";
    }
    return o + indent + "</snippets>\n";
}

std::string behaviorsXml(const Content& c) {
    std::ostringstream o;
    o << XML_HEAD;
    if (c.behaviors.empty()) {
        o << "<behaviors/>\n";
        return o.str();
    }
    o << "<behaviors>\n";
    for (const BehaviorDef& b : c.behaviors) {
        if (b.outsideData) continue;
        o << "  <behavior id=\"" << b.id << "\" name=\"" << xmlEscape(b.name) << "\" class=\"scripts."
          << b.className << "\"" << (b.event ? " attachedevent=\"true\"" : "") << " type=\"" << b.kind
          << "\"";
        if (b.attributes.empty()) {
            o << "/>\n";
            continue;
        }
        o << ">\n";
        for (const AttributeDef& a : b.attributes)
            o << "    <" << a.type << " id=\"" << a.id << "\" name=\"" << a.field << "\" fullname=\""
              << xmlEscape(a.fullName) << "\" hidden=\"" << (a.hidden ? "true" : "false")
              << "\" defaultValue=\"" << xmlEscape(a.defaultValue) << "\"/>\n";
        o << "  </behavior>\n";
    }
    o << "</behaviors>\n";
    return o.str();
}

std::string resourcesXml(const Content& c) {
    std::ostringstream o;
    o << XML_HEAD << "<resources>\n";
    for (const TilesetDef& ts : c.tilesets) {
        const int down = (static_cast<int>(ts.tiles.size()) + ts.across - 1) / ts.across;
        o << "  <tileset id=\"" << ts.id << "\" name=\"" << xmlEscape(ts.name) << "\" atlasID=\"0\" across=\""
          << ts.across << "\" down=\"" << down << "\" tw=\"" << ts.tileWidth << "\" th=\"" << ts.tileHeight
          << "\">\n";
        for (size_t i = 0; i < ts.tiles.size(); ++i)
            o << "    <tile id=\"" << i << "\" collision=\"" << (ts.tiles[i].solid ? 0 : -1)
              << "\" data=\"\" frames=\"" << i << "\" durations=\"" << durationList(ts.tiles[i].durations)
              << "\"/>\n";
        o << "  </tileset>\n";
    }
    for (const BackgroundDef& b : c.backgrounds)
        o << "  <background id=\"" << b.id << "\" name=\"" << xmlEscape(b.name)
          << "\" atlasID=\"0\" dx=\"0\" dy=\"0\" xpf=\"" << num(b.parallaxX) << "\" ypf=\""
          << num(b.parallaxY) << "\" numframes=\"1\" durations=\"0\" repeats=\""
          << (b.repeats ? "true" : "false") << "\"/>\n";
    for (const FontDef& f : c.fonts)
        o << "  <font id=\"" << f.id << "\" name=\"" << xmlEscape(f.name) << "\" atlasID=\"0\"/>\n";
    for (const SpriteDef& sp : c.sprites) {
        const AnimationDef& first = sp.animations.front();
        o << "  <sprite id=\"" << sp.id << "\" name=\"" << xmlEscape(sp.name) << "\" atlasID=\"0\" width=\""
          << first.frameWidth << "\" height=\"" << first.frameHeight << "\" defaultAnimation=\"" << first.id
          << "\">\n";
        for (const AnimationDef& a : sp.animations) {
            o << "    <anim id=\"" << a.id << "\" name=\"" << xmlEscape(a.name) << "\" width=\""
              << a.strip.width << "\" height=\"" << a.strip.height << "\" originx=\"" << num(a.originX)
              << "\" originy=\"" << num(a.originY) << "\" numframes=\"" << a.durations.size()
              << "\" across=\"" << a.durations.size() << "\" down=\"1\" loop=\""
              << (a.loop ? "true" : "false") << "\" sync=\"false\" durations=\"" << durationList(a.durations)
              << "\"";
            const ShapeDef& sh = a.shape;
            const char* sensor = sh.sensor ? "true" : "false";
            // -1000: the shape takes the group of its actor.
            if (sh.kind == ShapeDef::Kind::Box)
                o << ">\n      <poly id=\"0\" gid=\"-1000\" sensor=\"" << sensor << "\" data=\"4," << sh.x
                  << "," << sh.y << "," << sh.x + sh.w << "," << sh.y << "," << sh.x + sh.w << ","
                  << sh.y + sh.h << "," << sh.x << "," << sh.y + sh.h
                  << "\" density=\"1\" fric=\"0\" rest=\"0\"/>\n    </anim>\n";
            else if (sh.kind == ShapeDef::Kind::Circle)
                o << ">\n      <circle id=\"0\" gid=\"-1000\" sensor=\"" << sensor << "\" data=\""
                  << sh.radius << "," << a.frameWidth / 2 - sh.radius << "," << a.frameHeight / 2 - sh.radius
                  << "\" density=\"1\" fric=\"0\" rest=\"0\"/>\n    </anim>\n";
            else
                o << "/>\n";
        }
        o << "  </sprite>\n";
    }
    for (const ActorTypeDef& a : c.actorTypes) {
        o << "  <actor id=\"" << a.id << "\" name=\"" << xmlEscape(a.name) << "\" atlasID=\"0\" fixedrot=\""
          << (a.fixedRotation ? "true" : "false") << "\" bodytype=\"" << a.body
          << "\" ldamp=\"0\" adamp=\"0\" fric=\"0\" rest=\"0\" mass=\"1\" inertia=\"1\" ignoreg=\""
          << (a.gravity ? "false" : "true") << "\" continuous=\"false\" sprite=\"" << a.id + 1 << "\" gid=\""
          << a.group << "\" physicsMode=\"0\" ascale=\"false\" pausable=\"" << (a.pausable ? "true" : "false")
          << "\" eventsnippetid=\"" << (a.events ? std::to_string(a.events->id) : "") << "\">\n"
          << behaviorUses(a.behaviors, "    ") << "  </actor>\n";
    }
    for (const SoundDef& snd : c.sounds)
        o << "  <" << (snd.music ? "music" : "sound") << " id=\"" << snd.id << "\" name=\""
          << xmlEscape(snd.name) << "\" atlasID=\"0\" stream=\"" << (snd.music ? "true" : "false")
          << "\" loop=\"" << (snd.loop ? "true" : "false") << "\" pan=\"0\" volume=\"" << num(snd.volume)
          << "\" type=\"ogg\"/>\n";
    o << "</resources>\n";
    return o.str();
}

std::string scenesXml(const Content& c) {
    std::vector<const SceneDef*> sorted;
    for (const SceneDef& s : c.scenes) sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::ostringstream o;
    o << XML_HEAD << "<scenes>\n";
    for (const SceneDef* s : sorted)
        o << "  <scene id=\"" << s->id << "\" name=\"" << xmlEscape(s->name) << "\"/>\n";
    o << "</scenes>\n";
    return o.str();
}

void putInt(std::string& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((u >> shift) & 0xFF);
}

void putShort(std::string& out, int v) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out += static_cast<char>(u >> 8);
    out += static_cast<char>(u & 0xFF);
}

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

// A placed actor with values of its own carries its type's whole list of behaviours and its event
// script, its own values over the type's: the engine takes that list in place of the type's, so a behaviour
// left out would be missing from the actor.
std::vector<BehaviorUse> wholeBehaviorList(const Content& c, const ActorPlacement& p) {
    auto type = std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                             [&](const ActorTypeDef& a) { return a.id == p.type; });
    std::vector<BehaviorUse> uses = type != c.actorTypes.end() ? type->behaviors : std::vector<BehaviorUse>{};
    if (type != c.actorTypes.end() && type->events) uses.push_back(BehaviorUse{type->events, {}});
    for (const BehaviorUse& own : p.values) {
        auto use = std::find_if(uses.begin(), uses.end(),
                                [&](const BehaviorUse& u) { return u.behavior == own.behavior; });
        if (use == uses.end()) use = uses.insert(uses.end(), BehaviorUse{own.behavior, {}});
        for (const auto& [id, value] : own.values) {
            auto v =
                std::find_if(use->values.begin(), use->values.end(), [&](auto& x) { return x.first == id; });
            if (v != use->values.end())
                v->second = value;
            else
                use->values.emplace_back(id, value);
        }
    }
    return uses;
}

// The ground's collision outlines: solid cells of the tile layers merged into rectangles, each a
// row's run of solid cells grown down while the rows below have the same run. Bodies stand on
// these; the tiles themselves only draw.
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
    o << behaviorUses(s.behaviors, "  ") << "  <joints/>\n  <regions/>\n  <terrainRegions/>\n"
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

// A stand-in of the right kind: a flat square with a darker rim.
Image placeholder(const Content& c) {
    Image img(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    const uint32_t fill = c.palette.colour(c.placeholderInk);
    const uint32_t rim = 0xFF000000u | ((fill & 0xFEFEFEu) >> 1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) ? rim : fill;
    return img;
}

Outputs build(const Content& c) {
    Outputs out;
    const std::string gfx = "graphics/1x/";
    out["data/game.xml"] = gameXml(c);
    out["data/resources.xml"] = resourcesXml(c);
    out["data/scenes.xml"] = scenesXml(c);
    out["data/behaviors.xml"] = behaviorsXml(c);
    for (const SoundDef& snd : c.sounds)
        out[std::string(snd.music ? "music" : "sfx") + "/sound-" + std::to_string(snd.id) + ".ogg"] =
            encodeOgg(synthesize(snd));
    for (const SpriteDef& sp : c.sprites)
        for (const AnimationDef& a : sp.animations)
            out[gfx + "sprite-" + std::to_string(sp.id) + "-" + std::to_string(a.id) + ".png"] =
                encodePng(a.strip);
    for (const SceneDef& s : c.scenes) {
        int depth = 0;
        std::string scn = sceneTileFile(s, depth);
        out["data/scene-" + std::to_string(s.id) + ".scn"] = std::move(scn);
        out["data/scene-" + std::to_string(s.id) + ".xml"] = sceneXml(s, depth, c);
    }
    for (const TilesetDef& ts : c.tilesets) {
        out[gfx + "tileset-" + std::to_string(ts.id) + ".png"] = encodePng(tilesetImage(ts));
        // An animated tile's frames also come as a strip of their own, frames side by side.
        for (size_t i = 0; i < ts.tiles.size(); ++i)
            if (!ts.tiles[i].durations.empty())
                out[gfx + "tileset-" + std::to_string(ts.id) + "-" + std::to_string(i) + ".png"] =
                    encodePng(ts.tiles[i].image);
    }
    for (const BackgroundDef& b : c.backgrounds)
        out[gfx + "background-" + std::to_string(b.id) + "-0.png"] = encodePng(b.image);
    for (const FontDef& f : c.fonts)
        buildFont(c, f.name, f.ink, gfx + "font-" + std::to_string(f.id), out, f.scale);
    if (c.hasDefaultFont) buildFont(c, "Default", c.defaultFontInk, "graphics/default-font", out);

    // Every file the project manifest preloads exists: what has no art yet gets a stand-in.
    const std::string stand = encodePng(placeholder(c));
    auto fill = [&](const std::string& path, const std::string& bytes) { out.try_emplace(path, bytes); };
    for (const zentrel::PreloadResource& r : zentrel::MyAssets::preloads()) {
        const std::string id = std::to_string(r.id);
        switch (r.kind) {
            case zentrel::PreloadKind::Sprite:
                for (int a : r.animations)
                    fill(gfx + "sprite-" + id + "-" + std::to_string(a) + ".png", stand);
                break;
            case zentrel::PreloadKind::Tileset:
                fill(gfx + "tileset-" + id + ".png", stand);
                break;
            case zentrel::PreloadKind::Font:
                if (!out.count(gfx + "font-" + id + ".fnt")) {
                    if (c.glyphs.empty())
                        throw Fault("content.txt: the preloaded font " + id + " needs \"glyphs\"");
                    buildFont(c, "Font " + id, c.placeholderInk, gfx + "font-" + id, out);
                }
                break;
        }
    }
    return out;
}

bool sameBytes(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have == bytes;
}

// Writes through a temporary file of this process and a rename, so a reader never sees half a
// file, also while two builds (plain and sanitizer) write the same assets at once.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // Hidden, so an asset listing made meanwhile never names it.
    const fs::path tmp =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw Fault(tmp.string() + ": cannot be written");
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) throw Fault(path.string() + ": cannot be written: " + ec.message());
}

}  // namespace

// ---- the game's script classes, from the same table as behaviors.xml -----------------------------

// A C++ string literal of the text.
std::string cppString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A field's C++ type and its initialiser, from the attribute's type and default.
std::pair<std::string, std::string> fieldDeclaration(const AttributeDef& a) {
    const auto numeric = [&](const char* fallback) {
        char* end = nullptr;
        const double v = std::strtod(a.defaultValue.c_str(), &end);
        if (a.defaultValue.empty() || *end || !std::isfinite(v)) return std::string(fallback);
        std::ostringstream o;
        o.precision(17);
        o << v;
        return o.str();
    };
    if (a.type == "number" || a.type == "float") return {"double", numeric("0")};
    if (a.type == "int" || a.type == "color")
        return {"int", std::to_string(std::atoi(a.defaultValue.c_str()))};
    if (a.type == "bool" || a.type == "boolean") return {"bool", a.defaultValue == "true" ? "true" : "false"};
    if (a.type == "text") return {"std::string", cppString(a.defaultValue)};
    if (a.type == "actor") return {"zentrel::Actor*", "nullptr"};
    // Control and animation names and every other reference: null until the data sets them.
    return {"platform::Value", ""};
}

// The shape of every script class: its attribute fields with their defaults, its table of
// display names and its members by name. The game's logic derives from these.
std::string scriptShapes(const std::vector<BehaviorDef>& table) {
    std::ostringstream o;
    o << "#pragma once\n// Made by build_content from tools/content/src/behaviors.txt; do not edit.\n\n"
         "#include <string>\n\n#include \"actors/Actor.h\"\n#include \"behavior/GameScript.h\"\n\nnamespace "
         "scripts::shape {\n";
    for (const BehaviorDef& b : table) {
        const bool actor = b.kind == "actor";
        const std::string base = actor ? "zentrel::ActorScript" : "zentrel::SceneScript";
        o << "\n// " << b.name << "\nclass " << b.className << " : public zentrel::GameScript<" << base
          << "> {\npublic:\n";
        o << "    "
          << (actor ? "explicit " + b.className + "(zentrel::Actor* actor) : GameScript(actor)"
                    : b.className + "()")
          << " {\n";
        // An actor behaviour also names its actor, first.
        std::vector<std::pair<std::string, std::string>> names;
        if (actor && !b.event && !b.outsideData) names.emplace_back("Actor", "actor");
        for (const AttributeDef& a : b.attributes) names.emplace_back(a.fullName, a.field);
        if (!names.empty()) {
            o << "        names({";
            for (size_t i = 0; i < names.size(); ++i)
                o << (i ? ",\n               " : "") << "{" << cppString(names[i].first) << ", "
                  << cppString(names[i].second) << "}";
            o << "});\n";
        }
        o << "    }\n";
        for (const AttributeDef& a : b.attributes) {
            const auto [type, init] = fieldDeclaration(a);
            o << "    " << type << " " << a.field << (init.empty() ? "" : " = " + init) << ";\n";
        }
        o << "\n    static const platform::MemberTable& members() {\n"
             "        static const platform::MemberTable table("
          << base << "::members(), {\n";
        for (const AttributeDef& a : b.attributes)
            o << "            platform::field<&" << b.className << "::" << a.field << ">("
              << cppString(a.field) << "),\n";
        o << "        });\n        return table;\n    }\n"
             "    const platform::MemberTable& memberTable() const override { return members(); }\n};\n";
    }
    o << "\n}  // namespace scripts::shape\n";
    return o.str();
}

// The registry's table: a class whose logic exists (its header somewhere in the scripts folder's
// tree) is made as that class, the others as their bare shape.
std::string scriptTable(const std::vector<BehaviorDef>& table, const fs::path& logicDir) {
    std::map<std::string, std::string> headers;  // file name -> path under the scripts folder
    for (const auto& entry : fs::recursive_directory_iterator(logicDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string relative = entry.path().lexically_relative(logicDir).generic_string();
        const auto [at, fresh] = headers.emplace(entry.path().filename().string(), relative);
        if (!fresh)
            throw std::runtime_error(logicDir.string() + ": two headers named " + at->first + ": " +
                                     at->second + " and " + relative);
    }
    std::ostringstream includes, lines;
    for (const BehaviorDef& b : table) {
        const auto header = headers.find(b.className + ".h");
        const bool logic = header != headers.end();
        if (logic) includes << "#include \"scripts/" << header->second << "\"\n";
        lines << "        {\"scripts." << b.className
              << "\", &zentrel::makeScript<scripts::" << (logic ? "" : "shape::") << b.className << ">},\n";
    }
    return "// Made by build_content from tools/content/src/behaviors.txt; do not edit.\n\n"
           "#include \"behavior/ScriptRegistry.h\"\n#include \"scripts/ScriptShapes.h\"\n" +
           includes.str() +
           "\nnamespace zentrel {\n\nconst std::vector<ScriptClass>& ScriptRegistry::gameClasses() {\n"
           "    static const std::vector<ScriptClass> table = {\n" +
           lines.str() + "    };\n    return table;\n}\n\n}  // namespace zentrel\n";
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[2]) == "--scripts") {
        try {
            const auto table = readBehaviorTable(argv[1], "behaviors.txt");
            const fs::path out = argv[3];
            const std::pair<std::string, std::string> files[] = {
                {"ScriptShapes.h", scriptShapes(table)}, {"ScriptTable.cpp", scriptTable(table, argv[4])}};
            for (const auto& [name, bytes] : files)
                if (!sameBytes(out / name, bytes)) writeFile(out / name, bytes);
        } catch (const std::exception& e) {
            std::cerr << "build_content: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stamp")) {
        std::cerr << "usage: build_content SOURCE_DIR ASSETS_DIR [--stamp FILE]\n"
                     "       build_content SOURCE_DIR --scripts OUT_DIR LOGIC_DIR\n";
        return 2;
    }
    try {
        const fs::path source = argv[1], assets = argv[2];
        Outputs out = build(readContent(source));
        for (const auto& [relative, bytes] : out) {
            const fs::path path = assets / relative;
            if (!sameBytes(path, bytes)) writeFile(path, bytes);
        }
        if (argc == 5) writeFile(argv[4], std::to_string(out.size()) + " files\n");
    } catch (const Fault& f) {
        std::cerr << "build_content: " << f.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "build_content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
