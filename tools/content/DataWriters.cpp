/*
 * Turns a checked Content into the text of the game's data files, each built whole in memory and
 * handed back as a string. The functions only read the model and keep no state between calls, so
 * they can run in any order. Ids join the results: resourcesXml puts solid tiles on shape 0 and
 * its resources in atlas 0, both declared by gameXml, and its actor types name scripts by the ids
 * behaviorsXml writes. Display names and values go through xmlEscape, while class names, fields
 * and type words are written as they stand and so must need no escaping.
 */
#include "DataWriters.h"

#include <algorithm>
#include <sstream>

#include "Xml.h"
#include "models/EngineConfig.h"

namespace content {

namespace {

// Puts a comma after each id, the last included: ids 3 and 7 give "3,7,". Actor types and sounds
// are not listed, although their elements carry an atlasID too.
std::string atlasMembers(const Content& c) {
    std::string m;
    for (const auto& t : c.tilesets) m += std::to_string(t.id) + ",";
    for (const auto& b : c.backgrounds) m += std::to_string(b.id) + ",";
    for (const auto& f : c.fonts) m += std::to_string(f.id) + ",";
    for (const auto& sp : c.sprites) m += std::to_string(sp.id) + ",";
    return m;
}

// A still tile has no durations and gets "0", so the attribute is not left empty; frames of 100
// and 50 ms give "100,50".
std::string durationList(const std::vector<int>& durations) {
    if (durations.empty()) return "0";
    std::string out;
    for (size_t i = 0; i < durations.size(); ++i) out += (i ? "," : "") + std::to_string(durations[i]);
    return out;
}

}  // namespace

std::string gameXml(const Content& c) {
    std::ostringstream o;
    o << XML_HEAD << "<game name=\"" << xmlEscape(c.gameName) << "\" width=\"" << c.width << "\" height=\""
      << c.height << "\" awidth=\"" << c.width << "\" aheight=\"" << c.height << "\" scale=\"" << c.scale
      << "\" defaultSceneID=\"" << c.defaultScene << "\">\n";
    // Shape 0 covers a whole cell, which every solid tile uses: its side in the physics' units,
    // over the scale the game model reads the points by.
    const std::string side =
        num(GRID / zentrel::EngineConfig::physicsScale / zentrel::EngineConfig::shapeScale);
    // The points go round the square from the origin, with # between them: (0,0), (side,0),
    // (side,side), (0,side).
    o << "  <collisions>\n    <shape id=\"0\" pts=\"0,0#" << side << ",0#" << side << "," << side << "#0,"
      << side << "\"/>\n  </collisions>\n";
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
        // A pair is written once, in the order the content holds it; its mirror image is not
        // added.
        for (auto [a, b] : c.collidingGroups) o << "    <cgroup g1=\"" << a << "\" g2=\"" << b << "\"/>\n";
        o << "  </cgroups>\n";
    }
    if (c.attributes.empty())
        o << "  <attributes/>\n";
    else {
        o << "  <attributes>\n";
        for (const GameAttributeDef& a : c.attributes) {
            // The type serves as the element's name, and only bool is spelled differently there.
            o << "    <" << (a.type == "bool" ? "boolean" : a.type) << " name=\"" << xmlEscape(a.name)
              << "\"";
            if (a.type != "list") {
                // front() needs a value to be there; readGameAttributes gives exactly one to each
                // number, bool and text, and only a list can come without.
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
            // Only a list with items gets this far, which is why the closing tag can be a fixed
            // word.
            o << "    </list>\n";
        }
        o << "  </attributes>\n";
    }
    o << "</game>\n";
    return o.str();
}

// The page image and description of one font in one ink colour.
std::string behaviorUses(const std::vector<BehaviorUse>& uses, const std::string& indent) {
    // Having no uses still yields an element, so callers can put the result in place without
    // testing for it.
    if (uses.empty()) return indent + "<snippets/>\n";
    std::string o = indent + "<snippets>\n";
    for (const BehaviorUse& u : uses) {
        // The id is read through the pointer, so each use must point at a row that still exists;
        // null is not handled here.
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
        // Content::behaviorByClass passes over the same rows, so a use looked up through it has
        // its row in this file. When all rows are outside the data, the element is written open
        // and closed with nothing in it.
        if (b.outsideData) continue;
        o << "  <behavior id=\"" << b.id << "\" name=\"" << xmlEscape(b.name) << "\" class=\"scripts."
          << b.className << "\"" << (b.event ? " attachedevent=\"true\"" : "") << " type=\"" << b.kind
          << "\"";
        if (b.attributes.empty()) {
            o << "/>\n";
            continue;
        }
        o << ">\n";
        // As with the game attributes, the type is the element's name; the id is what the attr
        // elements of behaviorUses refer to.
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
        // Rounds up so that a last, partly filled row counts: 10 tiles at 4 across give (10 + 3) /
        // 4 = 3 rows, and 8 tiles give 2. The division needs `across` to be above zero.
        const int down = (static_cast<int>(ts.tiles.size()) + ts.across - 1) / ts.across;
        o << "  <tileset id=\"" << ts.id << "\" name=\"" << xmlEscape(ts.name) << "\" atlasID=\"0\" across=\""
          << ts.across << "\" down=\"" << down << "\" tw=\"" << ts.tileWidth << "\" th=\"" << ts.tileHeight
          << "\">\n";
        // A tile's id is its place in the tileset's list, so reordering the tiles changes what the
        // ids stand for. A solid tile takes collision shape 0, any other gets -1.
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
        // The first animation gives the sprite its size and its default, which relies on the list
        // not being empty.
        const AnimationDef& first = sp.animations.front();
        o << "  <sprite id=\"" << sp.id << "\" name=\"" << xmlEscape(sp.name) << "\" atlasID=\"0\" width=\""
          << first.frameWidth << "\" height=\"" << first.frameHeight << "\" defaultAnimation=\"" << first.id
          << "\">\n";
        for (const AnimationDef& a : sp.animations) {
            // Width and height are those of the whole strip, not of one frame. The frames lie in a
            // single row, so the number of durations serves as both numframes and across.
            o << "    <anim id=\"" << a.id << "\" name=\"" << xmlEscape(a.name) << "\" width=\""
              << a.strip.width << "\" height=\"" << a.strip.height << "\" originx=\"" << num(a.originX)
              << "\" originy=\"" << num(a.originY) << "\" numframes=\"" << a.durations.size()
              << "\" across=\"" << a.durations.size() << "\" down=\"1\" loop=\""
              << (a.loop ? "true" : "false") << "\" sync=\"false\" durations=\"" << durationList(a.durations)
              << "\"";
            // A box is written as its corner count and corners from the top left: x 2, y 3, w 10,
            // h 20 give "4,2,3,12,3,12,23,2,23". A circle is its radius, then the corner of the
            // square round it, worked out as in boxOf: radius 10 in a 32 x 32 frame gives
            // "10,6,6". Changing the centring here means changing it there too.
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
        // The sprite is the type's id plus one, the pairing Content::spriteOf looks up; it is
        // written without checking that such a sprite exists. `gravity` is turned round into
        // ignoreg, and a type without an event script gets an empty eventsnippetid.
        o << "  <actor id=\"" << a.id << "\" name=\"" << xmlEscape(a.name) << "\" atlasID=\"0\" fixedrot=\""
          << (a.fixedRotation ? "true" : "false") << "\" bodytype=\"" << a.body
          << "\" ldamp=\"0\" adamp=\"0\" fric=\"0\" rest=\"0\" mass=\"1\" inertia=\"1\" ignoreg=\""
          << (a.gravity ? "false" : "true") << "\" continuous=\"false\" sprite=\"" << a.id + 1 << "\" gid=\""
          << a.group << "\" physicsMode=\"0\" ascale=\"false\" pausable=\"" << (a.pausable ? "true" : "false")
          << "\" eventsnippetid=\"" << (a.events ? std::to_string(a.events->id) : "") << "\">\n"
          << behaviorUses(a.behaviors, "    ") << "  </actor>\n";
    }
    // The music flag decides both the element's name and whether the sound is streamed.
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
    // Pointers are sorted, so the content keeps its own order and no scene is copied. Scenes
    // sharing an id would come out in no fixed order.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::ostringstream o;
    o << XML_HEAD << "<scenes>\n";
    for (const SceneDef* s : sorted)
        o << "  <scene id=\"" << s->id << "\" name=\"" << xmlEscape(s->name) << "\"/>\n";
    o << "</scenes>\n";
    return o.str();
}

}  // namespace content
