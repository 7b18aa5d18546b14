// The behaviours of the scene and of actors made from their attachments, and the scene's
// behaviour manager made at load and destroyed at teardown.

#include <string>

#include "behavior/BehaviorManager.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Scene.h"
#include "platform/Log.h"

namespace zentrel {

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
    // An actor behaviour made for the scene would reach for the actor it lacks: bad data, left
    // out with a line each time the scene is entered.
    OrderedTable<std::string, BehaviorInstance> own;
    Data* data = Data::instance();
    for (const auto& [key, instance] : scene->behaviorValues) {
        const std::unique_ptr<Behavior>* definition =
            data ? data->behaviors.find(instance.behaviorID) : nullptr;
        if (instance.enabled && definition && *definition && (*definition)->type == "actor") {
            platform::trace("Scene " + std::to_string(scene->ID) + " \"" + scene->name + "\": behaviour " +
                            std::to_string(instance.behaviorID) + " \"" + (*definition)->name +
                            "\" is an actor behaviour and has no actor; left out");
            continue;
        }
        own.set(key, instance);
    }
    initBehaviors(*manager, &own, this, this, true);
}

void Engine::destroyBehaviors() {
    if (behaviors) behaviors->destroy();
}

}  // namespace zentrel
