/*
 * Reads the attributes file line by line into a list that keeps the file's order, and stops at the
 * first fault. Each line passes through splitting, the check for a repeated name and the checks of
 * its type before it is added. Numbers, bools and texts leave with exactly one value, which
 * gameXml relies on.
 */
#include "GameAttributes.h"

#include <cmath>
#include <sstream>

namespace content {

std::vector<GameAttributeDef> readGameAttributes(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<GameAttributeDef> out;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        const std::string& line = src.lines[i];
        // The first = ends the name, so a value may hold more of them. "number lives = 3 | run"
        // gives the type number, the name lives, the value 3 and the run mark.
        const size_t eq = line.find('=');
        const size_t space = line.find(' ');
        if (eq == std::string::npos || space == std::string::npos || space > eq)
            src.fail(i, "expected \"TYPE NAME = VALUE\"");
        GameAttributeDef a;
        a.type = line.substr(0, space);
        a.name = fields(line.substr(space + 1, eq - space - 1))[0];
        const std::vector<std::string> after = fields(line.substr(eq + 1));
        const std::string& value = after[0];
        for (size_t k = 1; k < after.size(); ++k) {
            if (after[k] != "run" || a.run)
                src.fail(i, "expected \"TYPE NAME = VALUE\" or \"TYPE NAME = VALUE | run\", not \"| " +
                                after[k] + "\"");
            a.run = true;
        }
        if (a.name.empty()) src.fail(i, "the attribute has no name");
        for (const GameAttributeDef& o : out)
            if (o.name == a.name) src.fail(i, "the attribute \"" + a.name + "\" is given twice");
        if (a.type == "number") {
            // toNumber stands left of the && so that it is called for numbers outside a run too.
            // The value is kept as written, not reformatted.
            if (!std::isfinite(toNumber(src, i, value, "the value")) && a.run)
                src.fail(i, "a number that belongs to a run starts finite");
            a.values = {value};
        } else if (a.type == "bool") {
            if (value != "true" && value != "false") src.fail(i, "a bool is true or false");
            a.values = {value};
        } else if (a.type == "text") {
            a.values = {value};
        } else if (a.type == "list") {
            // An empty value gives an empty list. A comma at the very end adds no item: "a,b,"
            // gives two.
            std::istringstream items(value);
            for (std::string item; std::getline(items, item, ',');) a.values.push_back(fields(item)[0]);
        } else {
            src.fail(i, "unknown attribute type \"" + a.type + "\"");
        }
        // A level's start sets each run attribute to a value of the scripts' header, a constant:
        // a list, which the scripts change in place, is no such value.
        if (a.run && a.type == "list") src.fail(i, "a list cannot belong to a run");
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace content
