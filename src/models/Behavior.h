#pragma once
// Behaviour definitions and attachments as the game data gives them. A definition (Behavior
// built without owner and engine) is a template: the behaviour service copies it when it
// attaches the behaviour to an actor or a scene, and only then resolves the script class.

#include <memory>
#include <string>

#include "models/OrderedTable.h"
#include "platform/Value.h"

namespace zentrel {

class Script;
struct ScriptClass;

// A behaviour attached to an actor type, a placement or a scene, with the attribute values
// it takes there (texts, or lists and text-keyed maps of typed items).
struct BehaviorInstance {
    BehaviorInstance(int behaviorID, platform::ValueMap values)
        : behaviorID(behaviorID), values(std::move(values)) {}
    int behaviorID;
    platform::ValueMap values;  // attribute id text → value
    bool enabled = true;
};

// A typed behaviour attribute. The value is kept as the definitions file wrote it and is
// converted by its type name when the behaviour service first asks for it.
class Attribute {
public:
    virtual ~Attribute() = default;
    Attribute(int ID, std::string fieldName, std::string fullName, platform::Value value, std::string type,
              platform::Object* parent, bool hidden)
        : ID(ID),
          fieldName(std::move(fieldName)),
          fullName(std::move(fullName)),
          value(std::move(value)),
          type(std::move(type)),
          parent(parent),
          hidden(hidden) {}
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;

    // The value converted by the type name, kept once it is not null: numbers from text
    // ("0x1F" is 31), a colour 0xAARRGGBB from "r,g,b,a", resources and scenes by id, the owner
    // for the actor "thisactor". Null results are tried again on the next call.
    virtual platform::Value getRealValue();

    int ID;
    std::string fieldName;  // the script field written
    std::string fullName;   // display name
    platform::Value value;
    std::string type;
    platform::Object* parent;  // owner; null in a definition
    bool hidden;
    std::string defaultValue;
    platform::Value realValue;
};

class Behavior : public platform::Object {
public:
    Behavior(platform::Object* parent, platform::Object* engine, int ID, std::string name,
             std::string classname, bool enabled, bool drawable,
             OrderedTable<std::string, Attribute> attributes, std::string type, bool isEvent)
        : parent(parent),
          engine(engine),
          ID(ID),
          name(std::move(name)),
          classname(std::move(classname)),
          enabled(enabled),
          drawable(drawable),
          attributes(std::move(attributes)),
          type(std::move(type)),
          isEvent(isEvent) {}
    ~Behavior() override = default;
    std::string className() const override { return "Behavior"; }

    platform::Object* parent;  // owner; null in a definition
    platform::Object* engine;  // null in a definition, so no script class is looked up
    int ID;
    std::string name;
    std::string classname;
    bool enabled;
    bool drawable;
    OrderedTable<std::string, Attribute> attributes;  // attribute id text → attribute
    std::string type;                                 // "actor" or "scene"
    bool isEvent;
    const ScriptClass* cls = nullptr;  // the registered script class; null in a definition
    std::shared_ptr<Script> script;    // made by the behaviour manager's initScripts
};

}  // namespace zentrel
