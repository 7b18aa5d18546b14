/*
 * Reads the table of script classes and resolves the lines that use them. The table is built in
 * one pass: a "behavior", "events" or "class" line starts an entry, and the "attr" lines under it
 * add to the last entry. readBehaviorUse then finds a class through the Content and turns display
 * names into attribute ids, so the table must be in the Content before a use is read.
 */
#include "Behaviors.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace content {

namespace {

// The field name the script code sees: "_" and the display name's letters, digits and "_".
std::string fieldName(const std::string& fullName) {
    // The general rule would keep the underscore and add another, giving "__Speed".
    if (fullName == "_Speed") return "_Speed";
    // "Jump Height (px)" becomes "_JumpHeightpx". The cast matters because isalnum is undefined
    // for a negative char.
    std::string out = "_";
    for (char c : fullName)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') out += c;
    return out;
}

// The type is stored as written, so "bool" and "boolean" are both accepted but stay two different
// strings.
const std::set<std::string> ATTRIBUTE_TYPES = {
    "number", "int",       "float",      "bool",           "boolean", "text",      "color",
    "sound",  "actortype", "font",       "scene",          "control", "animation", "actor",
    "list",   "map",       "actorgroup", "game-attribute", "effect"};

}  // namespace

// Ids are unique among behaviours and event scripts together, and class names among all three
// kinds of entry, since a use names its behaviour by class alone.
std::vector<BehaviorDef> readBehaviorTable(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<BehaviorDef> table;
    std::set<int> ids;
    std::set<std::string> classes;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        // Both directives share one shape and one range of ids; only the event flag tells them
        // apart, and readBehaviorUse refuses an entry that has it.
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
            // Such an entry has no id of its own. The -1 is not put into ids, so there can be
            // several of them, and the class name doubles as the display name.
            BehaviorDef b;
            b.id = -1;
            b.outsideData = true;
            b.kind = t[1];
            b.className = b.name = t[2];
            if (!classes.insert(b.className).second)
                src.fail(i, "the class " + b.className + " is listed twice");
            table.push_back(std::move(b));
        } else if (t[0] == "attr") {
            // Must come first: back() on an empty table is undefined.
            if (table.empty()) src.fail(i, "an attribute belongs to the behaviour above it");
            if (table.back().outsideData) src.fail(i, "a class outside the data has no attributes");
            // In "attr 3 number | Jump Height | 40" the first field holds the directive, id and
            // type, the second the display name and the third the default.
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
            // A default left out and one left blank both end up as an empty string.
            a.defaultValue = f.size() == 3 ? f[2] : "";
            BehaviorDef& b = table.back();
            // A repeated field name gets a number, as the script code names it.
            const std::string base = fieldName(a.fullName);
            a.field = base;
            // "Speed X" and "SpeedX" both give "_SpeedX", so the second becomes "_SpeedX2" and a
            // third "_SpeedX3". The number depends on the order in the file: swapping two such
            // attributes swaps the fields they stand for.
            for (int n = 2; std::any_of(b.attributes.begin(), b.attributes.end(),
                                        [&](const AttributeDef& o) { return o.field == a.field; });
                 ++n)
                a.field = base + std::to_string(n);
            // Both must be unique within a behaviour: readBehaviorUse finds an attribute by its
            // display name and stores the value under its id.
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

// Checks run from the class to its values: the class must exist, be no event script and match the
// kind asked for before an attribute is looked up.
BehaviorUse readBehaviorUse(const Source& src, size_t line, const Content& c, const std::string& kind) {
    auto f = fields(src.lines[line]);
    auto head = tokens(f[0]);
    if (head.size() != 2) src.fail(line, "expected \"use CLASS [| FULL NAME = VALUE ...]\"");
    BehaviorUse use;
    use.behavior = c.behaviorByClass(head[1]);
    if (!use.behavior) src.fail(line, "no behaviour has the class " + head[1]);
    if (use.behavior->event) src.fail(line, head[1] + " is an event script, not a behaviour");
    // The engine builds a scene's behaviours with no actor: an actor's behaviour there would have
    // none to move, and the other way round.
    if (use.behavior->kind != kind)
        src.fail(line, head[1] + " is a behaviour of " + (use.behavior->kind == "actor" ? "an actor" : "a scene") +
                           ", not of " + (kind == "actor" ? "an actor" : "a scene"));
    for (size_t k = 1; k < f.size(); ++k) {
        // The name must match the display name exactly, case and spaces included; the field name
        // made for the scripts is not accepted here.
        const auto [name, value] = nameAndValue(src, line, f[k]);
        auto a = std::find_if(use.behavior->attributes.begin(), use.behavior->attributes.end(),
                              [&](const AttributeDef& x) { return x.fullName == name; });
        if (a == use.behavior->attributes.end())
            src.fail(line, "the behaviour " + head[1] + " has no attribute \"" + name + "\"");
        // Only values written on the line are stored, so an attribute that keeps its default has
        // no entry.
        use.values.emplace_back(a->id, value);
    }
    return use;
}

}  // namespace content
