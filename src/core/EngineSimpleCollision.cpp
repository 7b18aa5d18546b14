// The engine's side of the simple-collision mode: the collision grid of each tile layer.

#include <string>

#include "actors/Actor.h"
#include "actors/Grid.h"
#include "core/Engine.h"
#include "core/ScriptError.h"
#include "core/utils/Utils.h"
#include "graphics/Layer.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "models/Scene.h"
#include "models/Tileset.h"
#include "platform/Log.h"

namespace zentrel {

// Builds the solid cells of one layer from its tiles and wraps them in an invisible, stationary
// terrain actor. A layer without tiles is left alone.
void Engine::mountCollisionGrid(Layer& layer) {
    TileLayer* tiles = layer.tiles.get();
    if (!tiles || !scene) return;
    const std::string where = "Scene " + std::to_string(scene->ID) + ", layer " + std::to_string(layer.ID) +
                              " (" + layer.layerName + ")";
    std::shared_ptr<Grid> grid;
    // A grid that cannot be built costs the layer its collisions but not the scene its load: the
    // reason is traced and the layer goes without.
    try {
        grid = std::make_shared<Grid>(sceneWidth, sceneHeight, scene->tileWidth, scene->tileHeight);
    } catch (const ScriptError& e) {
        platform::trace(where + ": no collision grid: " + e.what());
        return;
    }
    if (grid->columns != tiles->numCols || grid->rows != tiles->numRows)
        platform::trace(where + ": the collision grid of " + std::to_string(grid->columns) + " x " +
                        std::to_string(grid->rows) + " cells does not match the tile layer's " +
                        std::to_string(tiles->numCols) + " x " + std::to_string(tiles->numRows) +
                        "; tiles outside the grid do not collide");
    for (int row = 0; row < tiles->numRows; ++row)
        for (int col = 0; col < tiles->numCols; ++col)
            if (const Tile* tile = tiles->getTileAt(row, col); tile && tile->collisionID >= 0)
                grid->setTile(col, row);
    // The tile layer and the actor's shape share this one grid, so a cell changed through either
    // is changed for both.
    tiles->grid = grid;

    // Static because args keeps only its address, which therefore stays valid after this method
    // returns.
    static const OrderedTable<std::string, BehaviorInstance> noBehaviors;
    ActorArgs args;
    args.engine = this;
    args.ID = Utils::INTEGER_MAX;
    args.groupID = GameModel::TERRAIN_ID;
    args.layerID = getTopLayer();
    args.width = grid->_width;
    args.height = grid->_height;
    args.behaviorValues = &noBehaviors;
    args.isStationary = true;
    args.shape = std::shared_ptr<Mask>(grid);
    args.typeID = -1;
    args.autoScale = NO_PHYSICS;
    std::shared_ptr<Actor> made = Actor::create(args);
    made->name = "Terrain";
    made->typeID = -1;
    made->visible = false;
    made->ignoreGravity = true;
    // The group takes the plain pointer before the move into sceneActors empties made.
    if (Group* group = getGroup(GameModel::TERRAIN_ID)) group->addChild(made.get());
    sceneActors.push_back(std::move(made));
}

}  // namespace zentrel
