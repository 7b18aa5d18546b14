#include "Build.h"

#include "DataWriters.h"
#include "FontPages.h"
#include "SceneWriters.h"
#include "SoundSynthesis.h"
#include "io/MyAssets.h"

namespace content {

namespace {

constexpr int PLACEHOLDER_SIZE = 16;

// Tiles run left to right, then down, in the order of their numbers. The row count rounds up: 10
// tiles at 4 across need 3 rows, and tile 6 lands in column 2 of row 1, counting from 0.
Image tilesetImage(const TilesetDef& ts) {
    const int count = static_cast<int>(ts.tiles.size());
    const int down = (count + ts.across - 1) / ts.across;
    Image img(ts.across * ts.tileWidth, down * ts.tileHeight);
    // The image of an animated tile holds its frames side by side, so blit is also given the width
    // of a single tile.
    for (int i = 0; i < count; ++i)
        img.blit(ts.tiles[static_cast<size_t>(i)].image, (i % ts.across) * ts.tileWidth,
                 (i / ts.across) * ts.tileHeight, ts.tileWidth);
    return img;
}

// A stand-in of the right kind: a flat square with a darker rim.
Image placeholder(const Content& c) {
    Image img(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    const uint32_t fill = c.palette.colour(c.placeholderInk);
    // Halves each colour channel at once. The mask clears the lowest bit of each byte, so that the
    // shift carries nothing into the channel below: 0x804020 becomes 0x402010. The top byte is
    // then set to FF.
    const uint32_t rim = 0xFF000000u | ((fill & 0xFEFEFEu) >> 1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) ? rim : fill;
    return img;
}

}  // namespace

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
        // sceneTileFile must run before sceneXml, which is given the depth as that call leaves it.
        int depth = 0;
        std::string scn = sceneTileFile(s, depth);
        out["data/scene-" + std::to_string(s.id) + ".scn"] = std::move(scn);
        out["data/scene-" + std::to_string(s.id) + ".xml"] = sceneXml(s, depth, c);
    }
    // The number at the end of a strip's name is the tile's index in the tileset, the same one
    // that byName holds.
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
    // try_emplace leaves an existing entry alone, so this must run after the real files are in the
    // map.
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
                // A flat square cannot serve as a font, so a missing one is built from the glyphs
                // in the placeholder ink. The .fnt alone is tested, as buildFont makes the font's
                // files under one path prefix.
                if (!out.count(gfx + "font-" + id + ".fnt")) {
                    // readContent asks for glyphs only when the content names a font; the manifest
                    // may preload one that it does not.
                    if (c.glyphs.empty())
                        throw Fault("content.txt: the preloaded font " + id + " needs \"glyphs\"");
                    buildFont(c, "Font " + id, c.placeholderInk, gfx + "font-" + id, out);
                }
                break;
        }
    }
    return out;
}

}  // namespace content
