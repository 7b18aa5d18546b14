#pragma once
// What every game script class shares beyond its base: its table of attribute display names,
// the enabled guard that starts each of its listeners and periodic tasks, and how the registry
// makes it. The attribute fields and members by name of each class are generated from the table
// of script classes (ScriptShapes.h); a class's logic derives from its shape.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "behavior/ActorScript.h"
#include "behavior/SceneScript.h"
#include "models/Behavior.h"

namespace zentrel {

template <class Base>
class GameScript : public Base {
    static_assert(std::is_same_v<Base, ActorScript> || std::is_same_v<Base, SceneScript>);

public:
    using Base::Base;

    // True while the owning behaviour is enabled.
    bool enabled() const { return this->wrapper && this->wrapper->enabled; }

    // The listener or periodic task `f`, doing nothing while the behaviour is disabled: the
    // script's closures keep their registrations and resume when it is enabled again. One-shot
    // tasks are not guarded.
    template <class F>
    auto guarded(F f) {
        return [this, f = std::move(f)](auto&&... args) {
            if (enabled()) f(std::forward<decltype(args)>(args)...);
        };
    }

    // Tests of untyped values (game attributes, other behaviours' attributes). A flag is set when
    // present with a non-zero integer value, a Bool true counting as 1.
    static bool isSet(const platform::Value& v) {
        return v.isBool() ? v.asBool() : v.isNumber() && v.asInt() != 0;
    }
    // The value as a number for a comparison, none unless it is an Int or a Float: a missing
    // value, a Bool or a text fails every comparison with a number.
    static std::optional<double> numberOf(const platform::Value& v) {
        if (!v.isNumber()) return std::nullopt;
        return v.asFloat();
    }

protected:
    // A write of one of the script's attribute fields, as every write goes: a number through
    // asNumber, then propertyChanged with the field's name.
    void setFlag(bool& field, const char* name, bool value) {
        field = value;
        this->propertyChanged(name, field);
    }
    void setNumber(double& field, const char* name, double value) {
        field = this->asNumber(value);
        this->propertyChanged(name, field);
    }
    void setText(std::string& field, const char* name, std::string value) {
        field = std::move(value);
        this->propertyChanged(name, field);
    }

    // Adds attribute display names and their field names, in declaration order.
    void names(std::initializer_list<std::pair<const char*, const char*>> entries) {
        for (const auto& [display, field] : entries) this->nameMap.mapRef()->set(display, field);
    }
};

// The registry's maker of a script class: an actor script gets its actor.
template <class T>
std::shared_ptr<Script> makeScript(Actor* actor) {
    if constexpr (std::is_constructible_v<T, Actor*>)
        return std::make_shared<T>(actor);
    else
        return std::make_shared<T>();
}

}  // namespace zentrel
