// The engine's layer stack: building it from the scene description, finding, inserting,
// removing and reordering layers, and moving actors between them.

#include <algorithm>

#include "core/Engine.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/Layer.h"
#include "graphics/LayerFactory.h"
#include "io/NumberParse.h"
#include "models/Background.h"
#include "models/Scene.h"
#include "models/Tileset.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

namespace zentrel {

void Engine::setColorBackground(Background* background) {
    if (!background || !colorLayer) return;
    // The fill is sized in scaled pixels, cut to whole numbers: a screenWidth of 480 at a SCALE of
    // 1.5 gives 720.
    background->draw(colorLayer->graphics, 0, 0, static_cast<int>(screenWidth * SCALE),
                     static_cast<int>(screenHeight * SCALE));
}

// Empties the engine's own indexes only; the layers that are children of master stay there.
void Engine::clearLayers() {
    layers.clear();
    layersByName.clear();
    layersToDraw.clear();
    interactiveLayers.clear();
    backgroundLayers.clear();
    actorsPerLayer.clear();
    animatedTiles.clear();
}

void Engine::initLayers() {
    if (!scene || !master) return;
    if (scene->colorBackground)
        setColorBackground(scene->colorBackground.get());
    else if (colorLayer)
        colorLayer->graphics.clear();  // no fill of the previous scene shows through
    // Must come before animatedTiles is filled from the scene, since clearLayers empties that list
    // as well.
    clearLayers();
    animatedTiles = scene->animatedTiles;
    for (Tile* tile : animatedTiles) {
        if (!tile) continue;
        tile->currFrame = 0;
        tile->currTime = 0;
    }
    // Every scene starts without positions and without a stand-in container, so that nothing of
    // the previous scene's stack is read or receives actors.
    topLayer = middleLayer = bottomLayer = -1;
    defaultGroup.reset();

    // The scene's orders count from the front; the stack is drawn from the back.
    std::map<int, std::shared_ptr<RegularLayer>> byOrder;
    for (const LayerDef& def : scene->layers) {
        std::shared_ptr<RegularLayer> layer = makeLayer(*scene, def);
        if (!layer) continue;
        // Registered before the order is looked at, so a layer with a negative order is still
        // found by ID and by name although it gets no place in the stack.
        layers.set(def.ID, layer);
        layersByName[def.name] = layer;
        if (auto l = std::dynamic_pointer_cast<Layer>(layer))
            interactiveLayers.push_back(l);
        else if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer))
            backgroundLayers.push_back(b);
        if (def.order < 0) {
            platform::trace("Scene " + std::to_string(scene->ID) + ": layer " + std::to_string(def.ID) +
                            " (" + def.name + ") has the order " + std::to_string(def.order) +
                            " and is not shown");
            continue;
        }
        // Of two layers with the same order, the later one takes the place in the stack.
        byOrder[def.order] = layer;
    }
    // Turns the orders round: with orders 0, 1 and 2 the highest is 2, so order 0 gets position 2,
    // in front, and order 2 gets position 0, at the back.
    const int highest = byOrder.empty() ? -1 : byOrder.rbegin()->first;
    for (const auto& [order, layer] : byOrder) {
        layer->order = highest - order;
        layersToDraw[highest - order] = layer;
    }

    int met = 0;
    // An index among the interactive layers, counted from the back: three give 1, the second one
    // met, and four give 2, the third.
    const int middle = static_cast<int>(interactiveLayers.size() / 2);
    // The map runs from the lowest position up, so master receives its children from back to
    // front.
    for (const auto& [d, layer] : layersToDraw) {
        if (auto* background = dynamic_cast<BackgroundLayer*>(layer.get())) {
            background->load();
            master->addChild(layer);
        } else if (auto* interactive = dynamic_cast<Layer*>(layer.get())) {
            master->addChild(layer);
            actorsPerLayer[interactive->ID] = interactive->actorContainer;
            if (met == 0) bottomLayer = d;
            if (met == middle) middleLayer = d;
            topLayer = d;
            // Overwritten at each interactive layer, so it ends as the container of the frontmost
            // one, as topLayer ends at its position.
            defaultGroup = interactive->actorContainer;
            ++met;
            if (NO_PHYSICS) mountCollisionGrid(*interactive);
        }
    }
    // With no interactive layer shown, a plain layer in front of the backgrounds takes the actors.
    // It is not entered in layersToDraw, so getTopLayer still gives -1.
    if (!defaultGroup) {
        auto standIn = std::make_shared<RegularLayer>(0, "", 0, 1.0, 1.0, 1.0, std::nullopt);
        master->addChild(standIn);
        defaultGroup = standIn;
    }
}

// Reads positions back from master's child list, so it has to run after each change to that list,
// as insertLayer, removeLayer and moveLayerToOrder do.
void Engine::refreshLayers() {
    if (!master) return;
    const int n = master->numChildren();
    int met = 0;
    const int middle = static_cast<int>(interactiveLayers.size() / 2);
    for (int i = 0; i < n; ++i) {
        auto layer = std::dynamic_pointer_cast<RegularLayer>(master->getChildPtrAt(i));
        if (!layer) continue;  // only layers are put there
        layersToDraw[i] = layer;
        // A background takes up a position but does not count towards the bottom, middle and top
        // layers.
        if (!dynamic_cast<Layer*>(layer.get())) continue;
        if (met == 0) bottomLayer = i;
        if (met == middle) middleLayer = i;
        topLayer = i;
        ++met;
    }
}

namespace {
// topLayer, middleLayer and bottomLayer are positions, while callers want IDs: with a background
// at 0 and the layer of ID 7 at 1, topLayer is 1 and getTopLayer gives 7. A position with no layer
// gives -1.
int idAt(const std::map<int, std::shared_ptr<RegularLayer>>& layersToDraw, int position) {
    auto it = layersToDraw.find(position);
    return it == layersToDraw.end() || !it->second ? -1 : it->second->ID;
}
}  // namespace

int Engine::getTopLayer() const {
    return idAt(layersToDraw, topLayer);
}

int Engine::getMiddleLayer() const {
    return idAt(layersToDraw, middleLayer);
}

int Engine::getBottomLayer() const {
    return idAt(layersToDraw, bottomLayer);
}

RegularLayer* Engine::getLayer(int refType, const std::string& ref) {
    // A refType of 0 takes ref as the text of an ID; any other value takes it as a layer name.
    if (refType != 0) {
        auto it = layersByName.find(ref);
        return it == layersByName.end() ? nullptr : it->second.get();
    }
    return layers.get(parseInt(ref)).get();
}

int Engine::getNumberOfLayers() const {
    return master ? master->numChildren() : 0;
}

int Engine::getOrderOfLayer(int refType, const std::string& ref) {
    RegularLayer* layer = getLayer(refType, ref);
    return layer ? layer->order : -1;
}

int Engine::getNumberOfActorsWithinLayer(int refType, const std::string& ref) {
    // The cast fails for a background and for an unknown layer alike, and both count as 0 actors.
    auto* layer = dynamic_cast<Layer*>(getLayer(refType, ref));
    return layer && layer->actorContainer ? layer->actorContainer->numChildren() : 0;
}

int Engine::getNextLayerID() {
    int highest = -1;
    for (const std::shared_ptr<RegularLayer>& layer : layers.toArray())
        if (layer) highest = std::max(highest, layer->ID);
    return highest + 1;
}

void Engine::insertLayer(std::shared_ptr<RegularLayer> layer, int position) {
    if (!layer || !master) return;
    // The upper bound is one past the last child, so a layer can be added in front: with three
    // children, position 5 becomes 3.
    master->addChildAt(layer, std::clamp(position, 0, master->numChildren()));
    if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer))
        backgroundLayers.push_back(b);
    else if (auto l = std::dynamic_pointer_cast<Layer>(layer))
        interactiveLayers.push_back(l);
    // All lists are filled before refreshLayers, which takes the middle from the size of
    // interactiveLayers.
    layers.set(layer->ID, layer);
    layersByName[layer->layerName] = layer;
    refreshLayers();
}

void Engine::removeLayer(RegularLayer* layer) {
    if (!layer || !master) return;
    // Holds the layer to the end of the method: the lists below give up their references while the
    // bare pointer is still compared and its name read.
    std::shared_ptr<platform::DisplayObject> held = master->removeChild(layer);
    std::erase_if(backgroundLayers, [layer](const auto& b) { return b.get() == layer; });
    std::erase_if(interactiveLayers, [layer](const auto& l) { return l.get() == layer; });
    for (const std::shared_ptr<RegularLayer>& entry : layers.toArray()) {
        if (entry.get() == layer) {
            layers.remove(entry);
            break;
        }
    }
    // Only this layer's own name entry goes, not another layer's of the same name.
    if (auto it = layersByName.find(layer->layerName); it != layersByName.end() && it->second.get() == layer)
        layersByName.erase(it);
    refreshLayers();
}

void Engine::moveLayerToOrder(int refType, const std::string& ref, int position) {
    RegularLayer* layer = getLayer(refType, ref);
    if (!layer || !master || master->numChildren() == 0) return;
    // The layer is among the children already, so the last index is the limit. The test for no
    // children above also keeps the bounds of clamp in order, as 0 and -1 would not be.
    position = std::clamp(position, 0, master->numChildren() - 1);
    if (layer->order == position) return;
    master->setChildIndex(layer, position);
    refreshLayers();
}

void Engine::setScrollFactor(int layerID, double x, std::optional<double> y) {
    std::shared_ptr<RegularLayer> layer = layers.get(layerID);
    if (!layer) return;
    layer->scrollFactorX = x;
    // Without a y, both axes scroll by x.
    layer->scrollFactorY = y.value_or(x);
}

platform::DisplayObjectContainer* Engine::actorContainerFor(int layerID, const char* fallbackLine) {
    // An entry with a null container counts as missing. The fallback can itself be null, so both
    // callers test the result.
    if (auto it = actorsPerLayer.find(layerID); it != actorsPerLayer.end() && it->second)
        return it->second.get();
    platform::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
    platform::trace(fallbackLine);
    return defaultGroup.get();
}

void Engine::moveActorToLayer(ActorBase& actor, int layerID) {
    platform::DisplayObjectContainer* container =
        actorContainerFor(layerID, "Putting actor inside default group");
    if (container) {
        if (std::shared_ptr<platform::DisplayObject> shown = actor.getDisplayObject())
            container->addChild(shown);
    }
    // The requested ID is kept even when the actor went into the default group.
    actor.layerID = layerID;
}

void Engine::removeActorFromLayer(ActorBase& actor, int layerID) {
    platform::DisplayObjectContainer* container = actorContainerFor(layerID, "Assuming default group");
    std::shared_ptr<platform::DisplayObject> shown = actor.getDisplayObject();
    // Taken out only if it is a child of this very container, as the fallback may not be where the
    // actor is shown.
    if (container && shown && container->getChildIndex(shown.get()) >= 0) container->removeChild(shown.get());
}

// Off the actor's own layer and on top of layerID's actors.
void Engine::changeActorLayer(ActorBase& actor, int layerID) {
    // Has to run while actor.layerID still names the old layer.
    removeActorFromLayer(actor, actor.layerID);
    actor.layerID = layerID;
    moveActorToLayer(actor, layerID);
}

void Engine::moveToLayer(ActorBase& actor, int refType, const std::string& ref) {
    auto* layer = dynamic_cast<Layer*>(getLayer(refType, ref));
    // An actor already on the layer keeps its place among that layer's actors; a background or an
    // unknown layer changes nothing.
    if (!layer || layer->ID == actor.layerID) return;
    changeActorLayer(actor, layer->ID);
}

void Engine::bringToFront(ActorBase& actor) {
    // Unlike moveToLayer, this has no test for the same layer: an actor already on the top layer
    // is taken off and added again.
    changeActorLayer(actor, getTopLayer());
}

void Engine::sendToBack(ActorBase& actor) {
    changeActorLayer(actor, getBottomLayer());
}

void Engine::bringForward(ActorBase& actor) {
    moveForwardOrBackward(actor, 1);
}

void Engine::sendBackward(ActorBase& actor) {
    moveForwardOrBackward(actor, -1);
}

// The next interactive layer from the actor's layer's order in the direction of step, passing
// background layers; an actor whose layer id names no layer stays where it is.
void Engine::moveForwardOrBackward(ActorBase& actor, int step) {
    std::shared_ptr<RegularLayer> own = layers.get(actor.layerID);
    if (!own) return;
    // With interactive layers at 0 and 2 and a background at 1, a step forward from 0 passes 1 and
    // ends on 2. From 2 the next position, 3, has no entry, and the actor stays.
    for (int p = own->order + step;; p += step) {
        auto it = layersToDraw.find(p);
        if (it == layersToDraw.end()) return;
        if (auto* layer = dynamic_cast<Layer*>(it->second.get())) {
            changeActorLayer(actor, layer->ID);
            return;
        }
    }
}

}  // namespace zentrel
