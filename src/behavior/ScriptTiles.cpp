// The scripting interface's tiles, layers, backgrounds and atlases. A placed tile's collision is a
// hidden terrain actor filed in the engine's dynamic tiles under its cell's key, so that changing
// or removing the tile finds it again.

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Grid.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/G.h"
#include "graphics/Layer.h"
#include "graphics/TileLayer.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "io/NumberParse.h"
#include "models/Atlas.h"
#include "models/Background.h"
#include "models/Scene.h"
#include "models/Tileset.h"
#include "motion/Actuate.h"
#include "motion/easing/Linear.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Value.h"

namespace zentrel {

namespace {

// A script's cell number truncated toward zero; one that is not a finite Int lies outside
// every grid.
int cellOf(double v) {
    // Converting a double outside the int range is undefined, so such values are caught before the
    // cast. Truncation goes toward zero: 3.9 becomes 3, and -0.5 becomes 0, which is inside the
    // grid, while -1.2 becomes -1.
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return -1;
    return static_cast<int>(v);
}

// Kind 0 means that ref holds an ID written as text; any other kind is worded as a name.
std::string layerText(int kind, const std::string& ref) {
    return kind == 0 ? "with ID " + ref : "named \"" + ref + "\"";
}

// The layer named by (kind, ref), logged under `operation` when there is none.
RegularLayer* namedLayer(int kind, const std::string& ref, const char* operation) {
    RegularLayer* layer = Script::engine ? Script::engine->getLayer(kind, ref) : nullptr;
    if (!layer) platform::trace(std::string(operation) + ": there is no layer " + layerText(kind, ref) + ".");
    return layer;
}

// The interactive layer named by (kind, ref), logged when it is missing or of another kind.
Layer* tileLayerOwner(int kind, const std::string& ref, const char* operation) {
    RegularLayer* layer = namedLayer(kind, ref, operation);
    // The cast of a null layer gives null, so a missing layer is logged once, by namedLayer, and
    // the second message is left for a layer of the wrong class.
    auto* interactive = dynamic_cast<Layer*>(layer);
    if (layer && !interactive)
        platform::trace(std::string(operation) + ": layer " + layerText(kind, ref) + " has no tiles.");
    // An interactive layer that has no tile layer also gives null, but without a log line. Callers
    // can therefore use layer->tiles with no further test.
    return interactive && interactive->tiles ? interactive : nullptr;
}

// Works like tileLayerOwner for any layer class, but makes no demand on the layer's contents. A
// non-null result also proves that there is an engine, which callers rely on.
template <class T>
T* layerOfKind(int kind, const std::string& ref, const char* operation) {
    RegularLayer* layer = namedLayer(kind, ref, operation);
    auto* typed = dynamic_cast<T*>(layer);
    if (layer && !typed)
        platform::trace(std::string(operation) + ": layer " + layerText(kind, ref) +
                        " is not of the kind asked for.");
    return typed;
}

// 0 means that there is no scene to ask, so code that divides by the size has to test for it
// first.
int sceneTileWidth() {
    return Script::engine && Script::engine->scene ? Script::engine->scene->tileWidth : 0;
}

int sceneTileHeight() {
    return Script::engine && Script::engine->scene ? Script::engine->scene->tileHeight : 0;
}

// Takes the collision actor of the cell at pixel (x, y) of the layer out of play.
void removeDynamicTile(double x, double y, int layerID) {
    // The engine is used without a test, so callers must have made sure of it, either directly or
    // by having found a layer through it.
    Engine* e = Script::engine;
    // The position must be the cell's top left corner in pixels, exactly as createDynamicTile
    // files it. Finding no entry is normal, since a tile without collision has no actor.
    auto it = e->dynamicTiles.find(Script::dynamicTileKey(x, y, layerID));
    if (it == e->dynamicTiles.end()) return;
    Actor* actor = it->second;
    // The entry goes before the actor does, so the table never holds a pointer to an actor that
    // has been removed.
    e->dynamicTiles.erase(it);
    e->removeActor(actor);
}

// The collision a cell's tile had goes with it: its terrain actor (physics) or its grid cell.
void clearCellCollision(const Layer& layer, int row, int col) {
    if (!Engine::NO_PHYSICS) {
        // The cell is turned into its pixel corner: column 3, row 2 with tiles of 32 by 32 gives
        // (96, 64).
        removeDynamicTile(col * sceneTileWidth(), row * sceneTileHeight(), layer.ID);
    } else if (layer.tiles && layer.tiles->grid) {
        // The grid takes the column first, while TileLayer takes the row first.
        layer.tiles->grid->clearTile(col, row);
    }
}

void pointDrawingAt(Layer& layer) {
    Engine* e = Script::engine;
    if (!e || !e->g) return;
    // Both targets are replaced together, and a part the layer lacks becomes null, so that drawing
    // does not carry on into the layer chosen before.
    e->g->graphics = layer.overlay ? &layer.overlay->graphics : nullptr;
    e->g->canvas = layer.bitmapOverlay.get();
}

}  // namespace

// ---- tiles ----------------------------------------------------------------------------------

TileLayer* Script::getTileLayerAt(int kind, const std::string& ref) {
    Layer* layer = tileLayerOwner(kind, ref, "getTileLayerAt");
    // The pointer is borrowed: the layer goes on owning its tile layer.
    return layer ? layer->tiles.get() : nullptr;
}

Tile* Script::getTileAt(double row, double col, int kind, const std::string& ref) {
    Layer* layer = tileLayerOwner(kind, ref, "getTileAt");
    // The single-cell queries below go through here, so they share its truncation of cell numbers
    // and its log line for a bad layer, which names getTileAt whichever of them was called.
    return layer ? layer->tiles->getTileAt(cellOf(row), cellOf(col)) : nullptr;
}

bool Script::tileExistsAt(double row, double col, int kind, const std::string& ref) {
    return getTileAt(row, col, kind, ref) != nullptr;
}

int Script::getTileIDAt(double row, double col, int kind, const std::string& ref) {
    Tile* tile = getTileAt(row, col, kind, ref);
    // -1 stands for an empty cell as well as for a missing layer.
    return tile ? tile->tileID : -1;
}

int Script::getTileColIDAt(double row, double col, int kind, const std::string& ref) {
    Tile* tile = getTileAt(row, col, kind, ref);
    // A tile without a collision shape has -1 as its collisionID, so the result does not tell it
    // from an empty cell.
    return tile ? tile->collisionID : -1;
}

std::string Script::getTileDataAt(double row, double col, int kind, const std::string& ref) {
    Tile* tile = getTileAt(row, col, kind, ref);
    return tile ? tile->metadata : std::string();
}

int Script::getTilesetIDAt(double row, double col, int kind, const std::string& ref) {
    Tile* tile = getTileAt(row, col, kind, ref);
    return tile && tile->parent ? tile->parent->ID : -1;
}

int Script::getTilesetIDByName(const std::string& name) {
    Data* data = Data::instance();
    Resource* const* found = data ? data->resourceMap.find(name) : nullptr;
    // The name may belong to a resource of another kind, so the cast decides; anything but a
    // tileset gives -1.
    return found && dynamic_cast<Tileset*>(*found) ? (*found)->ID : -1;
}

bool Script::tileCollisionAt(double row, double col, int kind, const std::string& ref) {
    bool hadDigits = false;
    // A negative number as the ID, such as "-1", asks about all interactive layers at once.
    // parseInt has to run before hadDigits is read, since the call fills it in; text without
    // digits goes on to the ordinary lookup.
    if (kind == 0 && parseInt(ref, &hadDigits) < 0 && hadDigits) {
        if (!engine) return false;
        for (const std::shared_ptr<Layer>& layer : engine->interactiveLayers) {
            Tile* tile = layer && layer->tiles ? layer->tiles->getTileAt(cellOf(row), cellOf(col)) : nullptr;
            // One tile with a collision shape on any layer settles it, so the search ends there.
            if (tile && tile->collisionID != -1) return true;
        }
        return false;
    }
    Tile* tile = getTileAt(row, col, kind, ref);
    return tile && tile->collisionID != -1;
}

int Script::getTilePosition(const platform::Value& axis, double position) {
    // Only the number 0 selects columns. Any other value, even one that is not a number, selects
    // rows.
    const bool columns = axis.isNumber() && axis.asFloat() == 0;
    const int size = columns ? sceneTileWidth() : sceneTileHeight();
    if (size <= 0) {
        platform::trace("getTilePosition: the scene has no tile size.");
        return 0;
    }
    // Floor rather than truncation keeps positions left of or above the scene out of cell 0: with
    // a size of 32, position 31 is in cell 0 and position -1 in cell -1.
    const double cell = std::floor(position / size);
    // The clamp comes before the cast because an out-of-range conversion is undefined. An infinite
    // or NaN position gives cell 0.
    return std::isfinite(cell) ? static_cast<int>(std::clamp(cell, -2147483648.0, 2147483647.0)) : 0;
}

// Checks the layer, the cell and the tileset before it changes anything, so a call that fails
// there leaves the cell as it was. After that the old collision is cleared, the tile is placed,
// and animation and collision are set up for the new tile.
void Script::setTileAt(double row, double col, int kind, const std::string& ref, double tilesetID,
                       double tileIndex) {
    const int r = cellOf(row), c = cellOf(col);
    Layer* layer = tileLayerOwner(kind, ref, "setTileAt");
    if (!layer) return;
    TileLayer& tiles = *layer->tiles;
    // Tested here because the steps below write to the cell. A row or column that cellOf could not
    // convert arrives as -1 and is refused too.
    if (r < 0 || c < 0 || r >= tiles.numRows || c >= tiles.numCols) {
        platform::trace("setTileAt: cell (" + std::to_string(r) + ", " + std::to_string(c) +
                        ") lies outside layer " + layerText(kind, ref) + ".");
        return;
    }
    Data* data = Data::instance();
    const int setID = cellOf(tilesetID);
    auto* tileset = data ? dynamic_cast<Tileset*>(data->findResource(setID)) : nullptr;
    if (!tileset) {
        platform::trace("setTileAt: resource " + std::to_string(setID) + " is not a tileset.");
        return;
    }
    const int index = cellOf(tileIndex);
    // An index outside the tileset gives a null tile, which is not an error: the cell is then
    // emptied.
    Tile* tile = index >= 0 && static_cast<size_t>(index) < tileset->tiles.size()
                     ? tileset->tiles[index].get()
                     : nullptr;

    // This has to happen even when the new tile is null or has no collision, as nothing further
    // down would then take the old shape away.
    clearCellCollision(*layer, r, c);
    tiles.setTileAt(r, c, tile);
    if (tile) {
        auto& animated = engine->animatedTiles;
        // The Tile object belongs to the tileset and is shared by all cells that show it, so it is
        // listed once however often it is placed. A tile with a single duration has nothing to
        // animate.
        if (tile->pixels && tile->durations.size() > 1 &&
            std::find(animated.begin(), animated.end(), tile) == animated.end())
            animated.push_back(tile);
        if (tile->collisionID != -1 && Engine::NO_PHYSICS) {
            // In this mode collision is a mark in the layer's grid, with the column first, and the
            // tile's shape is not looked up.
            if (layer->tiles->grid) layer->tiles->grid->setTile(c, r);
        } else if (tile->collisionID != -1) {
            const GameModel* model = GameModel::instance();
            const PolygonDef* shape = model ? model->shapes.find(tile->collisionID) : nullptr;
            // The tile is already in place at this point, so with an unknown shape it stays
            // visible but has no collision.
            if (!shape) {
                platform::trace("setTileAt: tile " + std::to_string(tile->tileID) +
                                " names collision shape " + std::to_string(tile->collisionID) +
                                ", which the game does not have.");
            } else {
                const int w = sceneTileWidth(), h = sceneTileHeight();
                // Scaled on a copy, because the model's shape serves every tile that names it.
                PolygonDef scaled = *shape;
                for (Vec2& v : scaled.vertices) {
                    // 0.03125 is 1/32, so a tile width of 32 leaves x unchanged, 64 doubles it and
                    // 16 halves it. The height does the same for y, which lets tiles that are not
                    // square stretch the shape.
                    v.x *= w * 0.03125;
                    v.y *= h * 0.03125;
                }
                // The position goes in physical units, while w and h are the scene's tile size as
                // it stands.
                createDynamicTile(scaled, Engine::toPhysicalUnits(c * w), Engine::toPhysicalUnits(r * h),
                                  layer->ID, w, h);
            }
        }
    }
    // Set after a cell has been emptied as well as after one has been filled. The engine needs no
    // test here, since the layer was found through it.
    engine->tileUpdated = true;
}

void Script::removeTileAt(double row, double col, int kind, const std::string& ref) {
    const int r = cellOf(row), c = cellOf(col);
    Layer* layer = tileLayerOwner(kind, ref, "removeTileAt");
    if (!layer) return;
    // Read before the cell is emptied, because its collisionID decides whether there is anything
    // to clear. An already empty cell ends the call with tileUpdated untouched.
    Tile* tile = layer->tiles->getTileAt(r, c);
    if (!tile) return;
    // A tile without a shape has no terrain actor or grid mark of its own, so the lookup is
    // skipped for it.
    if (tile->collisionID != -1) clearCellCollision(*layer, r, c);
    layer->tiles->setTileAt(r, c, nullptr);
    engine->tileUpdated = true;
}

// Entries are matched by this text alone, so storing and finding must both pass the cell's pixel
// corner; a position that prints differently names another entry. The layer ID keeps the same cell
// on two layers apart.
std::string Script::dynamicTileKey(double x, double y, int layerID) {
    return "ID-" + platform::formatFloat(x) + "-" + platform::formatFloat(y) + "-" + std::to_string(layerID);
}

// Takes the position in physical units. The actor is made and put on its layer first, then any
// earlier actor of the cell is removed, and only then is the new one filed.
void Script::createDynamicTile(const PolygonDef& shape, double x, double y, int layerID, double width,
                               double height) {
    if (!engine) return;
    ActorArgs args;
    args.engine = engine;
    // Terrain actors made here all carry this same ID, so they cannot be told apart by it;
    // dynamicTiles is what leads back to the one for a cell.
    args.ID = Utils::INTEGER_MAX;
    args.groupID = GameModel::TERRAIN_ID;
    args.x = x;
    args.y = y;
    args.layerID = layerID;
    args.width = width;
    args.height = height;
    args.isStationary = true;
    args.shape = ShapeDef(shape);
    args.typeID = -1;
    args.autoScale = false;
    std::shared_ptr<Actor> made = Actor::create(args);
    // The reference is taken before the pointer is moved into sceneActors, since made is empty
    // afterwards. From then on sceneActors holds the actor, and dynamicTiles only points at it.
    Actor& actor = *made;
    engine->sceneActors.push_back(std::move(made));
    actor.name = "Terrain";
    // The picture is drawn by the tile layer; this actor supplies just the shape.
    actor.visible = false;
    engine->moveActorToLayer(actor, layerID);
    // An actor filed earlier under the cell would otherwise stay in play, unreachable.
    removeDynamicTile(Engine::toPixelUnits(x), Engine::toPixelUnits(y), layerID);
    // Must follow the removal above, which would otherwise find and remove the new actor. The
    // position is converted back to pixels because removeDynamicTile is also called with pixel
    // positions.
    engine->dynamicTiles[dynamicTileKey(Engine::toPixelUnits(x), Engine::toPixelUnits(y), layerID)] = &actor;
}

// Turns a contact point into a cell and returns the first tile there that has a collision shape,
// or null. It gives up at once when neither side of the contact was a tile.
Tile* Script::getTileForContact(bool thisWithTile, bool otherWithTile, double pointX, double pointY,
                                double normalX, double normalY) {
    if ((!thisWithTile && !otherWithTile) || !engine) return nullptr;
    // Rounds to the nearest whole pixel, with halves going up. This lets the border test below
    // compare exactly, and it turns a very small normal component into 0, so that it causes no
    // shift.
    const auto pixel = [](double v) { return std::floor(Engine::toPixelUnits(v) + 0.5); };
    double nx = pixel(normalX), ny = pixel(normalY), x = pixel(pointX), y = pixel(pointY);
    // The normal is reversed when the tile is on this side of the contact, so that the tests below
    // can read its sign the same way for both sides.
    if (thisWithTile) {
        nx = -nx;
        ny = -ny;
    }
    const int w = sceneTileWidth(), h = sceneTileHeight();
    // A point exactly on a border would count as part of the cell to its right. With a width of
    // 32, x = 64 is column 2; if nx is negative it becomes 63 and so column 1. The width is tested
    // first because fmod by 0 gives NaN.
    if (nx < 0 && w > 0 && std::fmod(x, w) == 0) x -= 1;
    if (ny < 0 && h > 0 && std::fmod(y, h) == 0) y -= 1;
    // Axis 0 asks for the column and axis 1 for the row.
    const int col = getTilePosition(0, x), row = getTilePosition(1, y);
    // The contact does not say which layer was hit, so the layers are searched in list order.
    // Tiles without a collision shape are passed over, as they cannot have caused the contact.
    for (const std::shared_ptr<Layer>& layer : engine->interactiveLayers) {
        Tile* tile = layer && layer->tiles ? layer->tiles->getTileAt(row, col) : nullptr;
        if (tile && tile->collisionID != -1) return tile;
    }
    return nullptr;
}

// ---- layers and drawing ---------------------------------------------------------------------

RegularLayer* Script::getLayer(int kind, const std::string& ref) {
    // Gives null for a missing layer without logging it, unlike namedLayer, so scripts can use it
    // to test whether a layer exists.
    return engine ? engine->getLayer(kind, ref) : nullptr;
}

int Script::getTopLayer() {
    return engine ? engine->getTopLayer() : -1;
}

int Script::getMiddleLayer() {
    return engine ? engine->getMiddleLayer() : -1;
}

int Script::getBottomLayer() {
    return engine ? engine->getBottomLayer() : -1;
}

void Script::showTileLayer(int kind, const std::string& ref) {
    if (RegularLayer* layer = namedLayer(kind, ref, "showTileLayer")) layer->alpha = 1;
}

void Script::hideTileLayer(int kind, const std::string& ref) {
    // Only the opacity changes: the layer stays in the engine and its tiles keep their collision.
    if (RegularLayer* layer = namedLayer(kind, ref, "hideTileLayer")) layer->alpha = 0;
}

void Script::fadeTileLayerTo(int kind, const std::string& ref, double opacity, double duration,
                             std::shared_ptr<motion::IEasing> easing) {
    RegularLayer* layer = namedLayer(kind, ref, "fadeTileLayerTo");
    if (!layer) return;
    // Tweened through the engine's own reference, so the tween cannot outlive the layer object.
    std::shared_ptr<RegularLayer> held = engine->layers.get(layer->ID);
    // The lookup by ID must give back the very object that was found by kind and ref; otherwise
    // the fade would run on a different layer.
    if (held.get() != layer) return;
    platform::Value properties = platform::Value::record();
    properties.mapRef()->set("alpha", opacity);
    auto actuator = motion::Actuate::tween(held, duration, properties);
    // Without an easing the fade runs at an even rate.
    if (actuator) actuator->ease(easing ? std::move(easing) : motion::Linear::easeNone());
}

void Script::setBlendModeForLayer(int kind, const std::string& ref, platform::BlendMode mode) {
    Layer* layer = tileLayerOwner(kind, ref, "setBlendModeForLayer");
    if (!layer) return;
    layer->tiles->blendName = std::string(platform::toString(mode));
    // Redrawn at once at the layer's own share of the camera position: a factor of 0.5 with
    // cameraX at -200 gives -100.
    layer->tiles->draw(static_cast<int>(layer->scrollFactorX * Engine::cameraX),
                       static_cast<int>(layer->scrollFactorY * Engine::cameraY));
}

void Script::setScrollFactorForLayer(int kind, const std::string& ref, double x, double y) {
    RegularLayer* layer = namedLayer(kind, ref, "setScrollFactorForLayer");
    // A background has its own setter, so it is tried before the plain fields are written. A layer
    // that is neither kind is left alone without a log line.
    if (auto* background = dynamic_cast<BackgroundLayer*>(layer)) {
        background->setScrollFactor(x, y);
    } else if (dynamic_cast<Layer*>(layer)) {
        layer->scrollFactorX = x;
        layer->scrollFactorY = y;
    }
}

void Script::setDrawingLayer(int kind, const std::string& ref) {
    if (Layer* layer = layerOfKind<Layer>(kind, ref, "setDrawingLayer")) pointDrawingAt(*layer);
}

void Script::setDrawingLayerToActorLayer(Actor* actor) {
    if (!actor || !engine) return;
    // The layer is looked up by the actor's current layerID, so moving the actor later does not
    // move the drawing target along.
    auto* layer = dynamic_cast<Layer*>(engine->layers.get(actor->layerID).get());
    if (layer) pointDrawingAt(*layer);
}

void Script::setDrawingLayerToSceneLayer() {
    if (!engine || !engine->g) return;
    // As in pointDrawingAt, a missing layer gives a null target instead of leaving the old one in
    // place.
    engine->g->graphics = engine->transitionLayer ? &engine->transitionLayer->graphics : nullptr;
    engine->g->canvas = engine->transitionBitmapLayer.get();
}

void Script::transitionToLayer(RegularLayer* layer) {
    // A null layer or one without a drawing surface of this kind changes nothing and is not
    // logged.
    if (auto* interactive = dynamic_cast<Layer*>(layer)) pointDrawingAt(*interactive);
}

// ---- backgrounds ----------------------------------------------------------------------------

void Script::setColorBackground(int color, int secondColor) {
    if (!engine) return;
    // Cleared before the colour is looked at, so that a transparent first colour simply leaves no
    // background.
    if (engine->colorLayer) engine->colorLayer->graphics.clear();
    if (color == ColorBackground::TRANSPARENT) return;
    // A transparent second colour means one plain fill; otherwise the two colours form a gradient.
    // Either object is local, so its address is good only during the engine call.
    if (secondColor == ColorBackground::TRANSPARENT) {
        ColorBackground fill(color);
        engine->setColorBackground(&fill);
    } else {
        GradientBackground fill(color, secondColor);
        engine->setColorBackground(&fill);
    }
}

void Script::setScrollSpeedForBackground(int kind, const std::string& ref, double x, double y) {
    // This exact text with kind 0 means all backgrounds. Other negative numbers are looked up as
    // ordinary IDs, unlike in tileCollisionAt.
    if (kind == 0 && ref == "-1") {
        if (engine)
            for (const std::shared_ptr<BackgroundLayer>& layer : engine->backgroundLayers)
                if (layer) layer->setScrollSpeed(x, y);
        return;
    }
    if (auto* layer = layerOfKind<BackgroundLayer>(kind, ref, "setScrollSpeedForBackground"))
        layer->setScrollSpeed(x, y);
}

void Script::changeBackground(int kind, const std::string& ref, const std::string& backgroundName) {
    Data* data = Data::instance();
    // The loop runs to its end, so among image backgrounds of the same name the last one is used.
    // The layer is looked up only once a background has been found.
    ImageBackground* kept = nullptr;
    if (data)
        for (ImageBackground* background : data->getResourcesOfType<ImageBackground>())
            if (background->name == backgroundName) kept = background;
    if (!kept) {
        platform::trace("changeBackground: there is no image background named \"" + backgroundName + "\".");
        return;
    }
    if (auto* layer = layerOfKind<BackgroundLayer>(kind, ref, "changeBackground")) layer->reload(kept->ID);
}

void Script::changeBackgroundImage(int kind, const std::string& ref,
                                   std::shared_ptr<platform::BitmapData> image) {
    if (!image) return;
    if (auto* layer = layerOfKind<BackgroundLayer>(kind, ref, "changeBackgroundImage"))
        layer->setImage(std::move(image));
}

void Script::addBackground(const std::string& backgroundName, const std::string& layerName, int order) {
    Data* data = Data::instance();
    Resource* const* found = data ? data->resourceMap.find(backgroundName) : nullptr;
    if (!found || !*found || !engine) {
        platform::trace("addBackground: there is no resource named \"" + backgroundName + "\".");
        return;
    }
    auto layer = std::make_shared<BackgroundLayer>(engine->getNextLayerID(), layerName, order, 0, 0, 1,
                                                   platform::BlendMode::NORMAL, (*found)->ID, false);
    // Loaded before it is inserted, so the engine does not receive a layer that has yet to load
    // its background.
    layer->load();
    engine->insertLayer(layer, order);
}

void Script::addBackgroundFromImage(std::shared_ptr<platform::BitmapData> image, bool repeats,
                                    const std::string& layerName, int order) {
    if (!image || !engine) {
        platform::trace("addBackgroundFromImage: no image given.");
        return;
    }
    // The resource ID is -1 because the picture comes from the caller and not from a resource;
    // loadFromImg therefore takes the place of load.
    auto layer = std::make_shared<BackgroundLayer>(engine->getNextLayerID(), layerName, order, 0, 0, 1,
                                                   platform::BlendMode::NORMAL, -1, false);
    layer->loadFromImg(std::move(image), repeats);
    engine->insertLayer(layer, order);
}

void Script::removeBackground(int kind, const std::string& ref) {
    // A layer can only be found through the engine, so the engine needs no separate test.
    if (auto* layer = layerOfKind<BackgroundLayer>(kind, ref, "removeBackground")) engine->removeLayer(layer);
}

// ---- atlases --------------------------------------------------------------------------------

void Script::loadAtlas(int atlasID) {
    // Only records the request; nothing is loaded during this call, so atlasIsLoaded need not
    // change at once. The ID is its own key, so asking twice leaves one entry.
    if (engine) engine->atlasesToLoad.set(atlasID, atlasID);
}

void Script::unloadAtlas(int atlasID) {
    if (engine) engine->atlasesToUnload.set(atlasID, atlasID);
}

bool Script::atlasIsLoaded(int atlasID) {
    const GameModel* model = GameModel::instance();
    const auto* atlas = model ? model->atlases.find(atlasID) : nullptr;
    // An ID the model does not know gives false, just like an atlas that is not active.
    return atlas && *atlas && (*atlas)->active;
}

}  // namespace zentrel
