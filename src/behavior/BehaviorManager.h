#pragma once
// The behaviours of one actor or of the scene, in the order they were attached and by name;
// starts their scripts and delivers messages and attribute accesses to them by name.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/BehaviorManagerBase.h"
#include "models/Behavior.h"

namespace zentrel {

class Engine;

class BehaviorManager : public BehaviorManagerBase, public platform::Object {
public:
    std::string className() const override { return "BehaviorManager"; }

    // A live behaviour of `owner` made from a definition and an attachment: only the
    // attributes the attachment names are taken (an event's lists and maps start empty), and
    // the script class is looked up by its registered name.
    static std::unique_ptr<Behavior> createBehavior(const Behavior& definition,
                                                    const BehaviorInstance& instance, platform::Object* owner,
                                                    Engine* engine);

    void destroy() override;
    // Stores the behaviour under its name (replacing an earlier one of that name in the table)
    // and appends it to the list.
    void add(std::unique_ptr<Behavior> behavior);
    bool hasBehavior(const std::string& behaviorName) const override;
    void enableBehavior(const std::string& behaviorName) override;
    void disableBehavior(const std::string& behaviorName) override;
    bool isBehaviorEnabled(const std::string& behaviorName) const override;
    void initScripts() override;
    platform::Value call2(const std::string& behaviorName, const std::string& message,
                          const platform::ValueList& args) override;
    platform::Value call(const std::string& message, const platform::ValueList& args) override;
    platform::Value getAttribute(const std::string& behaviorName, const std::string& attributeName) override;
    // Writes the field named exactly `attributeName`; ScriptError "Invalid field:" passes on.
    void setAttribute(const std::string& behaviorName, const std::string& attributeName,
                      const platform::Value& value) override;

    // Creates the behaviour's script, writes its attributes and, unless skipInit, runs init.
    // A class that is not registered gives an empty scene script and a log line.
    static void initScript(Behavior& behavior, bool skipInit = false);
    // Writes every visible attribute into the script's fields.
    static void initAttributes(Behavior& behavior);

    const std::vector<std::unique_ptr<Behavior>>& list() const { return behaviors; }
    bool destroyed() const { return isDestroyed; }

private:
    Behavior* find(std::string_view name) const;
    // The method of that name on the behaviour's script; a missing method, or one that raises
    // a text error, goes to forwardMessage and leaves result as it was.
    static void deliver(Behavior& b, const std::string& message, const platform::ValueList& args,
                        platform::Value& result);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<Behavior>> behaviors;
    std::unordered_map<std::string, Behavior*, NameHash, std::equal_to<>> cache;
    bool isDestroyed = false;
};

}  // namespace zentrel
