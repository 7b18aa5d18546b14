#include "ScriptTable.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <variant>

namespace content {

namespace {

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

// A C++ constant's name for a source's name: "Tall Boulder" is TALL_BOULDER.
std::string constantName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(0, "_");
    return out;
}

}  // namespace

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

std::string actorTypes(const Content& c) {
    // The names in one namespace of the header are unique in C++.
    auto unique = [](std::set<std::string>& names, const std::string& name, const char* what) {
        if (!names.insert(name).second)
            throw std::runtime_error("two " + std::string(what) + " are named " + name + " in C++");
        return name;
    };
    std::set<std::string> typeNames, groupNames{"GROUND"}, soundNames, fontNames, sceneNames, reachNames,
        extentNames;
    std::ostringstream types, groups, members, bodies, lookup, frames, sounds, fonts, scenes, reaches,
        extents, run;
    for (const ActorTypeDef& t : c.actorTypes) {
        const std::string name = unique(typeNames, constantName(t.name), "actor types");
        types << "inline constexpr int " << name << " = " << t.id << ";\n";
        const SpriteDef* sprite = c.spriteOf(t);
        if (!sprite) continue;
        const AnimationDef& a = sprite->animations.front();
        frames << "inline constexpr Frame " << name << "{" << a.frameWidth << ", " << a.frameHeight << "};\n";
        if (a.shape.kind == ShapeDef::Kind::None) continue;
        const BodyBox b = boxOf(a);
        bodies << "inline constexpr Body " << name << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h
               << ", " << (a.shape.kind == ShapeDef::Kind::Circle ? "true" : "false") << "};\n";
        lookup << "        case types::" << name << ": return bodies::" << name << ";\n";
    }
    for (const GroupDefSource& g : c.groups) {
        const std::string name = unique(groupNames, constantName(g.name), "groups");
        groups << "inline constexpr int " << name << " = " << g.id << ";\n";
        std::string ids;
        for (const ActorTypeDef& t : c.actorTypes)
            if (t.group == g.id) ids += (ids.empty() ? "" : ", ") + std::to_string(t.id);
        if (!ids.empty()) members << "inline constexpr int " << name << "[] = {" << ids << "};\n";
    }
    for (const SoundDef& snd : c.sounds)
        sounds << "inline constexpr int " << unique(soundNames, constantName(snd.name), "sounds") << " = "
               << snd.id << ";\n";
    for (const FontDef& f : c.fonts)
        fonts << "inline constexpr int " << unique(fontNames, constantName(f.name), "fonts") << " = " << f.id
              << ";\n";
    for (const SceneDef& s : c.scenes)
        scenes << "inline constexpr int "
               << unique(sceneNames, constantName(fs::path(s.file).stem().string()), "scenes") << " = "
               << s.id << ";\n";
    const auto number = [](double v) {
        std::ostringstream o;
        o.precision(17);
        o << v;
        return o.str();
    };
    for (const ReachDef& r : c.rules.reaches) {
        const std::string name = unique(reachNames, constantName(r.name), "reaches");
        // Each reach as the type of its measure, which has the one rule to measure it by.
        const auto one = [&](const char* type, double v) {
            reaches << "inline constexpr " << type << " " << name << "{" << number(v) << "};\n";
        };
        if (const Reach* box = std::get_if<Reach>(&r.reach))
            reaches << "inline constexpr Reach " << name << "{" << number(box->x) << ", " << number(box->y)
                    << (box->sum > 0 ? ", " + number(box->sum) : "") << "};\n";
        else if (const Across* across = std::get_if<Across>(&r.reach))
            one("Across", across->across);
        else if (const Straight* straight = std::get_if<Straight>(&r.reach))
            one("Straight", straight->straight);
        else
            one("Down", std::get<Down>(r.reach).down);
    }
    // A whole number is an int, as the scripts write their constants; a fraction a double.
    const auto runValue = [&](const GameAttributeDef& a) {
        if (a.type == "bool") return a.values.front();
        if (a.type == "text") return cppString(a.values.front());
        const double v = std::strtod(a.values.front().c_str(), nullptr);
        if (v == std::trunc(v) && std::abs(v) <= INT32_MAX) return std::to_string(static_cast<int32_t>(v));
        const std::string text = number(v);
        return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
    };
    size_t runCount = 0;
    for (const GameAttributeDef& a : c.attributes)
        if (a.run) {
            run << "    {" << cppString(a.name) << ", " << runValue(a) << "},\n";
            ++runCount;
        }
    for (const ExtentsDef& e : c.rules.extents)
        extents << "inline constexpr Extents " << unique(extentNames, constantName(e.name), "extents") << "{"
                << number(e.extents.x) << ", " << number(e.extents.y) << "};\n";
    return "#pragma once\n// Made by build_content from tools/content/src (content.txt and the sources of "
           "the numbers\n// it names); do not edit.\n\n#include <array>\n#include <variant>\n\n#include "
           "\"content/Reach.h\"\n\n"
           "namespace scripts {\n\n"
           "// A body in its frame, in pixels from the frame's top-left corner; a round one is the circle\n"
           "// inside that square.\nstruct Body {\n    double left = 0, top = 0, width = 0, height = 0;\n"
           "    bool round = false;\n\n    constexpr double right() const { return left + width; }\n"
           "    constexpr double bottom() const { return top + height; }\n"
           "    constexpr double radius() const { return width / 2; }\n};\n\n"
           "// A frame's size in pixels.\nstruct Frame {\n    double width = 0, height = 0;\n};\n\n"
           "// A game attribute that belongs to a level's run, and its value when a level starts.\n"
           "struct RunAttribute {\n    const char* name;\n"
           "    std::variant<bool, int, double, const char*> value;\n};\n\n"
           "using content::Across;\nusing content::Down;\nusing content::Extents;\nusing content::Reach;\n"
           "using content::Straight;\n\n"
           "// The actor types.\nnamespace types {\n" +
           types.str() +
           "}  // namespace types\n\n// The collision groups: the engine's ground, and the "
           "game's.\nnamespace groups {\n"
           "inline constexpr int GROUND = 1;\n" +
           groups.str() +
           "}  // namespace groups\n\n// The actor types of each of the game's groups that has any.\n"
           "namespace members {\n" +
           members.str() +
           "}  // namespace members\n\n// The body of each type's first animation, for the types that have "
           "one.\n"
           "namespace bodies {\n" +
           bodies.str() +
           "}  // namespace bodies\n\n// The body of a type's first animation; one of no size for a type "
           "without.\n"
           "constexpr Body bodyOf(int type) {\n    switch (type) {\n" +
           lookup.str() +
           "        default: return {};\n    }\n}\n\n"
           "// The frame of each type's first animation.\nnamespace frames {\n" +
           frames.str() + "}  // namespace frames\n\n// The sounds and music.\nnamespace sounds {\n" +
           sounds.str() + "}  // namespace sounds\n\n// The fonts.\nnamespace fonts {\n" + fonts.str() +
           "}  // namespace fonts\n\n// The scenes described by a source of their own, by its file's name.\n"
           "namespace scenes {\n" +
           scenes.str() +
           "}  // namespace scenes\n\n// How near one must come to act, in pixels (rules.txt): across and "
           "down, or one\n// distance across, straight or down, each its own type.\nnamespace reach {\n" +
           reaches.str() +
           "}  // namespace reach\n\n// How far a boulder that holds the Vorrim reaches past a round one's "
           "body (rules.txt).\nnamespace extents {\n" +
           extents.str() +
           "}  // namespace extents\n\n// The fastest an intruder moves, in pixels a 10-ms step "
           "(rules.txt).\n"
           "inline constexpr double RUN_STEP = " +
           number(c.rules.runStep) +
           ";\n\n// The game attributes that belong to a level's run (attributes.txt, marked \"run\"): "
           "a level's\n// start sets each to its value here.\nnamespace attributes {\n"
           "inline constexpr std::array<RunAttribute, " +
           std::to_string(runCount) + "> RUN{{\n" + run.str() +
           "}};\n}  // namespace attributes\n\n}  // namespace scripts\n";
}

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

}  // namespace content
