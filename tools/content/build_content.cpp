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

#include "io/MyAssets.h"

namespace fs = std::filesystem;

namespace {

constexpr int GLYPH_ROWS = 7;
constexpr int FONT_PAGE_WIDTH = 128;
constexpr int MAX_GLYPH_WIDTH = 16;  // several to a line of the font page
constexpr int PLACEHOLDER_SIZE = 16;
constexpr int MAX_RUN = 32767;  // a run length is a signed 16-bit number

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A source file as lines, for reading and for naming the place of a fault.
struct Source {
    fs::path path;
    std::string name;  // the path as messages show it
    std::vector<std::string> lines;

    [[noreturn]] void fail(size_t index, const std::string& text) const {
        throw Fault(name + ":" + std::to_string(index + 1) + ": " + text);
    }
};

Source readSource(const fs::path& root, const std::string& relative) {
    Source s;
    s.path = root / relative;
    s.name = (root / relative).lexically_normal().string();
    std::ifstream in(s.path, std::ios::binary);
    if (!in) throw Fault(s.name + ": cannot be read");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.lines.push_back(line);
    }
    return s;
}

bool isBlankOrComment(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    return i == std::string::npos || line[i] == '#';
}

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The tokens from `from` on, joined by single blanks: a trailing name.
std::string rest(const std::vector<std::string>& t, size_t from) {
    std::string out;
    for (size_t i = from; i < t.size(); ++i) out += (i > from ? " " : "") + t[i];
    return out;
}

int toInt(const Source& src, size_t line, const std::string& text, const char* what) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        src.fail(line, std::string(what) + " \"" + text + "\" is not a whole number");
    return v;
}

double toNumber(const Source& src, size_t line, const std::string& text, const char* what) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        src.fail(line, std::string(what) + " \"" + text + "\" is not a number");
    return v;
}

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

// ---- images ---------------------------------------------------------------------------------

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Copies the left `columns` pixels of each row of `from` (all when negative).
    void blit(const Image& from, int dx, int dy, int columns = -1) {
        const int w = columns < 0 ? from.width : std::min(columns, from.width);
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < w; ++x)
                if (dx + x < width && dy + y < height) at(dx + x, dy + y) = from.at(x, y);
    }
};

std::string encodePng(const Image& img) {
    std::vector<uint8_t> rgba(img.pixels.size() * 4);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        const uint32_t p = img.pixels[i];
        rgba[i * 4] = (p >> 16) & 0xFF;
        rgba[i * 4 + 1] = (p >> 8) & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = p >> 24;
    }
    std::string png;
    auto sink = [](void* ctx, void* bytes, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &png, img.width, img.height, 4, rgba.data(), img.width * 4))
        throw Fault("PNG encoding failed for a " + std::to_string(img.width) + " x " +
                    std::to_string(img.height) + " image");
    return png;
}

class Palette {
public:
    void load(const Source& src) {
        for (size_t i = 0; i < src.lines.size(); ++i) {
            if (isBlankOrComment(src.lines[i])) continue;
            auto t = tokens(src.lines[i]);
            if (t.size() < 2 || t[0].size() != 1 || t[1].size() != 6)
                src.fail(i, "expected \"CHAR RRGGBB name\"");
            if (t[0] == ".") src.fail(i, "\".\" is always transparent");
            uint32_t rgb = 0;
            auto [end, ec] = std::from_chars(t[1].data(), t[1].data() + 6, rgb, 16);
            if (ec != std::errc() || end != t[1].data() + 6) src.fail(i, "\"" + t[1] + "\" is not a colour");
            if (colours.count(t[0][0])) src.fail(i, "the character " + t[0] + " is defined twice");
            colours[t[0][0]] = 0xFF000000u | rgb;
        }
    }
    bool has(char c) const { return c == '.' || colours.count(c); }
    uint32_t colour(char c) const {
        if (c == '.') return 0;
        auto it = colours.find(c);
        return it == colours.end() ? 0 : it->second;
    }

private:
    std::map<char, uint32_t> colours;
};

// Reads `rows` grid lines of `width` characters starting at line `first`.
Image readGrid(const Source& src, size_t first, int width, int rows, const Palette& palette) {
    Image img(width, rows);
    for (int r = 0; r < rows; ++r) {
        const size_t li = first + static_cast<size_t>(r);
        if (li >= src.lines.size())
            src.fail(src.lines.size() - 1,
                     "the picture ends after " + std::to_string(r) + " of " + std::to_string(rows) + " rows");
        const std::string& row = src.lines[li];
        if (static_cast<int>(row.size()) != width)
            src.fail(li, "a row of " + std::to_string(row.size()) + " pixels where " + std::to_string(width) +
                             " are expected");
        for (int x = 0; x < width; ++x) {
            if (!palette.has(row[static_cast<size_t>(x)]))
                src.fail(li, std::string("the character '") + row[static_cast<size_t>(x)] +
                                 "' is not in the palette");
            img.at(x, r) = palette.colour(row[static_cast<size_t>(x)]);
        }
    }
    return img;
}

// ---- sounds ---------------------------------------------------------------------------------

constexpr int SAMPLE_RATE = 22050;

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

std::vector<SoundDef> readSounds(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<SoundDef> sounds;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "sound") {
            if (t.size() < 6 || (t[2] != "sfx" && t[2] != "music") || (t[3] != "loop" && t[3] != "once"))
                src.fail(i, "expected \"sound ID sfx|music loop|once VOLUME NAME\"");
            SoundDef s;
            s.id = toInt(src, i, t[1], "the sound id");
            s.music = t[2] == "music";
            s.loop = t[3] == "loop";
            s.volume = toNumber(src, i, t[4], "the volume");
            s.name = rest(t, 5);
            for (const SoundDef& o : sounds)
                if (o.id == s.id) src.fail(i, "the sound id " + t[1] + " is used twice");
            sounds.push_back(std::move(s));
        } else if (t[0] == "voice") {
            if (sounds.empty()) src.fail(i, "a voice belongs to the sound above it");
            if (t.size() != 7 || (t[1] != "sine" && t[1] != "square" && t[1] != "saw" && t[1] != "noise"))
                src.fail(i,
                         "expected \"voice sine|square|saw|noise FROM_HZ TO_HZ START_MS LENGTH_MS VOLUME\"");
            VoiceDef v;
            v.wave = t[1];
            v.from = toNumber(src, i, t[2], "the frequency");
            v.to = toNumber(src, i, t[3], "the frequency");
            v.startMs = toInt(src, i, t[4], "the start");
            v.lengthMs = toInt(src, i, t[5], "the length");
            v.volume = toNumber(src, i, t[6], "the volume");
            if (v.startMs < 0 || v.lengthMs <= 0 || v.startMs + v.lengthMs > 10000)
                src.fail(i, "a voice lies within the first 10 seconds");
            if (v.volume < 0 || v.volume > 1) src.fail(i, "a volume runs from 0 to 1");
            sounds.back().voices.push_back(v);
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    for (const SoundDef& s : sounds)
        if (s.voices.empty()) throw Fault(src.name + ": the sound " + s.name + " has no voice");
    return sounds;
}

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

// ---- sources --------------------------------------------------------------------------------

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
    std::vector<std::string> rows;
};

struct FontDef {
    int id = 0;
    int scale = 1;  // pixels per glyph pixel
    char ink = 'x';
    std::string name;
};

struct LayerDef {
    bool tiles = false;
    int id = 0, resource = 0;
    double scrollX = 1, scrollY = 1;
    std::string name;
    std::vector<int> cells;  // tile ids, -1 empty, row by row (tile layers)
    bool hasMap = false;
};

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

struct SpriteDef {
    int id = 0;
    std::string name;
    std::vector<AnimationDef> animations;
};

// A behaviour attached to an actor type or a scene, with the values that differ from its defaults.
struct BehaviorUse {
    const BehaviorDef* behavior = nullptr;
    std::vector<std::pair<int, std::string>> values;  // attribute id, value text
};

struct ActorTypeDef {
    int id = 0;
    std::string name;
    int group = 0;
    int body = 2;  // 0 static, 1 kinematic, 2 dynamic
    bool fixedRotation = true, gravity = true, pausable = true;
    const BehaviorDef* events = nullptr;
    std::vector<BehaviorUse> behaviors;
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
};

struct GameAttributeDef {
    std::string type, name;
    std::vector<std::string> values;  // one, or a list's items
};

struct GroupDefSource {
    int id = 0;
    std::string name;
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

    const BehaviorDef* behaviorByClass(const std::string& name) const {
        for (const BehaviorDef& b : behaviors)
            if (b.className == name && !b.outsideData) return &b;
        return nullptr;
    }
};

void need(const Source& src, size_t line, const std::vector<std::string>& t, size_t count, const char* form) {
    if (t.size() < count) src.fail(line, std::string("expected \"") + form + "\"");
}

TilesetDef readTileset(const fs::path& root, const std::string& file, TilesetDef def,
                       const Palette& palette) {
    Source src = readSource(root, file);
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] != "tile" || t.size() < 3 || t.size() > 4 || (t[2] != "solid" && t[2] != "open"))
            src.fail(i, "expected \"tile NAME solid|open [DURATIONS]\"");
        if (def.byName.count(t[1])) src.fail(i, "the tile " + t[1] + " is defined twice");
        std::vector<int> durations;
        if (t.size() == 4) {
            std::istringstream list(t[3]);
            for (std::string d; std::getline(list, d, ',');) {
                const int ms = toInt(src, i, d, "a frame time");
                // The reader floors frame times to tens; anything else would not play as written.
                if (ms < 10 || ms % 10 != 0) src.fail(i, "frame times are tens of milliseconds, at least 10");
                durations.push_back(ms);
            }
            if (durations.size() < 2) src.fail(i, "an animated tile has at least two frames");
        }
        const int frames = std::max<int>(1, static_cast<int>(durations.size()));
        TileArt art{t[1], t[2] == "solid",
                    readGrid(src, i + 1, def.tileWidth * frames, def.tileHeight, palette),
                    std::move(durations)};
        def.byName[art.name] = static_cast<int>(def.tiles.size());
        def.tiles.push_back(std::move(art));
        i += static_cast<size_t>(def.tileHeight);
    }
    if (def.tiles.empty()) throw Fault(src.name + ": the tileset has no tiles");
    if (def.tiles.size() > INT16_MAX) throw Fault(src.name + ": more than 32767 tiles");
    return def;
}

Image readPicture(const fs::path& root, const std::string& file, const Palette& palette) {
    Source src = readSource(root, file);
    size_t first = 0;
    while (first < src.lines.size() && isBlankOrComment(src.lines[first])) ++first;
    size_t last = first;
    while (last < src.lines.size() && !src.lines[last].empty()) ++last;
    if (first == last) throw Fault(src.name + ": no picture");
    return readGrid(src, first, static_cast<int>(src.lines[first].size()), static_cast<int>(last - first),
                    palette);
}

std::vector<Glyph> readGlyphs(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<Glyph> glyphs;
    std::set<int> seen;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] != "glyph" || t.size() != 2 + GLYPH_ROWS)
            src.fail(i, "expected \"glyph CHAR\" and " + std::to_string(GLYPH_ROWS) + " rows");
        Glyph g;
        if (t[1] == "space")
            g.code = ' ';
        else if (t[1].size() == 1 && static_cast<unsigned char>(t[1][0]) > 32 &&
                 static_cast<unsigned char>(t[1][0]) < 127)
            g.code = static_cast<unsigned char>(t[1][0]);
        else
            src.fail(i, "\"" + t[1] + "\" is not one printable character or \"space\"");
        if (!seen.insert(g.code).second) src.fail(i, "the glyph " + t[1] + " is defined twice");
        g.rows.assign(t.begin() + 2, t.end());
        g.width = static_cast<int>(g.rows[0].size());
        if (g.width > MAX_GLYPH_WIDTH)
            src.fail(i, "glyph " + t[1] + " is wider than " + std::to_string(MAX_GLYPH_WIDTH) + " pixels");
        for (const std::string& row : g.rows) {
            if (static_cast<int>(row.size()) != g.width)
                src.fail(i, "the rows of glyph " + t[1] + " differ in width");
            if (row.find_first_not_of(".#") != std::string::npos)
                src.fail(i, "glyph rows hold only \".\" and \"#\"");
        }
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) throw Fault(src.name + ": no glyphs");
    return glyphs;
}

BehaviorUse readBehaviorUse(const Source& src, size_t line, const Content& c, const std::string& kind);
std::vector<BehaviorUse> instanceValues(const Source& src, size_t line, const ActorTypeDef& type,
                                        const std::vector<std::string>& f, size_t from);
std::vector<std::string> fields(const std::string& line);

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
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (head.size() != 5) src.fail(i, "expected \"actor TYPE X Y LAYER [| FULL NAME = VALUE ...]\"");
            ActorPlacement p;
            p.type = toInt(src, i, head[1], "the actor type");
            p.x = toInt(src, i, head[2], "x");
            p.y = toInt(src, i, head[3], "y");
            p.layer = toInt(src, i, head[4], "the layer id");
            if (!layerIDs.count(p.layer)) src.fail(i, "no layer above has the id " + head[4]);
            auto type = std::find_if(content.actorTypes.begin(), content.actorTypes.end(),
                                     [&](const ActorTypeDef& a) { return a.id == p.type; });
            if (type == content.actorTypes.end()) src.fail(i, "no actor type has the id " + head[1]);
            p.values = instanceValues(src, i, *type, f, 1);
            s.actors.push_back(std::move(p));
        } else if (d == "legend") {
            if (t.size() != 3 || t[1].size() != 1) src.fail(i, "expected \"legend CHAR TILE\"");
            if (t[1] == ".") src.fail(i, "\".\" is the empty cell");
            legend[t[1][0]] = t[2];
        } else if (d == "map") {
            need(src, i, t, 2, "map LAYER_ID");
            const int id = toInt(src, i, t[1], "the layer id");
            auto layer =
                std::find_if(s.layers.begin(), s.layers.end(), [&](const LayerDef& l) { return l.id == id; });
            if (layer == s.layers.end() || !layer->tiles) src.fail(i, "no tile layer has the id " + t[1]);
            if (layer->hasMap) src.fail(i, "the layer " + t[1] + " has a second map");
            if (s.tileWidth <= 0 || s.tileHeight <= 0 || s.width < s.tileWidth || s.height < s.tileHeight)
                src.fail(i, "\"size\" and \"tiles\" must come before a map and give at least one cell");
            const TilesetDef& ts =
                *std::find_if(content.tilesets.begin(), content.tilesets.end(),
                              [&](const TilesetDef& x) { return x.id == layer->resource; });
            const int cols = s.width / s.tileWidth, rows = s.height / s.tileHeight;
            size_t li = i + 1;
            for (int r = 0; r < rows; ++r, ++li) {
                if (li >= src.lines.size() || src.lines[li] == "end")
                    src.fail(std::min(li, src.lines.size() - 1), "the map has " + std::to_string(r) +
                                                                     " rows where " + std::to_string(rows) +
                                                                     " are expected");
                const std::string& row = src.lines[li];
                if (static_cast<int>(row.size()) != cols)
                    src.fail(li, "a map row of " + std::to_string(row.size()) + " cells where " +
                                     std::to_string(cols) + " are expected");
                for (char c : row) {
                    if (c == '.') {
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

// The fields of a line split at "|", each without its surrounding blanks.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t bar = line.find('|', from);
        std::string f = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        const size_t a = f.find_first_not_of(" \t"), b = f.find_last_not_of(" \t");
        out.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

// "FULL NAME = VALUE", both without their surrounding blanks.
std::pair<std::string, std::string> nameAndValue(const Source& src, size_t line, const std::string& field) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) src.fail(line, "expected \"FULL NAME = VALUE\"");
    return {fields(field.substr(0, eq))[0], fields(field.substr(eq + 1))[0]};
}

// The field name the script code sees: "_" and the display name's letters, digits and "_".
std::string fieldName(const std::string& fullName) {
    if (fullName == "_Speed") return "_Speed";
    std::string out = "_";
    for (char c : fullName)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') out += c;
    return out;
}

const std::set<std::string> ATTRIBUTE_TYPES = {
    "number", "int",       "float",      "bool",           "boolean", "text",      "color",
    "sound",  "actortype", "font",       "scene",          "control", "animation", "actor",
    "list",   "map",       "actorgroup", "game-attribute", "effect"};

std::vector<BehaviorDef> readBehaviorTable(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<BehaviorDef> table;
    std::set<int> ids;
    std::set<std::string> classes;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "behavior" || t[0] == "events") {
            if (t.size() < 5 || (t[2] != "actor" && t[2] != "scene"))
                src.fail(i, "expected \"" + t[0] + " ID actor|scene CLASS NAME\"");
            BehaviorDef b;
            b.id = toInt(src, i, t[1], "the behaviour id");
            b.event = t[0] == "events";
            b.kind = t[2];
            b.className = t[3];
            b.name = rest(t, 4);
            if (!ids.insert(b.id).second) src.fail(i, "the behaviour id " + t[1] + " is used twice");
            if (!classes.insert(b.className).second)
                src.fail(i, "the class " + b.className + " is listed twice");
            table.push_back(std::move(b));
        } else if (t[0] == "class") {
            if (t.size() != 3 || (t[1] != "actor" && t[1] != "scene"))
                src.fail(i, "expected \"class actor|scene CLASS\"");
            BehaviorDef b;
            b.id = -1;
            b.outsideData = true;
            b.kind = t[1];
            b.className = b.name = t[2];
            if (!classes.insert(b.className).second)
                src.fail(i, "the class " + b.className + " is listed twice");
            table.push_back(std::move(b));
        } else if (t[0] == "attr") {
            if (table.empty()) src.fail(i, "an attribute belongs to the behaviour above it");
            if (table.back().outsideData) src.fail(i, "a class outside the data has no attributes");
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (f.size() < 2 || f.size() > 3 || head.size() != 3 || f[1].empty())
                src.fail(i, "expected \"attr ID TYPE | FULL NAME [| DEFAULT]\"");
            AttributeDef a;
            a.id = toInt(src, i, head[1], "the attribute id");
            a.type = head[2];
            if (!ATTRIBUTE_TYPES.count(a.type)) src.fail(i, "unknown attribute type \"" + a.type + "\"");
            a.fullName = f[1];
            a.hidden = a.fullName[0] == '_';
            a.defaultValue = f.size() == 3 ? f[2] : "";
            BehaviorDef& b = table.back();
            // A repeated field name gets a number, as the script code names it.
            const std::string base = fieldName(a.fullName);
            a.field = base;
            for (int n = 2; std::any_of(b.attributes.begin(), b.attributes.end(),
                                        [&](const AttributeDef& o) { return o.field == a.field; });
                 ++n)
                a.field = base + std::to_string(n);
            for (const AttributeDef& o : b.attributes) {
                if (o.id == a.id)
                    src.fail(i, "the attribute id " + head[1] + " is used twice in " + b.className);
                if (o.fullName == a.fullName) src.fail(i, "the attribute " + a.fullName + " is listed twice");
            }
            b.attributes.push_back(std::move(a));
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    return table;
}

// Pictures by name, each a grid of palette characters.
std::map<std::string, Image> readArt(const fs::path& root, const std::string& file, const Palette& palette) {
    Source src = readSource(root, file);
    std::map<std::string, Image> art;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        const bool flat = t.size() == 6 && t[4] == "fill";
        if (t[0] != "art" || (t.size() != 4 && !flat))
            src.fail(i, "expected \"art NAME WIDTH HEIGHT\" or \"art NAME WIDTH HEIGHT fill CHAR\"");
        const int w = toInt(src, i, t[2], "the width"), h = toInt(src, i, t[3], "the height");
        if (w <= 0 || h <= 0 || w > 864 || h > 480) src.fail(i, "a picture is 1 to 864 x 1 to 480 pixels");
        if (art.count(t[1])) src.fail(i, "the picture " + t[1] + " is drawn twice");
        if (flat) {
            // One colour all over, such as a screen-sized overlay: no rows follow.
            if (t[5].size() != 1 || !palette.has(t[5][0]))
                src.fail(i, "the fill must be a palette character");
            Image img(w, h);
            std::fill(img.pixels.begin(), img.pixels.end(), palette.colour(t[5][0]));
            art[t[1]] = std::move(img);
            continue;
        }
        art[t[1]] = readGrid(src, i + 1, w, h, palette);
        i += static_cast<size_t>(h);
    }
    return art;
}

ShapeDef readShape(const Source& src, size_t line, const std::string& text, int frameW, int frameH) {
    ShapeDef s;
    auto t = tokens(text);
    if (!t.empty() && t.back() == "sensor") {
        s.sensor = true;
        t.pop_back();
    }
    if (t.empty() || (t.size() == 1 && t[0] == "none")) return s;
    if (t[0] == "box" && t.size() == 5) {
        s.kind = ShapeDef::Kind::Box;
        s.x = toInt(src, line, t[1], "the box x");
        s.y = toInt(src, line, t[2], "the box y");
        s.w = toInt(src, line, t[3], "the box width");
        s.h = toInt(src, line, t[4], "the box height");
        if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > frameW || s.y + s.h > frameH)
            src.fail(line, "the box lies outside the frame");
    } else if (t[0] == "circle" && t.size() == 2) {
        s.kind = ShapeDef::Kind::Circle;
        s.radius = toInt(src, line, t[1], "the radius");
        if (s.radius <= 0 || 2 * s.radius > std::min(frameW, frameH))
            src.fail(line, "the circle does not fit the frame");
    } else {
        src.fail(line, "expected \"box X Y W H\", \"circle R\" or \"none\", and \"sensor\" after it");
    }
    return s;
}

std::vector<SpriteDef> readSprites(const fs::path& root, const std::string& file,
                                   const std::map<std::string, Image>& art) {
    Source src = readSource(root, file);
    std::vector<SpriteDef> sprites;
    std::set<int> ids;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "sprite") {
            need(src, i, t, 3, "sprite ID NAME");
            SpriteDef s;
            s.id = toInt(src, i, t[1], "the sprite id");
            s.name = rest(t, 2);
            if (!ids.insert(s.id).second) src.fail(i, "the sprite id " + t[1] + " is used twice");
            sprites.push_back(std::move(s));
        } else if (t[0] == "anim") {
            if (sprites.empty()) src.fail(i, "an animation belongs to the sprite above it");
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (f.size() < 5 || f.size() > 7 || head.size() != 2 || f[1].empty() ||
                (f[4] != "loop" && f[4] != "once"))
                src.fail(i,
                         "expected \"anim ID | NAME | FRAMES | DURATIONS | loop|once [| SHAPE] [| ORIGIN_X "
                         "ORIGIN_Y]\"");
            AnimationDef a;
            a.id = toInt(src, i, head[1], "the animation id");
            a.name = f[1];
            a.loop = f[4] == "loop";
            std::vector<const Image*> frames;
            std::istringstream names(f[2]);
            for (std::string n; std::getline(names, n, ',');) {
                auto it = art.find(n);
                if (it == art.end()) src.fail(i, "no picture is named " + n);
                frames.push_back(&it->second);
            }
            std::istringstream times(f[3]);
            for (std::string d; std::getline(times, d, ',');) {
                const int ms = toInt(src, i, d, "a frame time");
                if (ms < 10 || ms % 10 != 0) src.fail(i, "frame times are tens of milliseconds, at least 10");
                a.durations.push_back(ms);
            }
            if (frames.empty() || frames.size() != a.durations.size())
                src.fail(i, "each frame has one frame time");
            a.frameWidth = frames[0]->width;
            a.frameHeight = frames[0]->height;
            for (const Image* img : frames)
                if (img->width != a.frameWidth || img->height != a.frameHeight)
                    src.fail(i, "the frames of an animation have one size");
            a.strip = Image(a.frameWidth * static_cast<int>(frames.size()), a.frameHeight);
            for (size_t k = 0; k < frames.size(); ++k)
                a.strip.blit(*frames[k], static_cast<int>(k) * a.frameWidth, 0);
            a.shape = readShape(src, i, f.size() > 5 ? f[5] : "none", a.frameWidth, a.frameHeight);
            a.originX = a.frameWidth / 2.0;
            a.originY = a.frameHeight / 2.0;
            if (f.size() > 6) {
                auto o = tokens(f[6]);
                if (o.size() != 2) src.fail(i, "expected the origin as \"X Y\"");
                a.originX = toNumber(src, i, o[0], "the origin");
                a.originY = toNumber(src, i, o[1], "the origin");
            }
            SpriteDef& s = sprites.back();
            for (const AnimationDef& o : s.animations) {
                if (o.id == a.id)
                    src.fail(i, "the animation id " + head[1] + " is used twice in sprite " + s.name);
                if (o.name == a.name)
                    src.fail(i, "the animation " + a.name + " is named twice in sprite " + s.name);
            }
            s.animations.push_back(std::move(a));
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    for (const SpriteDef& s : sprites)
        if (s.animations.empty()) throw Fault(src.name + ": the sprite " + s.name + " has no animation");
    return sprites;
}

// "use CLASS | FULL NAME = VALUE | ...": a behaviour and the values that differ from its defaults.
BehaviorUse readBehaviorUse(const Source& src, size_t line, const Content& c, const std::string& kind) {
    auto f = fields(src.lines[line]);
    auto head = tokens(f[0]);
    if (head.size() != 2) src.fail(line, "expected \"use CLASS [| FULL NAME = VALUE ...]\"");
    BehaviorUse use;
    use.behavior = c.behaviorByClass(head[1]);
    if (!use.behavior) src.fail(line, "no behaviour has the class " + head[1]);
    if (use.behavior->event) src.fail(line, head[1] + " is an event script, not a behaviour");
    if (use.behavior->kind != kind) src.fail(line, head[1] + " is a behaviour of a " + use.behavior->kind);
    for (size_t k = 1; k < f.size(); ++k) {
        const auto [name, value] = nameAndValue(src, line, f[k]);
        auto a = std::find_if(use.behavior->attributes.begin(), use.behavior->attributes.end(),
                              [&](const AttributeDef& x) { return x.fullName == name; });
        if (a == use.behavior->attributes.end())
            src.fail(line, "the behaviour " + head[1] + " has no attribute \"" + name + "\"");
        use.values.emplace_back(a->id, value);
    }
    return use;
}

std::vector<ActorTypeDef> readActorTypes(const fs::path& root, const std::string& file, const Content& c) {
    Source src = readSource(root, file);
    std::vector<ActorTypeDef> types;
    std::set<int> ids;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "actor") {
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (head.size() != 2 || f.size() < 2 || f[1].empty())
                src.fail(i, "expected \"actor ID | NAME | ...\"");
            ActorTypeDef a;
            a.id = toInt(src, i, head[1], "the actor type id");
            a.name = f[1];
            if (!ids.insert(a.id).second) src.fail(i, "the actor type id " + head[1] + " is used twice");
            // The manifest preloads sprite N + 1 for actor type N.
            if (std::none_of(c.sprites.begin(), c.sprites.end(),
                             [&](const SpriteDef& s) { return s.id == a.id + 1; }))
                src.fail(i, "actor type " + head[1] + " needs the sprite " + std::to_string(a.id + 1));
            for (size_t k = 2; k < f.size(); ++k) {
                auto p = tokens(f[k]);
                if (p.size() == 2 && p[0] == "group") {
                    a.group = toInt(src, i, p[1], "the group");
                    const bool known =
                        a.group == 1 || std::any_of(c.groups.begin(), c.groups.end(),
                                                    [&](const GroupDefSource& g) { return g.id == a.group; });
                    if (!known && a.group != 0 && a.group != 2 && a.group != 3)
                        src.fail(i, "no group has the id " + p[1]);
                } else if (p.size() == 2 && p[0] == "body") {
                    if (p[1] == "static")
                        a.body = 0;
                    else if (p[1] == "kinematic")
                        a.body = 1;
                    else if (p[1] == "dynamic")
                        a.body = 2;
                    else
                        src.fail(i, "a body is static, kinematic or dynamic");
                } else if (p.size() == 1 && p[0] == "free-rotation") {
                    a.fixedRotation = false;
                } else if (p.size() == 1 && p[0] == "no-gravity") {
                    a.gravity = false;
                } else if (p.size() == 1 && p[0] == "not-pausable") {
                    a.pausable = false;
                } else if (p.size() == 2 && p[0] == "events") {
                    a.events = c.behaviorByClass(p[1]);
                    if (!a.events || !a.events->event || a.events->kind != "actor")
                        src.fail(i, "no actor event script has the class " + p[1]);
                } else {
                    src.fail(i, "unknown property \"" + f[k] + "\"");
                }
            }
            types.push_back(std::move(a));
        } else if (t[0] == "use") {
            if (types.empty()) src.fail(i, "a behaviour belongs to the actor type above it");
            types.back().behaviors.push_back(readBehaviorUse(src, i, c, "actor"));
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    return types;
}

constexpr int GRID = 32;                            // the scripts snap to it
constexpr int LEVEL_COLUMNS = 27, LEVEL_ROWS = 15;  // one 864 x 480 screen
constexpr int TILE_LAYER = 1, TOP_LAYER = 2;
constexpr int PAUSED_FONT = 190;  // "Large": the paused screen's text

// Per-instance values by display name, looked up in the behaviours the actor type carries.
std::vector<BehaviorUse> instanceValues(const Source& src, size_t line, const ActorTypeDef& type,
                                        const std::vector<std::string>& f, size_t from) {
    std::vector<BehaviorUse> uses;
    for (size_t k = from; k < f.size(); ++k) {
        const auto [name, value] = nameAndValue(src, line, f[k]);
        const AttributeDef* found = nullptr;
        const BehaviorDef* owner = nullptr;
        for (const BehaviorUse& u : type.behaviors)
            for (const AttributeDef& a : u.behavior->attributes)
                if (!found && a.fullName == name) {
                    found = &a;
                    owner = u.behavior;
                }
        if (!found)
            src.fail(line, "no behaviour of actor type " + type.name + " has the attribute \"" + name + "\"");
        auto use =
            std::find_if(uses.begin(), uses.end(), [&](const BehaviorUse& u) { return u.behavior == owner; });
        if (use == uses.end()) use = uses.insert(uses.end(), BehaviorUse{owner, {}});
        use->values.emplace_back(found->id, value);
    }
    return uses;
}

// An actor-valued attribute names another placed actor as "@COLUMN ROW": the actor standing in that
// cell of the map, written as its id in the scene.
void resolveActorReferences(const Source& src, size_t line, BehaviorUse& use,
                            const std::map<std::pair<int, int>, size_t>& placedAt) {
    for (auto& [id, value] : use.values) {
        auto a = std::find_if(use.behavior->attributes.begin(), use.behavior->attributes.end(),
                              [&, id = id](const AttributeDef& x) { return x.id == id; });
        if (a == use.behavior->attributes.end() || a->type != "actor") continue;
        auto cell = tokens(value);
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

// A level: a 27 x 15 map of ground and actors by legend, the level's numbers and per-instance values.
// What makes a level winnable and fair beyond its form: no more kills asked than intruders placed
// (the "Intruders" group), and no actor that falls from where it is placed: one that gravity pulls
// with no ground anywhere under it would drop off the bottom of the screen before play began.
void lintLevel(const Source& src, const Content& c, const TilesetDef& tiles,
               const std::vector<ActorPlacement>& actors, const std::vector<int>& cells, int devour,
               size_t devourLine, size_t mapLine) {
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
    }
    for (const ActorPlacement& p : actors) {
        const ActorTypeDef& type = *typeOf(p.type);
        if (type.body != 2 || !type.gravity) continue;
        const SpriteDef& sprite = *std::find_if(c.sprites.begin(), c.sprites.end(),
                                                [&](const SpriteDef& x) { return x.id == type.id + 1; });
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
                     "the " + type.name + " at column " + std::to_string(p.x / GRID) +
                         " has no ground under it and would fall off the screen");
    }
}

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
    struct Entry {
        int tile = -1;
        const ActorTypeDef* type = nullptr;
        std::vector<BehaviorUse> values;
    };
    std::map<char, Entry> legend;
    int levelNumber = -1, devour = -1;
    size_t devourLine = 0, mapLine = 0;
    bool mapped = false;
    std::map<std::pair<int, int>, size_t> placedAt;  // cell → index in s.actors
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
        } else if (d == "devour" && t.size() == 2) {
            devour = toInt(src, i, t[1], "the devour number");
            devourLine = i;
            if (devour < 1) src.fail(i, "the devour number is at least 1: with 0 the level never ends");
        } else if (d == "legend") {
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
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
                const int id = toInt(src, i, head[3], "the actor type");
                auto type = std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                                         [&](const ActorTypeDef& a) { return a.id == id; });
                if (type == c.actorTypes.end()) src.fail(i, "no actor type has the id " + head[3]);
                e.type = &*type;
                e.values = instanceValues(src, i, *type, f, 1);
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
                    ground.cells.push_back(e->second.tile);
                    if (!e->second.type) continue;
                    // Standing on the cell's floor, centred in it (wider actors start at the cell).
                    const SpriteDef& sp =
                        *std::find_if(c.sprites.begin(), c.sprites.end(),
                                      [&](const SpriteDef& x) { return x.id == e->second.type->id + 1; });
                    const int w = sp.animations.front().frameWidth, h = sp.animations.front().frameHeight;
                    ActorPlacement p;
                    p.type = e->second.type->id;
                    p.x = col * GRID + (w < GRID ? (GRID - w) / 2 : 0);
                    p.y = (r + 1) * GRID - h;
                    p.layer = TILE_LAYER;
                    p.values = e->second.values;
                    placedAt[{col, r}] = s.actors.size();
                    s.actors.push_back(std::move(p));
                }
            }
            if (li >= src.lines.size() || src.lines[li] != "end")
                src.fail(std::min(li, src.lines.size() - 1), "expected \"end\" after the 15 rows of the map");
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
            const ActorTypeDef& type = *std::find_if(c.actorTypes.begin(), c.actorTypes.end(),
                                                     [&](const ActorTypeDef& a) { return a.id == p.type; });
            for (BehaviorUse& extra : instanceValues(src, i, type, f, 1)) {
                resolveActorReferences(src, i, extra, placedAt);
                auto use = std::find_if(p.values.begin(), p.values.end(),
                                        [&](const BehaviorUse& u) { return u.behavior == extra.behavior; });
                if (use == p.values.end()) {
                    p.values.push_back(std::move(extra));
                    continue;
                }
                for (auto& [id, value] : extra.values) {
                    auto v = std::find_if(use->values.begin(), use->values.end(),
                                          [&](auto& x) { return x.first == id; });
                    if (v != use->values.end())
                        v->second = value;
                    else
                        use->values.emplace_back(id, value);
                }
            }
        } else {
            src.fail(i, "unknown directive \"" + d + "\"");
        }
    }
    if (s.id < 0) throw Fault(src.name + ": the level has no \"scene\"");
    if (levelNumber < 0) throw Fault(src.name + ": the level has no \"level\" number");
    if (devour < 0) throw Fault(src.name + ": the level has no \"devour\" number");
    if (!mapped) throw Fault(src.name + ": the level has no map");
    if (std::none_of(ground.cells.begin(), ground.cells.end(), [](int cell) { return cell >= 0; }))
        throw Fault(src.name + ": the level has no ground to spawn in");
    lintLevel(src, c, *ts, s.actors, ground.cells, devour, devourLine, mapLine);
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
    top.cells.assign(static_cast<size_t>(LEVEL_COLUMNS * LEVEL_ROWS), -1);
    s.layers.push_back(top);
    // The scene behaviours every level carries.
    auto scene = [&](const char* cls) {
        const BehaviorDef* b = c.behaviorByClass(cls);
        if (!b) throw Fault(src.name + ": the table of script classes has no " + cls);
        return b;
    };
    const BehaviorDef* reset = scene("Design_20_20_resetandnew");
    BehaviorUse referee{reset, {}};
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

// Every scene of the manifest's table exists with its name; the ones no source describes are
// plain screens with the layers every scene has. Each carries its event script.
void completeSceneTable(Content& c, const Source& src) {
    const auto& table = zentrel::MyAssets::sceneTable();
    for (const SceneDef& s : c.scenes) {
        auto named = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == s.id; });
        if (named == table.end())
            throw Fault(s.file + ": the scene table has no scene " + std::to_string(s.id));
        if (s.name != named->second)
            throw Fault(s.file + ": scene " + std::to_string(s.id) + " is named \"" + named->second + "\"");
    }
    if (c.behaviors.empty()) return;
    if (c.levelTileset < 0) throw Fault(src.name + ": \"level-tiles\" is needed for the plain scenes");
    for (const auto& [id, name] : table) {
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
        for (auto [layer, layerName] : {std::pair{TILE_LAYER, "tile"}, std::pair{TOP_LAYER, "top"}}) {
            LayerDef l;
            l.tiles = l.hasMap = true;
            l.id = layer;
            l.resource = c.levelTileset;
            l.name = layerName;
            l.cells.assign(static_cast<size_t>(LEVEL_COLUMNS * LEVEL_ROWS), -1);
            s.layers.push_back(std::move(l));
        }
        c.scenes.push_back(std::move(s));
    }
    for (SceneDef& s : c.scenes) {
        const BehaviorDef* events = c.behaviorByClass("SceneEvents_" + std::to_string(s.id));
        if (!events)
            throw Fault(src.name + ": the table of script classes has no SceneEvents_" +
                        std::to_string(s.id));
        s.events = events->id;
    }
}

std::vector<GameAttributeDef> readGameAttributes(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<GameAttributeDef> out;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        const std::string& line = src.lines[i];
        const size_t eq = line.find('=');
        const size_t space = line.find(' ');
        if (eq == std::string::npos || space == std::string::npos || space > eq)
            src.fail(i, "expected \"TYPE NAME = VALUE\"");
        GameAttributeDef a;
        a.type = line.substr(0, space);
        a.name = fields(line.substr(space + 1, eq - space - 1))[0];
        const std::string value = fields(line.substr(eq + 1))[0];
        if (a.name.empty()) src.fail(i, "the attribute has no name");
        for (const GameAttributeDef& o : out)
            if (o.name == a.name) src.fail(i, "the attribute \"" + a.name + "\" is given twice");
        if (a.type == "number") {
            toNumber(src, i, value, "the value");
            a.values = {value};
        } else if (a.type == "bool") {
            if (value != "true" && value != "false") src.fail(i, "a bool is true or false");
            a.values = {value};
        } else if (a.type == "text") {
            a.values = {value};
        } else if (a.type == "list") {
            std::istringstream items(value);
            for (std::string item; std::getline(items, item, ',');) a.values.push_back(fields(item)[0]);
        } else {
            src.fail(i, "unknown attribute type \"" + a.type + "\"");
        }
        out.push_back(std::move(a));
    }
    return out;
}

Content readContent(const fs::path& root) {
    Content c;
    Source src = readSource(root, "content.txt");
    bool hasPalette = false;
    std::set<int> ids;
    auto claim = [&](size_t line, int id) {
        if (!ids.insert(id).second)
            src.fail(line, "the resource id " + std::to_string(id) + " is used twice");
    };
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        const std::string& d = t[0];
        if (d != "palette" && d != "game" && !hasPalette) src.fail(i, "the palette must come first");
        if (d == "game") {
            need(src, i, t, 6, "game WIDTH HEIGHT SCALE DEFAULT_SCENE NAME");
            c.width = toInt(src, i, t[1], "the width");
            c.height = toInt(src, i, t[2], "the height");
            c.scale = toInt(src, i, t[3], "the scale");
            c.defaultScene = toInt(src, i, t[4], "the default scene");
            c.gameName = rest(t, 5);
        } else if (d == "palette") {
            need(src, i, t, 2, "palette FILE");
            c.palette.load(readSource(root, t[1]));
            hasPalette = true;
        } else if (d == "glyphs") {
            need(src, i, t, 2, "glyphs FILE");
            c.glyphs = readGlyphs(root, t[1]);
        } else if (d == "placeholder" || d == "default-font") {
            need(src, i, t, 2, "placeholder|default-font INK");
            if (t[1].size() != 1 || t[1] == "." || !c.palette.has(t[1][0]))
                src.fail(i, "the ink must be a palette character");
            (d == "placeholder" ? c.placeholderInk : c.defaultFontInk) = t[1][0];
            if (d == "default-font") c.hasDefaultFont = true;
        } else if (d == "tileset") {
            need(src, i, t, 7, "tileset ID FILE TILE_WIDTH TILE_HEIGHT ACROSS NAME");
            TilesetDef ts;
            ts.id = toInt(src, i, t[1], "the id");
            ts.tileWidth = toInt(src, i, t[3], "the tile width");
            ts.tileHeight = toInt(src, i, t[4], "the tile height");
            ts.across = toInt(src, i, t[5], "the tiles across");
            ts.name = rest(t, 6);
            if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.across <= 0)
                src.fail(i, "sizes must be above 0");
            // The tile-layer file holds tileset ids and tile numbers as 16-bit numbers.
            if (ts.id < 0 || ts.id > INT16_MAX) src.fail(i, "a tileset id lies between 0 and 32767");
            claim(i, ts.id);
            c.tilesets.push_back(readTileset(root, t[2], std::move(ts), c.palette));
        } else if (d == "background") {
            need(src, i, t, 7, "background ID FILE PARALLAX_X PARALLAX_Y repeat|once NAME");
            BackgroundDef b;
            b.id = toInt(src, i, t[1], "the id");
            b.parallaxX = toNumber(src, i, t[3], "the parallax");
            b.parallaxY = toNumber(src, i, t[4], "the parallax");
            if (t[5] != "repeat" && t[5] != "once") src.fail(i, "expected \"repeat\" or \"once\"");
            b.repeats = t[5] == "repeat";
            b.name = rest(t, 6);
            claim(i, b.id);
            b.image = readPicture(root, t[2], c.palette);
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
            c.fonts.push_back(f);
        } else if (d == "behaviors") {
            need(src, i, t, 2, "behaviors FILE");
            c.behaviors = readBehaviorTable(root, t[1]);
        } else if (d == "group") {
            need(src, i, t, 3, "group ID NAME");
            GroupDefSource g{toInt(src, i, t[1], "the group id"), rest(t, 2)};
            // 0 to 3 are the engine's own groups (1 is the ground).
            if (g.id < 4 || g.id > 4095) src.fail(i, "a group of the game has an id from 4 to 4095");
            for (const GroupDefSource& o : c.groups)
                if (o.id == g.id) src.fail(i, "the group id " + t[1] + " is used twice");
            c.groups.push_back(g);
        } else if (d == "collide") {
            need(src, i, t, 3, "collide GROUP GROUP");
            c.collidingGroups.emplace_back(toInt(src, i, t[1], "the group"),
                                           toInt(src, i, t[2], "the group"));
        } else if (d == "sprites") {
            need(src, i, t, 3, "sprites FILE ART_FILE");
            const auto art = readArt(root, t[2], c.palette);
            c.sprites = readSprites(root, t[1], art);
            for (const SpriteDef& s : c.sprites) claim(i, s.id);
        } else if (d == "actors") {
            need(src, i, t, 2, "actors FILE");
            c.actorTypes = readActorTypes(root, t[1], c);
            for (const ActorTypeDef& a : c.actorTypes) claim(i, a.id);
        } else if (d == "attributes") {
            need(src, i, t, 2, "attributes FILE");
            c.attributes = readGameAttributes(root, t[1]);
        } else if (d == "sounds") {
            need(src, i, t, 2, "sounds FILE");
            c.sounds = readSounds(root, t[1]);
            for (const SoundDef& snd : c.sounds) claim(i, snd.id);
        } else if (d == "font-scale") {
            need(src, i, t, 3, "font-scale ID SCALE");
            const int id = toInt(src, i, t[1], "the font id");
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
            SceneDef s = readLevel(root, t[1], c);
            for (const SceneDef& other : c.scenes)
                if (other.id == s.id) src.fail(i, "the scene id " + std::to_string(s.id) + " is used twice");
            c.scenes.push_back(std::move(s));
        } else if (d == "scene") {
            need(src, i, t, 2, "scene FILE");
            SceneDef s = readScene(root, t[1], c);
            for (const SceneDef& other : c.scenes)
                if (other.id == s.id) src.fail(i, "the scene id " + std::to_string(s.id) + " is used twice");
            c.scenes.push_back(std::move(s));
        } else {
            src.fail(i, "unknown directive \"" + d + "\"");
        }
    }
    completeSceneTable(c, src);
    if (c.gameName.empty()) throw Fault(src.name + ": no \"game\" line");
    if ((!c.fonts.empty() || c.hasDefaultFont) && c.glyphs.empty())
        throw Fault(src.name + ": fonts need \"glyphs\"");
    if (std::none_of(c.scenes.begin(), c.scenes.end(),
                     [&](const SceneDef& s) { return s.id == c.defaultScene; }))
        throw Fault(src.name + ": the default scene " + std::to_string(c.defaultScene) +
                    " is not among the scenes");
    return c;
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
