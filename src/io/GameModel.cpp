/*
 * Builds the single game model from the root of the game file and keeps it until reset. get makes
 * the data load first, then the constructor turns the sections of the XML into tables through the
 * read methods. The groups must be known before the collision matrix is sized, and the pairs
 * before it is filled. Scenes come later, when loadScenes turns the loader's separate scene list
 * into the scene table. The matrix is static, so it is shared state that outlives a model.
 */
#include "io/GameModel.h"

#include <algorithm>

#include "io/Data.h"
#include "io/NumberParse.h"
#include "io/SlotList.h"
#include "io/SpriteReader.h"
#include "models/EngineConfig.h"
#include "platform/Log.h"

namespace zentrel {

GameModel& GameModel::get() {
    if (theInstance) return *theInstance;
    Data& data = Data::get();
    // gameXML has been cleared if the model was built during the load, so a second build here
    // would start from an invalid view.
    if (theInstance) return *theInstance;  // built while the data loaded
    theInstance = std::make_unique<GameModel>(data.gameXML);
    // Cleared only after the constructor has returned: if it throws, theInstance stays null and
    // the XML is still in place.
    data.gameXML = XmlView();
    return *theInstance;
}

void GameModel::reset() {
    theInstance.reset();
    // The matrix is not a member of the instance, so destroying the model alone would leave the
    // old one behind.
    collisionMap.clear();
}

GameModel::GameModel(const XmlView& xml) {
    name = xml.attr("name");
    width = xml.intAttr("width");
    height = xml.intAttr("height");
    actualWidth = xml.intAttr("awidth");
    actualHeight = xml.intAttr("aheight");
    scale = xml.intAttr("scale");
    // Optional, unlike the attributes above; without it the default of 0 stays.
    if (xml.has("defaultSceneID")) defaultSceneID = xml.intAttr("defaultSceneID");

    shapes = readShapes(xml.child("collisions").children());
    atlases = readAtlases(xml.child("atlases").children());
    autotileFormats = readAutotileFormats(xml.child("autotileFormats").children());

    groups = readGroups(xml.child("groups").children());
    // Appended before the matrix is sized and before simple mode adds its pairs, so both cover the
    // built-in groups. ACTOR_ID 3 makes the matrix at least 4 by 4.
    groups.emplace_back(REGION_ID, "Regions");
    groups.emplace_back(PLAYER_ID, "Players");
    groups.emplace_back(TERRAIN_ID, "Terrain");
    groups.emplace_back(DOODAD_ID, "Doodads");
    groups.emplace_back(ACTOR_ID, "Actors");

    collisionGroups = readCollisionGroups(xml.child("cgroups").children());

    int largest = 0;
    for (const GroupDef& g : groups) {
        // The matrix has a row and a column per id up to the largest; an absurd id would ask
        // for billions of cells. Such a group stays listed but is kept out of the matrix.
        if (g.ID > MAX_GROUP_ID) {
            platform::trace(xml.where() + ": group " + std::to_string(g.ID) + " \"" + g.name +
                            "\" has an id above " + std::to_string(MAX_GROUP_ID) +
                            "; not in the collision matrix");
            continue;
        }
        largest = std::max(largest, g.ID);
    }
    // Ids index the matrix directly, so it needs one row more than the largest: file groups 5 and
    // 9 give n = 10. The negative region id never raises the largest and gets no row.
    const int n = largest + 1;
    collisionMap.assign(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));

    const bool simple = EngineConfig::NO_PHYSICS;
    // Pairs each group with the regions, the region group itself included. The pairs must be added
    // before the loop below, which also enters them in the partner lists.
    if (simple)
        for (const GroupDef& g : groups) collisionGroups.emplace_back(g.ID, REGION_ID);

    for (const CollisionGroupDef& pair : collisionGroups) {
        const int g1 = pair.group1, g2 = pair.group2;
        // Both lists are created up front because the lookups at the end of the loop body are
        // dereferenced unchecked.
        if (!groupsCollidesWith.has(g1)) groupsCollidesWith.set(g1, {});
        if (!groupsCollidesWith.has(g2)) groupsCollidesWith.set(g2, {});
        // The region pairs added in simple mode carry -2, which is no matrix index; they pass over
        // the matrix without a log line. Outside simple mode a negative id is logged.
        if (!(simple && (g1 < 0 || g2 < 0))) {
            // A pair naming no group of the model cannot enter the matrix; its partner lists stay.
            if (g1 >= 0 && g2 >= 0 && g1 < n && g2 < n) {
                // Set both ways round, so a lookup gives the same answer whichever group comes
                // first.
                collisionMap[static_cast<size_t>(g1)][static_cast<size_t>(g2)] = true;
                collisionMap[static_cast<size_t>(g2)][static_cast<size_t>(g1)] = true;
            } else {
                platform::trace(xml.where() + ": collision pair " + std::to_string(g1) + ", " +
                                std::to_string(g2) + " names a group outside 0 to " + std::to_string(n - 1) +
                                "; not in the matrix");
            }
        }
        // Pair 3, 5 puts 5 in the list of 3 and 3 in the list of 5. Pair 3, 3 puts 3 in its own
        // list twice; duplicates are not filtered.
        groupsCollidesWith.find(g1)->push_back(g2);
        groupsCollidesWith.find(g2)->push_back(g1);
    }

    gameAttributes = readGameAttributes(xml.child("attributes").children());
}

void GameModel::loadScenes() {
    Data& data = Data::get();
    // readScenes clears the list, so a second call ends here and keeps the scenes already built.
    if (!data.sceneListXML.valid()) {
        platform::trace("The scene list has been read already");
        return;
    }
    scenes = readScenes(data.sceneListXML);
}

OrderedTable<int, std::unique_ptr<Scene>> GameModel::readScenes(const XmlView& list) {
    OrderedTable<int, std::unique_ptr<Scene>> table;
    for (const XmlView& e : list.children()) {
        int id = e.intAttr("id");
        table.set(id, std::make_unique<Scene>(id, e.attr("name")));
    }
    // When called from loadScenes, list refers to this same sceneListXML, so it must not be used
    // after the clearing below. The manifest's name table is dropped along with it.
    if (Data* data = Data::instance()) {
        data->scenesXML.reset();
        data->sceneListXML = XmlView();
    }
    return table;
}

OrderedTable<int, PolygonDef> GameModel::readShapes(const std::vector<XmlView>& list) {
    OrderedTable<int, PolygonDef> table;
    for (const XmlView& e : list) {
        PolygonDef poly;
        // Points are separated by "#" and coordinates by a comma: "0,0#32,0#32,16" gives three
        // vertices, each multiplied by shapeScale.
        for (const std::string& piece : splitText(e.attr("pts"), "#")) {
            std::vector<std::string> xy = splitText(piece, ",");
            double x = parseFloat(xy[0]);
            double y = xy.size() > 1 ? parseFloat(xy[1]) : parseFloat("");
            poly.vertices.push_back({x * EngineConfig::shapeScale, y * EngineConfig::shapeScale});
        }
        SpriteReader::EnsureCorrectVertexDirection(poly.vertices);
        table.set(e.intAttr("id"), std::move(poly));
    }
    return table;
}

OrderedTable<int, std::unique_ptr<Atlas>> GameModel::readAtlases(const std::vector<XmlView>& list) {
    OrderedTable<int, std::unique_ptr<Atlas>> table;
    for (const XmlView& e : list) {
        int id = e.intAttr("id");
        std::string atlasName = e.attr("name");
        // "allScenes" wins when present; otherwise "start" supplies the flag.
        bool allScenes = e.has("allScenes") ? e.boolAttr("allScenes") : e.boolAttr("start");
        std::vector<int> members;
        std::string text = e.attr("members");
        if (!text.empty()) {
            std::vector<std::string> pieces = splitText(text, ",");
            // Every id is written with a trailing comma; only the empty piece after the last one
            // is not a member (a list without the trailing comma keeps its last id).
            if (pieces.back().empty()) pieces.pop_back();
            // An empty piece inside the list is kept and reads as 0: "3,,7," gives 3, 0, 7.
            for (const std::string& p : pieces) members.push_back(parseInt(p));
        }
        table.set(id, std::make_unique<Atlas>(id, std::move(atlasName), allScenes, std::move(members)));
    }
    return table;
}

OrderedTable<int, std::unique_ptr<AutotileFormat>> GameModel::readAutotileFormats(
    const std::vector<XmlView>& list) {
    OrderedTable<int, std::unique_ptr<AutotileFormat>> table;
    for (const XmlView& f : list) {
        std::string formatName = f.attr("name");
        int id = f.intAttr("id");
        int across = f.intAttr("across");
        int down = f.intAttr("down");
        std::vector<std::shared_ptr<Corners>> corners;
        for (const XmlView& c : f.children()) {
            std::vector<std::string> pts = splitText(c.attr("corners"), " ");
            // Pads to four points so that the indexing below stays in range; a missing corner is
            // empty text, which readPoint turns into 0, 0.
            pts.resize(std::max<size_t>(pts.size(), 4));
            auto piece = std::make_shared<Corners>(readPoint(pts[0]), readPoint(pts[1]), readPoint(pts[2]),
                                                   readPoint(pts[3]));
            // One piece may serve several flags, singly or as ranges: "2,16-18" fills slots 2, 16,
            // 17 and 18, and all of them share the same Corners object. A later piece naming the
            // same flag replaces the earlier one.
            for (const std::string& flag : splitText(c.attr("flag"), ",")) {
                int from, to;
                size_t dash = flag.find('-');
                if (dash != std::string::npos) {
                    from = parseInt(std::string_view(flag).substr(0, dash));
                    to = parseInt(std::string_view(flag).substr(dash + 1));
                } else {
                    from = to = parseInt(flag);
                }
                // Flag values are 0 to 255: the format reads nothing beyond.
                if (to > 255) {
                    platform::trace(c.where() + ": autotile flag " + flag + " goes beyond 255");
                    to = 255;
                }
                // A range whose end lies below its start fills nothing.
                for (int i = std::max(from, 0); i <= to; ++i) {
                    // The table grows only as far as the highest flag seen, and skipped slots stay
                    // null: flag 5 alone gives six slots with 0 to 4 null.
                    if (static_cast<size_t>(i) >= corners.size()) corners.resize(static_cast<size_t>(i) + 1);
                    corners[static_cast<size_t>(i)] = piece;
                }
            }
        }
        table.set(id, std::make_unique<AutotileFormat>(formatName, id, across, down, std::move(corners)));
    }
    return table;
}

Vec2 GameModel::readPoint(const std::string& text) {
    std::vector<std::string> p = splitText(text, ",");
    return {static_cast<double>(parseInt(p[0])), static_cast<double>(p.size() > 1 ? parseInt(p[1]) : 0)};
}

std::vector<GroupDef> GameModel::readGroups(const std::vector<XmlView>& list) {
    std::vector<GroupDef> out;
    for (const XmlView& e : list) {
        int id = e.intAttr("id");
        out.emplace_back(id, e.attr("name"));
    }
    return out;
}

std::vector<CollisionGroupDef> GameModel::readCollisionGroups(const std::vector<XmlView>& list) {
    std::vector<CollisionGroupDef> out;
    for (const XmlView& e : list) {
        // Read in its own statement because the evaluation order of call arguments is unspecified;
        // g1 is thus read before g2, and its error comes first when both are missing.
        int g1 = e.intAttr("g1");
        out.emplace_back(g1, e.intAttr("g2"));
    }
    return out;
}

// The element name selects the value type, and an element with another name is skipped.
platform::ValueMap GameModel::readGameAttributes(const std::vector<XmlView>& list) {
    platform::ValueMap table;
    for (const XmlView& e : list) {
        const std::string type = e.name();
        if (type == "number") {
            double value = e.floatAttr("value");
            table.set(e.attr("name"), platform::Value(value));
        } else if (type == "text") {
            std::string value = e.attr("value");
            table.set(e.attr("name"), platform::Value(std::move(value)));
        } else if (type == "bool" || type == "boolean") {
            bool value = e.boolAttr("value");
            table.set(e.attr("name"), platform::Value(value));
        } else if (type == "list") {
            platform::ValueList items;
            for (const XmlView& c : e.children()) {
                std::string value = c.attr("value");
                // The "order" attribute, not the position in the file, is passed as the slot. List
                // items are stored as text, even when they look like numbers.
                writeSlot(items, c.intAttr("order"), platform::Value(std::move(value)), c);
            }
            table.set(e.attr("name"), platform::Value::list(std::move(items)));
        } else if (type == "map") {
            platform::ValueMap map;
            for (const XmlView& c : e.children()) {
                std::string key = c.attr("key");
                map.set(std::move(key), platform::Value(c.attr("value")));
            }
            table.set(e.attr("name"), platform::Value::map(std::move(map)));
        }
    }
    return table;
}

}  // namespace zentrel
