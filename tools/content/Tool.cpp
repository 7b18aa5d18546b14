/*
 * Runs each command in the same order: read the sources, make the complete output in memory, then
 * write it. Each write is guarded by a comparison with the bytes on disk, so an unchanged file
 * keeps its modification time and nothing that depends on it is rebuilt.
 */
#include "Tool.h"

#include <string>
#include <utility>

#include "Behaviors.h"
#include "Build.h"
#include "Content.h"
#include "Output.h"
#include "ScriptTable.h"

namespace content {

size_t buildAssets(const fs::path& source, const fs::path& assets) {
    // Everything is made before the first write: a fault anywhere leaves assets/ as it was.
    const Outputs out = build(readContent(source));
    // Goes through the made files only: a file left below assets by an earlier run stays there.
    for (const auto& [relative, bytes] : out) {
        const fs::path path = assets / relative;
        if (!sameBytes(path, bytes)) writeFile(path, bytes);
    }
    return out.size();
}

void makeScripts(const fs::path& source, const fs::path& out, const fs::path& logic) {
    const auto table = readBehaviorTable(source, "behaviors.txt");
    const std::pair<std::string, std::string> files[] = {{"ScriptShapes.h", scriptShapes(table)},
                                                         {"ScriptTable.cpp", scriptTable(table, logic)}};
    for (const auto& [name, bytes] : files)
        if (!sameBytes(out / name, bytes)) writeFile(out / name, bytes);
}

namespace {

// A path in a make rule: a blank, "#" or "$" would end or bend it.
std::string makePath(const fs::path& path) {
    // Made absolute, so the rule holds from whatever folder make runs in; a dollar sign is
    // doubled, as make reads a single one as a variable.
    std::string out;
    for (char ch : fs::absolute(path).lexically_normal().string()) {
        if (ch == ' ' || ch == '#' || ch == '\\') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

}  // namespace

void makeActorTypes(const fs::path& source, const fs::path& header, const fs::path& depfile) {
    const Content c = readContent(source, Reading::ForTheScripts);
    const std::string bytes = actorTypes(c);
    if (!sameBytes(header, bytes)) writeFile(header, bytes);
    if (depfile.empty()) return;
    std::string rule = makePath(header) + ":";
    // A backslash and line break continue the rule, one input a line.
    for (const fs::path& input : c.inputs) rule += " \\\n  " + makePath(input);
    if (!sameBytes(depfile, rule + "\n")) writeFile(depfile, rule + "\n");
}

}  // namespace content
