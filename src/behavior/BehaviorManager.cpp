/*
 * Holds the behaviours of one owner, starts their scripts and routes messages and attribute
 * accesses to them. createBehavior builds a Behavior from its definition and attachment, add takes
 * it over, and initScripts then creates each script, fills its fields and runs its init. Before
 * that step a behaviour has no script, so messages pass it by and attribute accesses treat it as
 * missing. The list owns the behaviours while the name table holds plain pointers to them, so both
 * have to be changed together.
 */
#include "behavior/BehaviorManager.h"

#include "actors/Actor.h"
#include "actors/Region.h"
#include "behavior/ActorScript.h"
#include "behavior/SceneScript.h"
#include "behavior/ScriptClass.h"
#include "behavior/ScriptRegistry.h"
#include "core/Engine.h"
#include "core/ScriptError.h"
#include "models/Group.h"
#include "platform/Log.h"

namespace zentrel {

std::unique_ptr<Behavior> BehaviorManager::createBehavior(const Behavior& definition,
                                                          const BehaviorInstance& instance,
                                                          platform::Object* owner, Engine* engine) {
    OrderedTable<std::string, Attribute> attributes;
    // Identity, names and type come from the definition, while value and owner belong to the new
    // behaviour.
    const auto copyOf = [owner](const Attribute& a, platform::Value value) {
        return Attribute(a.ID, a.fieldName, a.fullName, std::move(value), a.type, owner, a.hidden);
    };
    // These empty containers go in before the attachment's values, so a value given for the same
    // ID takes their place.
    if (definition.isEvent) {
        for (const auto& [id, a] : definition.attributes) {
            if (a.type == "list")
                attributes.set(id, copyOf(a, platform::Value::list()));
            else if (a.type == "map")
                attributes.set(id, copyOf(a, platform::Value::map()));
        }
    }
    for (const auto& [id, value] : instance.values) {
        // An ID the definition lacks is dropped, as there is no field name or type for it. An
        // attribute the attachment does not name is not copied either, so the script's field keeps
        // what its constructor gave it.
        const Attribute* a = definition.attributes.find(id);
        if (a) attributes.set(id, copyOf(*a, value));
    }
    auto b =
        std::make_unique<Behavior>(owner, engine, definition.ID, definition.name, definition.classname, true,
                                   false, std::move(attributes), definition.type, definition.isEvent);
    // Null when the class is not registered; initScript tests for that.
    b->cls = ScriptRegistry::find(definition.classname);
    return b;
}

void BehaviorManager::destroy() {
    behaviors.clear();
    cache.clear();
    // call reads this flag after each delivery, because a script's method may get here while the
    // loop is still running.
    isDestroyed = true;
}

void BehaviorManager::add(std::unique_ptr<Behavior> behavior) {
    if (!behavior) return;
    // The pointer must be read before the move below empties the argument. With two behaviours
    // named "Jump", the table leads to the second alone, yet both stay in the list: call reaches
    // both, call2 just the later one.
    cache.insert_or_assign(behavior->name, behavior.get());
    behaviors.push_back(std::move(behavior));
}

Behavior* BehaviorManager::find(std::string_view name) const {
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second;
}

bool BehaviorManager::hasBehavior(const std::string& behaviorName) const {
    return find(behaviorName) != nullptr;
}

namespace {

// Runs the script's init; a text error is logged with the behaviour's name and leaves
// scriptInit false.
void runInit(Script& script, const std::string& behaviorName) {
    // Only ScriptError is caught here; other exceptions pass on. As scriptInit turns true after
    // init has returned, a failed init is tried again at the next enableBehavior.
    try {
        script.init();
        script.scriptInit = true;
    } catch (const ScriptError& e) {
        platform::trace("Error in when created for behavior: " + behaviorName);
        platform::trace(e.what());
    }
}

}  // namespace

void BehaviorManager::enableBehavior(const std::string& behaviorName) {
    Behavior* b = find(behaviorName);
    if (!b) return;
    // A behaviour that was disabled when initScripts ran had its init skipped, and it runs here on
    // first enabling. The flag is raised afterwards, so the behaviour still counts as disabled
    // during its init.
    if (b->script && !b->script->scriptInit) runInit(*b->script, behaviorName);
    b->enabled = true;
}

void BehaviorManager::disableBehavior(const std::string& behaviorName) {
    if (Behavior* b = find(behaviorName)) b->enabled = false;
}

bool BehaviorManager::isBehaviorEnabled(const std::string& behaviorName) const {
    const Behavior* b = find(behaviorName);
    return b && b->enabled;
}

void BehaviorManager::initScripts() {
    // Index walk: a script's init may add behaviours to this manager.
    for (size_t i = 0; i < behaviors.size(); ++i) initScript(*behaviors[i], !behaviors[i]->enabled);
}

void BehaviorManager::initScript(Behavior& b, bool skipInit) {
    // An empty scene script stands in, so the script pointer is not null for later calls; the
    // early return skips wrapper, attributes and init.
    if (!b.cls) {
        platform::trace("Could not init Behavior: " + b.name + " with " + b.classname);
        b.script = std::make_shared<SceneScript>();
        return;
    }
    // Null for a scene behaviour, and also when the parent is not an actor.
    Actor* owner = b.type == "actor" ? dynamic_cast<Actor*>(b.parent) : nullptr;
    b.script = b.cls->create(owner);
    if (!b.script) {
        platform::trace("Could not init Behavior: " + b.name + " with " + b.classname);
        b.script = std::make_shared<SceneScript>();
        return;
    }
    // The wrapper and the fields must be in place before init, which may read attributes or call
    // disableThisBehavior.
    b.script->wrapper = &b;
    initAttributes(b);
    if (!skipInit) runInit(*b.script, b.name);
}

void BehaviorManager::initAttributes(Behavior& b) {
    Script& script = *b.script;
    const bool actorScript = dynamic_cast<ActorScript*>(&script) != nullptr;
    Engine* engine = Engine::engine;
    for (auto& [id, a] : b.attributes) {
        if (a.hidden) continue;
        // The script already received its owner when it was created, so this attribute must not
        // overwrite it.
        if (a.type == "actor" && a.fieldName == "actor" && actorScript) continue;
        // The try block sits inside the loop, so one field that setField refuses is logged and the
        // remaining attributes are still written.
        try {
            const std::string_view field = script.toInternalName(a.fieldName);
            if (a.type == "actor" || a.type == "joint" || a.type == "region") {
                platform::Value v = a.getRealValue();
                if (a.type == "joint") continue;
                if (a.type == "region") {
                    // A value that is not a number counts as ID 0. With 7 the field receives
                    // region 7; without an engine it receives an empty value.
                    const int regionID = v.isNumber() ? v.asInt() : 0;
                    script.setField(field, engine ? platform::detail::objectValue(engine->getRegion(regionID))
                                                  : platform::Value());
                } else if (v.isObject() || (a.value.isString() && a.value.asString() == "thisactor")) {
                    script.setField(field, v);  // "thisactor": the owner itself, never actor 0
                } else {
                    const int actorID = v.isNumber() ? v.asInt() : 0;
                    script.setField(field, engine ? platform::detail::objectValue(engine->getActor(actorID))
                                                  : platform::Value());
                }
            } else if (a.type == "actorgroup") {
                const int groupID = a.getRealValue().asInt(0);
                script.setField(field, engine
                                           ? platform::detail::objectValue(engine->getGroup(groupID, nullptr))
                                           : platform::Value());
            } else if (a.type == "list") {
                // The script gets a list of its own, so adding or removing items does not alter
                // the attribute's list. A value that is no list becomes an empty one.
                platform::Value v = a.getRealValue();
                auto items = v.listRef();
                script.setField(field, platform::Value::list(items ? *items : platform::ValueList{}));
            } else if (a.type == "map") {
                platform::Value v = a.getRealValue();
                auto entries = v.mapRef();
                script.setField(field, entries ? platform::Value::map(*entries) : platform::Value::map());
            } else {
                script.setField(field, a.getRealValue());
            }
        } catch (const ScriptError& e) {
            platform::trace("Could not init attribute: " + a.fieldName + " - " + e.what());
        }
    }
}

void BehaviorManager::deliver(Behavior& b, const std::string& message, const platform::ValueList& args,
                              platform::Value& result) {
    // The script is held for the call: the method may destroy this manager.
    std::shared_ptr<Script> script = b.script;
    try {
        const platform::Member* m = script->memberTable().find(message);
        // A plain field has no call and is handled like a missing method.
        if (m && m->call) {
            result = m->call(*script, args);
            return;
        }
    } catch (const ScriptError&) {
    }
    script->forwardMessage(message);
}

platform::Value BehaviorManager::call(const std::string& message, const platform::ValueList& args) {
    platform::Value result;
    if (isDestroyed) return result;
    // The count is fixed at the start, so behaviours added by a script during this message do not
    // receive it: with three at the start and a fourth added by the first, three are served. The
    // second test covers a list that has become shorter.
    const size_t count = behaviors.size();
    for (size_t i = 0; i < count && i < behaviors.size(); ++i) {
        Behavior& b = *behaviors[i];
        // One result is shared by the whole round, so the last method that succeeds decides the
        // answer. If the first returns 1 and the second lacks the method, the caller gets 1.
        if (b.enabled && b.script) deliver(b, message, args, result);
        if (isDestroyed) break;
    }
    return result;
}

platform::Value BehaviorManager::call2(const std::string& behaviorName, const std::string& message,
                                       const platform::ValueList& args) {
    platform::Value result;
    if (isDestroyed) return result;
    Behavior* b = find(behaviorName);
    // An unknown name, a disabled behaviour or one without a script yields an empty value and no
    // log line.
    if (b && b->enabled && b->script) deliver(*b, message, args, result);
    return result;
}

platform::Value BehaviorManager::getAttribute(const std::string& behaviorName,
                                              const std::string& attributeName) {
    Behavior* b = find(behaviorName);
    if (!b || !b->script) {
        platform::trace("Warning: Behavior does not exist - " + behaviorName);
        return {};
    }
    // Accepts a display name or a field name, and works on disabled behaviours too. The name of a
    // method gives a callable function.
    return b->script->getField(b->script->toInternalName(attributeName));
}

void BehaviorManager::setAttribute(const std::string& behaviorName, const std::string& attributeName,
                                   const platform::Value& value) {
    Behavior* b = find(behaviorName);
    if (!b || !b->script) {
        platform::trace("Warning: Behavior does not exist - " + behaviorName);
        return;
    }
    b->script->setField(attributeName, value);
}

}  // namespace zentrel
