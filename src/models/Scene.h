#pragma once
// One scene of the game. The game model makes every scene at start-up knowing only its id and
// name; each time the engine enters the scene, load() reads its description
// ("assets/data/scene-<ID>.xml") and tile-layer file (".scn") anew, and the engine builds the
// live scene from the records kept here. unload() drops them again when the scene is left.

#include <memory>
#include <string>
#include <vector>

#include "models/ActorInstance.h"
#include "models/Background.h"
#include "models/Behavior.h"
#include "models/JointDef.h"
#include "models/LayerDef.h"
#include "models/OrderedTable.h"
#include "models/RegionDef.h"
#include "models/TerrainDef.h"
#include "models/Wireframe.h"
#include "platform/Value.h"

namespace zentrel {

class Tile;
struct SceneDescription;

class Scene : public platform::Object {
public:
    // Readable and writable by name; nothing in scene loading consults it.
    static inline int MAX_VERTICES = 200;

    Scene(int ID, std::string name) : ID(ID), name(std::move(name)) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Reads both files through the loaded game data and fills every field but ID and name.
    // False when a file is missing or faulty: the fault is logged with the file, the fields
    // read before it keep their new values, the others their old ones.
    virtual bool load();
    // The same from a reading of the description already made (a switch's, to refuse a broken
    // scene before entering it): only the tile-layer file is read now.
    bool load(const SceneDescription& description);
    // Drops the collections; the sizes, gravity, eventID and atlases stay.
    virtual void unload();
    int getID() const { return ID; }

    // The first layer with that id (the description may repeat an id), or null.
    const LayerDef* findLayer(int layerID) const;
    // Cells per row and rows of the scene's tile grid: floor(sceneWidth / tileWidth) and
    // floor(sceneHeight / tileHeight); 0 when a tile size is 0 or less.
    int numCols() const;
    int numRows() const;

    int ID;
    std::string name;
    int sceneWidth = 0;  // pixels
    int sceneHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    double gravityX = 0;  // as written
    double gravityY = 0;
    int eventID = 0;  // the scene's event behaviour; 0 until a description gives one
    std::unique_ptr<Background> colorBackground;                 // the fill, or null
    std::vector<LayerDef> layers;                                // in document order
    OrderedTable<int, ActorInstance> actors;                     // by placement id
    OrderedTable<std::string, BehaviorInstance> behaviorValues;  // by behaviour id as written
    std::vector<int> atlases;     // the atlases the scene needs (when it does not retain them)
    bool retainsAtlases = false;  // keep whatever atlases are loaded
    std::vector<Wireframe> wireframes;
    OrderedTable<int, JointDef> joints;
    OrderedTable<int, RegionDef> regions;
    OrderedTable<int, TerrainDef> terrainRegions;
    // Every tile with more than one frame that the tile layers use, once each, in first-use order.
    std::vector<Tile*> animatedTiles;
};

}  // namespace zentrel
