/*
 * Builds named pictures from text and joins them into the animations of sprites. readArt comes
 * first: its map of pictures is what readSprites looks the frame names up in. Each animation
 * copies its frames side by side into one strip, with their times, a collision shape and an
 * origin. An animation belongs to the last sprite opened above it, and any inconsistency stops the
 * reading with a fault.
 */
#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace content {

namespace {

// A disc filling the square picture, opaque out to `soft` pixels from its rim and fading to
// nothing at the rim; each pixel is taken at its middle.
Image glowDisc(int size, uint32_t colour, int soft) {
    Image img(size, size);
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            // 0 at the rim and beyond, 1 from `soft` pixels inward. With size 8 and soft 2, pixel
            // (0, 3) lies 3.54 from the middle, so t is 0.23 and its alpha 35.
            const double t = std::clamp((radius - r) / soft, 0.0, 1.0);
            // Smooth at both ends of the rim, so the fall shows no ring.
            const auto alpha = static_cast<uint32_t>(std::lround(t * t * (3 - 2 * t) * 255));
            // The alpha takes the top byte, replacing whatever alpha the palette colour had.
            img.at(x, y) = alpha << 24 | (colour & 0xFFFFFF);
        }
    return img;
}

}  // namespace

std::map<std::string, Image> readArt(const fs::path& root, const std::string& file, const Palette& palette) {
    Source src = readSource(root, file);
    std::map<std::string, Image> art;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        // The number of tokens and the fifth word tell the three forms apart; four tokens mean a
        // picture drawn in the rows below.
        const bool flat = t.size() == 6 && t[4] == "fill";
        const bool glow = t.size() == 7 && t[4] == "glow";
        if (t[0] != "art" || (t.size() != 4 && !flat && !glow))
            src.fail(i,
                     "expected \"art NAME WIDTH HEIGHT\", \"art NAME WIDTH HEIGHT fill CHAR\" or \"art NAME "
                     "WIDTH HEIGHT glow CHAR SOFT\"");
        const int w = toInt(src, i, t[2], "the width"), h = toInt(src, i, t[3], "the height");
        // Checked before any picture is made, so no size from the file reaches an allocation
        // unbounded.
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
        if (glow) {
            if (t[5].size() != 1 || t[5] == "." || !palette.has(t[5][0]))
                src.fail(i, "the glow must be a palette character");
            if (w != h) src.fail(i, "a glow is round: its width and height are one");
            const int soft = toInt(src, i, t[6], "the soft rim");
            // At least 1, because glowDisc divides by it. A glow 9 pixels wide takes a rim of up
            // to 4.
            if (soft < 1 || 2 * soft > w) src.fail(i, "the soft rim runs from 1 pixel to the glow's radius");
            art[t[1]] = glowDisc(w, palette.colour(t[5][0]), soft);
            continue;
        }
        art[t[1]] = readGrid(src, i + 1, w, h, palette);
        // Steps over the picture's rows, so they are never taken for directives or comments. With
        // the heading at index 10 and height 3, i becomes 13 and the loop goes on at 14.
        i += static_cast<size_t>(h);
    }
    return art;
}

namespace {

// Reads a shape measured in whole pixels and checks it against the frame. "sensor" is taken off
// the end first, so it can follow any form; alone or after "none" it sets the flag without a
// shape.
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
        // The far edges may touch the frame's: in a frame 16 wide, x 4 with width 12 fits and
        // width 13 does not.
        if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > frameW || s.y + s.h > frameH)
            src.fail(line, "the box lies outside the frame");
    } else if (t[0] == "circle" && t.size() == 2) {
        s.kind = ShapeDef::Kind::Circle;
        s.radius = toInt(src, line, t[1], "the radius");
        // A circle has no position of its own, so its diameter is held against the shorter side: a
        // 16 x 12 frame allows a radius up to 6.
        if (s.radius <= 0 || 2 * s.radius > std::min(frameW, frameH))
            src.fail(line, "the circle does not fit the frame");
    } else {
        src.fail(line, "expected \"box X Y W H\", \"circle R\" or \"none\", and \"sensor\" after it");
    }
    return s;
}

}  // namespace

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
            // The line is split again at the bars, since an animation's name may hold blanks; the
            // first field keeps "anim ID".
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
            // These point into `art`, which holds the pictures while the strip is made; a picture
            // may be named more than once.
            std::vector<const Image*> frames;
            // Names are split at commas and not trimmed, so a blank after a comma becomes part of
            // the next name and the lookup fails.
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
            // Also guards the frames[0] below against an empty list.
            if (frames.empty() || frames.size() != a.durations.size())
                src.fail(i, "each frame has one frame time");
            a.frameWidth = frames[0]->width;
            a.frameHeight = frames[0]->height;
            for (const Image* img : frames)
                if (img->width != a.frameWidth || img->height != a.frameHeight)
                    src.fail(i, "the frames of an animation have one size");
            // Frame k starts at k times the frame width: three 16 x 16 frames make a 48 x 16
            // strip, the second at x 16. The equal sizes checked above make this hold.
            a.strip = Image(a.frameWidth * static_cast<int>(frames.size()), a.frameHeight);
            for (size_t k = 0; k < frames.size(); ++k)
                a.strip.blit(*frames[k], static_cast<int>(k) * a.frameWidth, 0);
            a.shape = readShape(src, i, f.size() > 5 ? f[5] : "none", a.frameWidth, a.frameHeight);
            // The middle of the frame unless a seventh field says otherwise, and it may fall on a
            // half: 7.5 for a width of 15. To give an origin, the shape field must be there too,
            // even if empty.
            a.originX = a.frameWidth / 2.0;
            a.originY = a.frameHeight / 2.0;
            if (f.size() > 6) {
                auto o = tokens(f[6]);
                if (o.size() != 2) src.fail(i, "expected the origin as \"X Y\"");
                a.originX = toNumber(src, i, o[0], "the origin");
                a.originY = toNumber(src, i, o[1], "the origin");
            }
            SpriteDef& s = sprites.back();
            // Ids and names need to differ only within one sprite; another sprite may use them
            // again.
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
    // Can be told only at the end of the file. Code such as actorTypes takes a sprite's first
    // animation without asking whether there is one.
    for (const SpriteDef& s : sprites)
        if (s.animations.empty()) throw Fault(src.name + ": the sprite " + s.name + " has no animation");
    return sprites;
}
}  // namespace content
