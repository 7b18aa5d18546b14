#pragma once
// What `vorrim-playtest --report N` logged after frame N, read back from the run's log: the game
// attributes as text and the actors in play.

#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scripts/ActorTypes.h"

namespace playtest {

struct Report {
    struct Actor {
        int id;
        int type;
        double x, y;  // centre
        std::string animation;
        std::string life;  // of an intruder "alive" or "dead" (his death has begun); "" for the rest
    };
    std::map<std::string, std::string> attributes;
    std::vector<Actor> actors;

    std::vector<Actor> ofType(int type) const {
        std::vector<Actor> out;
        for (const Actor& a : actors)
            if (a.type == type) out.push_back(a);
        return out;
    }
    // The boulders (of any kind) drawn as holding the Vorrim.
    int possessed() const {
        namespace types = scripts::types;
        int n = 0;
        for (const Actor& a : actors)
            n += (a.type == types::BOULDER || a.type == types::TALL_BOULDER ||
                  a.type == types::LONG_BOULDER) &&
                 a.animation.find("control") != std::string::npos;
        return n;
    }
};

// An actor's line of a report after its head ("state after frame N: actor "): "ID of type TYPE
// at (X, Y) "ANIMATION" LIFE".
inline Report::Actor readActor(std::istream& rest) {
    Report::Actor a{};
    std::string word;
    rest >> a.id >> word >> word >> a.type >> word;  // id, "of", "type", type, "at"
    rest.ignore(2);                                  // " ("
    rest >> a.x;
    rest.ignore(2);  // ", "
    rest >> a.y;
    rest.ignore(3);  // ") \""
    std::getline(rest, a.animation, '"');
    rest >> a.life;
    return a;
}

// The reports of a run's log, by frame.
inline std::map<int, Report> reportsOf(const std::string& log) {
    std::map<int, Report> out;
    std::istringstream lines(log);
    const std::string head = "state after frame ";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + head.size()));
        int frame = 0;
        std::string what;
        rest >> frame;
        rest.ignore(1);  // the colon
        rest >> what;
        Report& r = out[frame];
        if (what == "attribute") {
            std::string name;
            rest.ignore(2);
            std::getline(rest, name, '"');
            std::string value;
            rest.ignore(3);  // " = "
            std::getline(rest, value);
            r.attributes[name] = value;
        } else if (what == "actor") {
            r.actors.push_back(readActor(rest));
        }
    }
    return out;
}

}  // namespace playtest
