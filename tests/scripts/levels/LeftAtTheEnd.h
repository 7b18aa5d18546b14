#pragma once
// What a losing input that waits leaves at its end, as its header line says it:
//
//   # left: WHO; the Vorrim WHERE
//
// WHO is "nobody" or the intruders alive, kind by kind, each "N KIND" and joined by ", ": "1
// archaeologist, 2 soldiers". A kind is an actor type of the intruders' group, named as
// tools/content/src/actors.txt names it, in lower case, with an "s" for more than one. WHERE is
// "in the ground" (its leading actor in play), "in a boulder" (a boulder drawn possessed),
// "nowhere" (in the teleport statue or between teleporters) or "not risen". The same line is made
// from the program's report of the run's last frame, and the two must agree; a man whose death
// has begun (devoured, crushed, fallen) is not left, though his body may still lie there. Where
// the draws decide, the line gives each state they lead to, joined by " or ".

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../PlaytestReport.h"
#include "../PlaytestRun.h"
#include "scripts/ActorTypes.h"

namespace playtest {

constexpr const char* LEFT_LINE = "# left: ";
const std::vector<std::string> VORRIM_PLACES = {"in the ground", "in a boulder", "nowhere", "not risen"};

// The kinds of intruder, by actor type: the types of the intruders' group in actors.txt, their
// names in lower case.
inline std::map<int, std::string> intruderKinds() {
    std::map<int, std::string> kinds;
    std::istringstream lines(readText(fs::path(ZENTREL_SOURCE_DIR) / "tools/content/src/actors.txt"));
    auto trimmed = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("actor ")) continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(trimmed(field));
        if (fields.size() < 2) continue;
        bool intruder = false;
        for (const std::string& f : fields)
            intruder |= f == "group " + std::to_string(scripts::groups::INTRUDERS);
        if (!intruder) continue;
        std::string name = fields[1];
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        kinds[std::stoi(fields[0].substr(6))] = name;
    }
    return kinds;
}

struct Left {
    std::map<int, int> alive;  // by actor type; a kind none of is left is not there
    std::string vorrim;        // a place of VORRIM_PLACES, or what the report shows instead
};

// The line's text after "# left: ", in the intruders' order of types.
inline std::string describe(const Left& left) {
    const std::map<int, std::string> kinds = intruderKinds();
    std::string who;
    for (const auto& [type, n] : left.alive) {
        const auto kind = kinds.find(type);
        const std::string name = kind == kinds.end() ? "of type " + std::to_string(type) : kind->second;
        who += (who.empty() ? "" : ", ") + std::to_string(n) + " " + name + (n == 1 ? "" : "s");
    }
    return (who.empty() ? "nobody" : who) + "; the Vorrim " + left.vorrim;
}

// What the report shows left.
inline Left leftIn(const Report& r) {
    Left left;
    for (const Report::Actor& a : r.actors)
        if (a.life == "alive") ++left.alive[a.type];
    const size_t leaders = r.ofType(scripts::types::VORRIM).size();
    const int boulders = r.possessed();
    const auto spawned = r.attributes.find("spawned");
    if (leaders == 1 && boulders == 0)
        left.vorrim = "in the ground";
    else if (leaders == 0 && boulders == 1)
        left.vorrim = "in a boulder";
    else if (leaders == 0 && boulders == 0)
        left.vorrim = spawned != r.attributes.end() && spawned->second == "true" ? "nowhere" : "not risen";
    else
        left.vorrim = "in " + std::to_string(leaders) + " leading actors and " + std::to_string(boulders) +
                      " boulders at once";
    return left;
}

namespace detail {
// One alternative of the line: "WHO; the Vorrim WHERE". A fault names the file and the line.
inline std::optional<Left> oneLeft(std::string text, const std::string& file, const std::string& quoted,
                                   std::string& fault) {
    const std::string vorrim = "; the Vorrim ";
    const size_t at = text.find(vorrim);
    if (at == std::string::npos) {
        fault = file + quoted + " has no \"" + vorrim + "WHERE\"";
        return {};
    }
    Left left;
    left.vorrim = text.substr(at + vorrim.size());
    if (std::find(VORRIM_PLACES.begin(), VORRIM_PLACES.end(), left.vorrim) == VORRIM_PLACES.end()) {
        fault = file + quoted + ": \"" + left.vorrim +
                "\" is no place of the Vorrim (in the ground, in a boulder, nowhere, not risen)";
        return {};
    }
    text.erase(at);
    if (text == "nobody") return left;
    const std::map<int, std::string> kinds = intruderKinds();
    std::string names;
    for (const auto& [type, name] : kinds) names += (names.empty() ? "" : ", ") + name;
    text += ", ";
    for (size_t end; (end = text.find(", ")) != std::string::npos; text.erase(0, end + 2)) {
        const std::string item = text.substr(0, end);
        const size_t space = item.find(' ');
        const std::string count = item.substr(0, space);
        const bool counted = space != std::string::npos && !count.empty() && count.size() < 4 &&
                             count.find_first_not_of("0123456789") == std::string::npos && count[0] != '0';
        if (!counted) {
            fault = file + quoted + ": \"" + item + "\" is not a number of at least 1 and a kind of intruder";
            return {};
        }
        const int n = std::stoi(count);
        const std::string name = item.substr(space + 1);
        int type = -1;
        bool agrees = false;
        for (const auto& [t, kind] : kinds)
            if (name == kind || name == kind + "s") {
                type = t;
                agrees = (name == kind) == (n == 1);
            }
        if (type < 0) {
            fault = file + quoted + ": \"" + name + "\" is no kind of intruder (" + names + ")";
            return {};
        }
        if (!agrees) {
            fault = file + quoted + ": \"" + item + "\" says one as many or many as one";
            return {};
        }
        if (left.alive.count(type)) {
            fault = file + quoted + ": the " + kinds.at(type) + "s are counted twice";
            return {};
        }
        left.alive[type] = n;
    }
    return left;
}
}  // namespace detail

// What the input's line says may be left: one state, or several joined by " or " where the draws
// decide ("1 soldier, 1 drone; the Vorrim in the ground or 1 soldier; the Vorrim in the ground");
// none when it has no line. `waits` says whether the input may lose by waiting, which needs the
// line, and only such an input may have it. A line missing where it is needed, one where it is
// not, one that comes twice or says something else gives the fault, naming the file.
inline std::optional<std::vector<Left>> leftOf(const fs::path& input, bool waits, std::string& fault) {
    const std::string file = input.string() + ": ";
    std::vector<std::string> found;
    std::istringstream lines(readText(input));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(LEFT_LINE)) found.push_back(line);
    if (found.size() > 1) {
        fault = file + "more than one \"" + LEFT_LINE + "\" line";
        return {};
    }
    if (found.empty()) {
        if (waits)
            fault = file + "no \"" + LEFT_LINE + "WHO; the Vorrim WHERE\" line says what its waiting leaves";
        return {};
    }
    const std::string& line = found.front();
    const std::string quoted = "\"" + line + "\"";
    if (!waits) {
        fault = file + quoted + ", but it does not lose by waiting";
        return {};
    }
    std::string text = line.substr(std::char_traits<char>::length(LEFT_LINE)) + " or ";
    std::vector<Left> out;
    for (size_t end; (end = text.find(" or ")) != std::string::npos; text.erase(0, end + 4)) {
        const std::optional<Left> one = detail::oneLeft(text.substr(0, end), file, quoted, fault);
        if (!one) return {};
        out.push_back(*one);
    }
    return out;
}

// The line's alternatives as describe() writes each, joined by " or ".
inline std::string describe(const std::vector<Left>& states) {
    std::string out;
    for (const Left& left : states) out += (out.empty() ? "" : " or ") + describe(left);
    return out;
}

// Whether the state is one of the line's.
inline bool oneOf(const Left& state, const std::vector<Left>& states) {
    return std::any_of(states.begin(), states.end(),
                       [&](const Left& s) { return describe(s) == describe(state); });
}

}  // namespace playtest
