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

void makeActorTypes(const fs::path& source, const fs::path& header) {
    const std::string bytes = actorTypes(readContent(source));
    if (!sameBytes(header, bytes)) writeFile(header, bytes);
}

}  // namespace content
