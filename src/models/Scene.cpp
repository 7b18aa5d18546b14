/*
 * Sends both ways of loading a scene through the current game data, drops the loaded records
 * again, and answers layer and grid queries from them.
 */
#include "models/Scene.h"

#include <cmath>

#include "models/DataAccess.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

bool loadThroughTheData(Scene& scene, const SceneDescription* description) {
    DataAccess* data = DataAccess::current();
    // Fails before the scene is touched, so its earlier records stay.
    if (!data) {
        platform::trace("Scene " + std::to_string(scene.ID) + " cannot be loaded before the game data");
        return false;
    }
    return data->loadScene(scene, description);
}

}  // namespace

bool Scene::load() {
    return loadThroughTheData(*this, nullptr);
}

bool Scene::load(const SceneDescription& description) {
    return loadThroughTheData(*this, &description);
}

void Scene::unload() {
    colorBackground.reset();
    actors.clear();
    behaviorValues.clear();
    layers.clear();
    wireframes.clear();
    joints.clear();
    regions.clear();
    terrainRegions.clear();
    // The tiles are plain pointers: only the list is emptied, no tile is destroyed.
    animatedTiles.clear();
}

const LayerDef* Scene::findLayer(int layerID) const {
    for (const LayerDef& l : layers)
        if (l.ID == layerID) return &l;
    return nullptr;
}

namespace {
int cellsAcross(int size, int tile) {
    if (tile <= 0) return 0;
    // A partial cell at the edge is not counted: 650 pixels over 32-pixel tiles is 20.3, giving
    // 20.
    double n = std::floor(static_cast<double>(size) / tile);
    return n > 0 ? static_cast<int>(n) : 0;
}
}  // namespace

int Scene::numCols() const {
    return cellsAcross(sceneWidth, tileWidth);
}

int Scene::numRows() const {
    return cellsAcross(sceneHeight, tileHeight);
}

}  // namespace zentrel
