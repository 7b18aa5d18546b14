/*
 * Reads actor types from a line-based text file and checks each against the content already
 * loaded, so that a bad reference is reported with its line. An actor line opens a type, and the
 * use lines below it add behaviours to that type. The values given for a single instance are later
 * matched against the attributes of those behaviours. The code after a call to fail relies on it
 * not returning, as it goes on to use what was just checked.
 */
#include "ActorTypes.h"

#include <algorithm>
#include <set>
#include <variant>

#include "Behaviors.h"

namespace content {

// Needs the sprites, groups, rules and behaviours in c before it runs, because the lines refer to
// them. The types come back in file order, with no id twice.
std::vector<ActorTypeDef> readActorTypes(const fs::path& root, const std::string& file, const Content& c) {
    Source src = readSource(root, file);
    std::vector<ActorTypeDef> types;
    std::set<int> ids;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "actor") {
            // "actor 12 | Big Guard" gives the fields "actor 12" and "Big Guard": the first is
            // split again for the id, and the name may hold spaces.
            auto f = fields(src.lines[i]);
            auto head = tokens(f[0]);
            if (head.size() != 2 || f.size() < 2 || f[1].empty())
                src.fail(i, "expected \"actor ID | NAME | ...\"");
            ActorTypeDef a;
            a.id = toInt(src, i, head[1], "the actor type id");
            a.name = f[1];
            if (!ids.insert(a.id).second) src.fail(i, "the actor type id " + head[1] + " is used twice");
            // The manifest preloads sprite N + 1 for actor type N.
            if (!c.spriteOf(a))
                src.fail(i, "actor type " + head[1] + " needs the sprite " + std::to_string(a.id + 1));
            // Properties may come in any order, and a repeated one overwrites the earlier. Each
            // must match in word and in token count, so "no-gravity yes" ends up as unknown. What
            // is left out keeps the default of ActorTypeDef.
            for (size_t k = 2; k < f.size(); ++k) {
                auto p = tokens(f[k]);
                if (p.size() == 2 && p[0] == "group") {
                    a.group = toInt(src, i, p[1], "the group");
                    // The ids 0 to 3 pass without a definition, here and in the test below; any
                    // other, such as 7, must be among the groups of c.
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
                } else if (p.size() == 2 && p[0] == "reach") {
                    // Null has two causes, told apart by the rules' file name: empty means that no
                    // rules were read yet, otherwise the name is not in them.
                    const ReachDef* r = c.rules.reachNamed(p[1]);
                    if (!r)
                        src.fail(i, c.rules.file.empty()
                                        ? "the rules come before the actor types that name their reaches"
                                        : "no reach is named \"" + p[1] + "\" in " + c.rules.file);
                    if (!std::holds_alternative<Reach>(r->reach))
                        src.fail(i, "the reach \"" + p[1] +
                                        "\" is one distance: an actor type's is across and down");
                    // Keeps the name only; the lookup above just proves that it exists and has the
                    // right form.
                    a.reach = p[1];
                } else if (p.size() == 2 && p[0] == "events") {
                    a.events = c.behaviorByClass(p[1]);
                    if (!a.events || !a.events->event || a.events->kind != "actor")
                        src.fail(i, "no actor event script has the class " + p[1]);
                } else {
                    src.fail(i, "unknown property \"" + f[k] + "\"");
                }
            }
            // Waits until all properties are read, since the reach may stand before or after the
            // group. Content without such a group skips the check.
            const GroupDefSource* intruders = c.groupNamed(INTRUDERS_GROUP);
            if (intruders && a.group == intruders->id && a.reach.empty())
                src.fail(i,
                         "an intruder's type needs the reach the Vorrim takes him within (\"reach NAME\")");
            types.push_back(std::move(a));
        } else if (t[0] == "use") {
            if (types.empty()) src.fail(i, "a behaviour belongs to the actor type above it");
            // Goes to the latest type, so moving a use line below another actor line changes its
            // owner.
            types.back().behaviors.push_back(readBehaviorUse(src, i, c, "actor"));
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    return types;
}

// Turns the fields of f from index from onwards into attribute values grouped by behaviour; with
// no such fields the result is empty.
std::vector<BehaviorUse> instanceValues(const Source& src, size_t line, const ActorTypeDef& type,
                                        const std::vector<std::string>& f, size_t from) {
    std::vector<BehaviorUse> uses;
    for (size_t k = from; k < f.size(); ++k) {
        const auto [name, value] = nameAndValue(src, line, f[k]);
        const AttributeDef* found = nullptr;
        const BehaviorDef* owner = nullptr;
        // The first match in the order of the type's behaviours wins: if two of them have an
        // attribute of the same full name, the value goes to the earlier one.
        for (const BehaviorUse& u : type.behaviors)
            for (const AttributeDef& a : u.behavior->attributes)
                if (!found && a.fullName == name) {
                    found = &a;
                    owner = u.behavior;
                }
        if (!found)
            src.fail(line, "no behaviour of actor type " + type.name + " has the attribute \"" + name + "\"");
        // Stores the value under the attribute's id, not its name. A name given twice adds two
        // entries, in the order of the fields.
        useOf(uses, owner).values.emplace_back(found->id, value);
    }
    return uses;
}

}  // namespace content
