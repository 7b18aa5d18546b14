#pragma once
// The game-wide model built once from "assets/data/game.xml": settings, groups and the
// collision matrix, initial game attributes, tile collision shapes, autotile formats, atlases
// and the scene table.

#include <memory>
#include <string>
#include <vector>

#include "io/XmlView.h"
#include "models/Atlas.h"
#include "models/GroupDef.h"
#include "models/OrderedTable.h"
#include "models/Scene.h"
#include "models/Shapes.h"
#include "models/Tileset.h"
#include "platform/Value.h"

namespace zentrel {

class GameModel {
public:
    static constexpr int INHERIT_ID = -1000;  // a shape that takes the group of its body
    static constexpr int REGION_ID = -2;
    static constexpr int PLAYER_ID = 0;
    static constexpr int TERRAIN_ID = 1;
    static constexpr int DOODAD_ID = 2;
    static constexpr int ACTOR_ID = 3;
    // Largest group id the collision matrix makes room for.
    static constexpr int MAX_GROUP_ID = 4095;

    // The first call builds the model from the loader's gameXML (loading the data first when
    // needed) and then clears gameXML.
    static GameModel& get();
    static GameModel* instance() { return theInstance.get(); }
    static void reset();  // tests
    // The collision matrix [g1][g2], rebuilt by construction.
    static inline std::vector<std::vector<bool>> collisionMap;

    explicit GameModel(const XmlView& xml);
    virtual ~GameModel() = default;

    // Reads the scene list into `scenes`; the engine calls it once after the first data load.
    virtual void loadScenes();
    virtual OrderedTable<int, std::unique_ptr<Scene>> readScenes(const XmlView& list);
    virtual OrderedTable<int, PolygonDef> readShapes(const std::vector<XmlView>& list);
    virtual OrderedTable<int, std::unique_ptr<Atlas>> readAtlases(const std::vector<XmlView>& list);
    virtual OrderedTable<int, std::unique_ptr<AutotileFormat>> readAutotileFormats(
        const std::vector<XmlView>& list);
    // "x,y" read as integers; a missing or non-numeric piece gives 0.
    virtual Vec2 readPoint(const std::string& text);
    virtual std::vector<GroupDef> readGroups(const std::vector<XmlView>& list);
    virtual std::vector<CollisionGroupDef> readCollisionGroups(const std::vector<XmlView>& list);
    static platform::ValueMap readGameAttributes(const std::vector<XmlView>& list);

    std::string name;
    int width;
    int height;
    int actualWidth;
    int actualHeight;
    int scale;
    int defaultSceneID = 0;
    std::vector<GroupDef> groups;  // the file's, then the five built-in groups
    OrderedTable<int, std::vector<int>> groupsCollidesWith;
    std::vector<CollisionGroupDef> collisionGroups;
    platform::ValueMap gameAttributes;     // initial game attributes by name
    OrderedTable<int, PolygonDef> shapes;  // tile collision shapes by collision id
    OrderedTable<int, std::unique_ptr<Atlas>> atlases;
    OrderedTable<int, std::unique_ptr<Scene>> scenes;
    OrderedTable<int, std::unique_ptr<AutotileFormat>> autotileFormats;

private:
    static inline std::unique_ptr<GameModel> theInstance;
};

}  // namespace zentrel
