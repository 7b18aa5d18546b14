// The behaviours of the scene and of actors made from their attachments, and the scene's
// behaviour manager made at load and destroyed at teardown.

#include <string>

#include "behavior/BehaviorManager.h"
#include "core/ActorBase.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Who owns behaviours that are not an actor's, for a log line: the scene when it is the engine.
std::string ownerName(const platform::Object* parent, const Engine* game) {
    if (game && parent == game && game->scene)
        return "Scene " + std::to_string(game->scene->ID) + " \"" + game->scene->name + "\"";
    return "A behaviour owner that is not an actor";
}

}  // namespace

void Engine::initBehaviors(BehaviorManager& manager,
                           const OrderedTable<std::string, BehaviorInstance>* values,
                           platform::Object* parent, Engine* game, bool initialize) {
    if (!values) return;
    Data* data = Data::instance();
    for (const auto& [key, instance] : *values) {
        if (!instance.enabled) continue;
        const std::unique_ptr<Behavior>* definition =
            data ? data->behaviors.find(instance.behaviorID) : nullptr;
        if (!definition || !*definition) {
            platform::trace("Non-Existent Behavior ID (Init): " + std::to_string(instance.behaviorID));
            continue;
        }
        // An actor behaviour made without an actor would reach for the actor it lacks: bad data,
        // left out.
        if ((*definition)->type == "actor" && !dynamic_cast<ActorBase*>(parent)) {
            platform::trace(ownerName(parent, game) + ": behaviour " + std::to_string(instance.behaviorID) +
                            " \"" + (*definition)->name +
                            "\" is an actor behaviour and has no actor; left out");
            continue;
        }
        manager.add(BehaviorManager::createBehavior(**definition, instance, parent, game));
    }
    if (initialize) manager.initScripts();
}

void Engine::makeSceneBehaviors() {
    behaviors = std::make_unique<BehaviorManager>();
}

void Engine::initSceneBehaviors() {
    auto* manager = dynamic_cast<BehaviorManager*>(behaviors.get());
    if (!manager || !scene) return;
    initBehaviors(*manager, &scene->behaviorValues, this, this, true);
}

void Engine::destroyBehaviors() {
    if (behaviors) behaviors->destroy();
}

}  // namespace zentrel
