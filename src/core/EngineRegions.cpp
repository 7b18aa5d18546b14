// The scene's regions and terrain regions: making them from boxes, circles and shapes, their
// tables and IDs, the inside test, their part of the scene load and of every step.

#include <algorithm>
#include <cmath>

#include "actors/Region.h"
#include "actors/Terrain.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace zentrel {

// The tables hold plain pointers and own nothing. Since reuseIterator makes every walk of the
// table share one iterator, one walk must not be started inside another that still has regions to
// visit.
std::unique_ptr<IntHashTable<Region*>> Engine::newRegionTable() {
    auto table = std::make_unique<IntHashTable<Region*>>(32);
    table->reuseIterator = true;
    return table;
}

// Gives sceneActors the ownership and returns a plain pointer for the region tables and callers,
// valid while sceneActors holds the entry. The pointer is taken first because the move leaves made
// empty.
template <class A>
A* Engine::keep(std::shared_ptr<A> made) {
    A* raw = made.get();
    sceneActors.push_back(std::move(made));
    return raw;
}

// ---- regions ----------------------------------------------------------------------------------

Region* Engine::createRegion(double x, double y, const ShapeDef& shape, bool offset) {
    Region* region = keep(Region::create(this, x, y, {shape}));
    if (offset) {
        // x and y come in physics units and name the top left corner, so they are scaled to pixels
        // and moved by half the size. The size is known only once the region exists. With a scale
        // of 10, x = 5 and a width of 40, setX gets 50 + 20 = 70.
        region->setX(x * physicsScale + region->regionWidth * 0.5);
        region->setY(y * physicsScale + region->regionHeight * 0.5);
    }
    addRegion(region);
    return region;
}

// Takes pixels. Only the position is divided by physicsScale here, and createRegion multiplies it
// back before adding half the size. Without physics no shape is built: the region gets an empty
// shape list and its bounds instead.
Region* Engine::createBoxRegion(double x, double y, double w, double h) {
    x /= physicsScale;
    y /= physicsScale;
    if (NO_PHYSICS) {
        // The region takes its simple bounds in pixels, as the scene loader gives them.
        const platform::Rectangle bounds{0, 0, w, h};
        Region* region = keep(Region::create(this, x, y, {}, bounds));
        addRegion(region);
        return region;
    }
    return createRegion(x, y, Actor::createBox(w, h), true);
}

Region* Engine::createCircularRegion(double x, double y, double r) {
    x /= physicsScale;
    y /= physicsScale;
    if (NO_PHYSICS) {
        // The bounds are the square around the circle, so a radius of 15 gives 30 by 30. They are
        // in pixels, which is why r is divided only after this branch.
        Region* region = keep(Region::create(this, x, y, {}, platform::Rectangle{0, 0, 2 * r, 2 * r}));
        addRegion(region);
        return region;
    }
    r /= physicsScale;
    return createRegion(x, y, CircleDef{r, {}}, true);
}

// A region that already has an ID keeps it, as those of the scene load do; one with UNSET_ID gets
// the next free number. The ID must be settled before the table entry is made, as it is the key.
void Engine::addRegion(Region* region) {
    if (!region) return;
    if (region->ID == Region::UNSET_ID) region->ID = nextRegionID();
    regions->set(region->ID, region);
    if (NO_PHYSICS)
        if (Group* group = getGroup(GameModel::REGION_ID)) group->addChild(region);
}

void Engine::removeRegion(int ID) {
    Region* region = getRegion(ID);
    if (!region) return;
    // The entry goes before destroy(), so a lookup by this ID made during the destruction no
    // longer finds the region.
    regions->clr(region->ID);
    region->destroy();
    if (NO_PHYSICS)
        if (Group* group = getGroup(GameModel::REGION_ID)) group->removeChild(region);
}

Region* Engine::getRegion(int ID) {
    return regions->get(ID);
}

// One more than the greatest ID in the table: 0, 1 and 5 give 6, and an empty table gives 0. Gaps
// are not filled, but the greatest ID comes back into use once its region is removed.
int Engine::nextRegionID() {
    int greatest = -1;
    auto it = regions->iterator();
    while (it->hasNext())
        if (Region* region = it->next()) greatest = std::max(greatest, region->ID);
    return greatest + 1;
}

bool Engine::isInRegion(Actor* actor, Region* region) {
    // Membership is tested by ID, not by pointer. A null region or one whose ID has left the table
    // is traced and counts as not containing the actor.
    if (region && regions->hasKey(region->getID())) return region->containsActor(actor);
    platform::trace("Region does not exist.");
    return false;
}

void Engine::updateRegions(double elapsed) {
    if (regions->isEmpty()) return;
    // The shared iterator: a listener that walks the table (nextRegionID) ends this walk after
    // the region it is at; the rest report in the next step.
    auto it = regions->iterator();
    while (it->hasNext())
        if (Region* region = it->next()) region->innerUpdate(elapsed, true);
}

// ---- terrain regions --------------------------------------------------------------------------

Terrain* Engine::createTerrainRegion(double x, double y, const ShapeDef& shape, bool offset, int groupID) {
    Terrain* terrain = keep(Terrain::create(this, x, y, {shape}, groupID));
    if (offset) {
        // The same step from corner to centre as in createRegion, again in pixels.
        terrain->setX(x * physicsScale + terrain->regionWidth * 0.5);
        terrain->setY(y * physicsScale + terrain->regionHeight * 0.5);
    }
    addTerrainRegion(terrain);
    return terrain;
}

Terrain* Engine::createBoxTerrainRegion(double x, double y, double w, double h, int groupID) {
    return createTerrainRegion(x / physicsScale, y / physicsScale, Actor::createBox(w, h), true, groupID);
}

// The radius is divided along with the position, as the shape is built in physics units. Unlike
// the plain regions, terrain has no separate path for NO_PHYSICS.
Terrain* Engine::createCircularTerrainRegion(double x, double y, double r, int groupID) {
    return createTerrainRegion(x / physicsScale, y / physicsScale, CircleDef{r / physicsScale, {}}, true,
                               groupID);
}

void Engine::addTerrainRegion(Terrain* terrain) {
    if (!terrain) return;
    if (terrain->ID == Terrain::UNSET_ID) terrain->ID = nextTerrainRegionID();
    // A terrain region with an ID already in the map replaces that entry; the earlier one is not
    // destroyed here.
    terrainRegions[terrain->ID] = terrain;
}

void Engine::removeTerrainRegion(int ID) {
    // The pointer is fetched before the erase, which would otherwise lose it. An unknown ID erases
    // nothing and destroys nothing.
    Terrain* terrain = getTerrainRegion(ID);
    terrainRegions.erase(ID);
    if (terrain) terrain->destroy();
}

// Uses find because operator[] would add a null entry for an unknown ID.
Terrain* Engine::getTerrainRegion(int ID) {
    auto it = terrainRegions.find(ID);
    return it == terrainRegions.end() ? nullptr : it->second;
}

int Engine::nextTerrainRegionID() {
    int greatest = -1;
    for (const auto& [id, terrain] : terrainRegions)
        if (terrain) greatest = std::max(greatest, terrain->ID);
    return greatest + 1;
}

// ---- the scene load ---------------------------------------------------------------------------

void Engine::loadRegions() {
    // The new table is made even when there is no scene, so that the other region methods have one
    // to work on.
    regions = newRegionTable();
    if (!scene) return;
    for (const auto& [key, def] : scene->regions) {
        Region* region = keep(Region::create(this, def.x, def.y, def.shapes, def.simpleBounds));
        region->name = def.name;
        // With physics the position is turned into pixels and centred; without it the region stays
        // where Region::create put it.
        if (!NO_PHYSICS) {
            region->setX(def.x * physicsScale + region->regionWidth * 0.5);
            region->setY(def.y * physicsScale + region->regionHeight * 0.5);
        }
        // Set before addRegion, which would otherwise number the region itself and lose the
        // scene's ID.
        region->ID = def.ID;
        addRegion(region);
    }
}

void Engine::loadTerrainRegions() {
    // Cleared before the early return, so no terrain of an earlier scene remains in the map even
    // when nothing is loaded.
    terrainRegions.clear();
    if (NO_PHYSICS || !scene) return;
    for (const auto& [key, def] : scene->terrainRegions) {
        Terrain* terrain = keep(Terrain::create(this, def.x, def.y, def.shapes, def.groupID, def.fillColor));
        terrain->name = def.name;
        terrain->setX(def.x * physicsScale + terrain->regionWidth * 0.5);
        terrain->setY(def.y * physicsScale + terrain->regionHeight * 0.5);
        terrain->ID = def.ID;
        addTerrainRegion(terrain);
    }
}

}  // namespace zentrel
