// The actors' part of a scene's lifetime: the terrain outlines, the placed actors, the camera and
// the actors queued for the scene when it loads, and the teardown that ends every actor once.

#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "core/utils/Utils.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace zentrel {

// Static bodies of the outline's two-sided edges, on no layer and never drawn; made directly, so
// they get no id of their own and none of the engine's actor tables.
void Engine::loadTerrainOutlines() {
    if (NO_PHYSICS || !scene) return;
    for (const Wireframe& outline : scene->wireframes) {
        ActorArgs args;
        args.engine = this;
        args.ID = Utils::INTEGER_MAX;
        args.groupID = GameModel::TERRAIN_ID;
        args.x = outline.x;
        args.y = outline.y;
        args.layerID = getTopLayer();
        args.width = static_cast<int>(outline.width);
        args.height = static_cast<int>(outline.height);
        args.isStationary = true;
        args.shape = std::vector<BuiltShape>{};
        std::shared_ptr<Actor> made = Actor::create(args);
        Actor& actor = *made;
        sceneActors.push_back(std::move(made));
        if (actor.body) {
            FixtureDef material;
            material.friction = 1.0;
            material.density = 0.1;
            material.groupID = GameModel::TERRAIN_ID;
            for (const EdgeDef& edge : outline.shape)
                actor.body.createEdgeFixture(edge, material, &actor, "a terrain outline's edge");
        }
        actor.name = "Terrain";
        actor.typeID = -1;
        actor.visible = false;
        if (Group* group = getGroup(GameModel::TERRAIN_ID)) group->addChild(&actor);
    }
}

void Engine::loadActors() {
    actorsToCreate.clear();
    if (!scene) return;
    for (const auto& [id, placement] : scene->actors)
        if (Actor* actor = createActor(placement, true)) actorsToCreate.push_back(actor);
}

void Engine::loadCamera() {
    ActorArgs args;
    args.engine = this;
    args.ID = -1;
    args.groupID = GameModel::DOODAD_ID;
    args.layerID = getTopLayer();
    args.width = args.height = 2.0;
    args.isSensor = true;
    args.isKinematic = true;
    std::shared_ptr<Actor> made = Actor::create(args);
    made->name = "Camera";
    made->isCamera = true;
    camera = made.get();
    sceneActors.push_back(std::move(made));
    cameraX = cameraY = 0;
}

void Engine::loadDeferredActors() {
    // Requests made while these are created belong to the scene after this one.
    std::vector<DeferredActor> queued;
    queued.swap(actorsToCreateInNextScene);
    for (const DeferredActor& request : queued)
        Script::lastCreatedActor = createActorOfType(request.type, request.x, request.y, request.layer);
}

void Engine::initActorScripts() {
    // By index: a script may place more actors while the list is walked.
    for (size_t i = 0; i < actorsToCreate.size(); ++i) actorsToCreate[i]->initScripts();
    actorsToCreate.clear();
}

void Engine::destroyCamera() {
    if (auto* actor = dynamic_cast<Actor*>(camera)) actor->destroy();
    camera = nullptr;
}

// Every actor destroys its own body first (ending its contacts while both sides still exist);
// the world then frees only what no actor owns (its ground body and joints) when it goes at the
// end of the teardown. So no body is destroyed twice, retired ones included.
void Engine::destroyWorldContents() {
    for (const std::shared_ptr<Actor>& actor : sceneActors) actor->destroy();
}

void Engine::destroyPooledActors() {
    actorsOfType.clear();
    recycledActorsOfType.clear();
}

void Engine::destroyLiveActors() {
    for (const std::shared_ptr<Actor>& actor : sceneActors) actor->destroy();
    hudActors.clear();
    recyclingNow.clear();
    actorsToCreate.clear();
    sceneActors.clear();
    // The region tables held the scene's regions, which went with its actors.
    regions = newRegionTable();
    terrainRegions.clear();
    // The scene's listeners of types and groups go with it.
    whenTypeGroupCreatedListeners.clear();
    whenTypeGroupDiesListeners.clear();
    typeGroupPositionListeners.clear();
    collisionListeners.clear();
    collisionPairs = std::make_unique<IntHashTable<int>>(32);
}

}  // namespace zentrel
