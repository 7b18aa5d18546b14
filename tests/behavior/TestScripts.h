/*
 * Gives tests two scripts that record what is done to them, in public counters and lists a test
 * can read directly. Registration hands the registry a class name and a factory, and the factory
 * returns a shared script. Access by name then rests on two string steps that must agree: the
 * constructor maps a display name to a field name in nameMap, and the member table ties that field
 * name to the C++ member. Both classes answer ping and pong, but with different results, so a
 * caller can tell which one replied.
 */
#pragma once
// Two script classes of the shape every game script has: attribute fields with display names,
// an init, custom events and methods reached by name.

#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/Region.h"
#include "behavior/ActorScript.h"
#include "behavior/SceneScript.h"
#include "behavior/ScriptRegistry.h"
#include "core/ScriptError.h"

namespace behaviortest {

// An actor script: "Speed", "Colour", "Items", "Secret", "Target" and "Zone".
class TestMover : public zentrel::ActorScript {
public:
    // Each underscored value set here must also be a key in members(): "Speed" gives "_Speed",
    // which the table binds to the field. A spelling that differs in one place breaks the chain.
    explicit TestMover(zentrel::Actor* actor) : ActorScript(actor) {
        nameMap.mapRef()->set("Actor", "actor");
        nameMap.mapRef()->set("Speed", "_Speed");
        nameMap.mapRef()->set("Colour", "_Colour");
        nameMap.mapRef()->set("Items", "_Items");
        nameMap.mapRef()->set("Secret", "_Secret");
        nameMap.mapRef()->set("Target", "_Target");
        nameMap.mapRef()->set("Zone", "_Zone");
    }
    static std::shared_ptr<zentrel::Script> create(zentrel::Actor* actor) {
        return std::make_shared<TestMover>(actor);
    }

    // The count goes up before the throw, so an init that fails still leaves inits at 1.
    void init() override {
        ++inits;
        if (failInit) throw zentrel::ScriptError("no speed");
    }
    void forwardMessage(const std::string& message) override { forwarded.push_back(message); }
    // Returns the first argument and ignores the rest, so 3 and 4 give 3. The empty check keeps
    // args[0] from being read out of range.
    platform::Value bump(const platform::ValueList& args) {
        return args.empty() ? platform::Value() : args[0];
    }
    void _customEvent_Hit() { ++hits; }
    platform::Value ping() { return "mover"; }
    platform::Value pong() { return 1; }

    double _Speed = 1.5;
    int _Colour = 0;
    platform::Value _Items;
    int _Secret = 7;
    // Plain pointers that this class never deletes; whatever they point to must outlive their use
    // here.
    zentrel::Actor* _Target = nullptr;
    zentrel::Region* _Zone = nullptr;

    int inits = 0;
    int hits = 0;
    // Shared by all instances and kept until changed, so a test that sets it must clear it again
    // or later inits throw too.
    static inline bool failInit = false;
    std::vector<std::string> forwarded;

    static const platform::MemberTable& members() {
        // Built once, on the first call, which also calls the base class's members() first and so
        // avoids depending on static initialization order.
        static const platform::MemberTable table(
            ActorScript::members(), {
                                        platform::field<&TestMover::_Speed>("_Speed"),
                                        platform::field<&TestMover::_Colour>("_Colour"),
                                        platform::field<&TestMover::_Items>("_Items"),
                                        platform::field<&TestMover::_Secret>("_Secret"),
                                        platform::field<&TestMover::_Target>("_Target"),
                                        platform::field<&TestMover::_Zone>("_Zone"),
                                        platform::method<&TestMover::bump>("bump"),
                                        platform::operation<&TestMover::_customEvent_Hit>("_customEvent_Hit"),
                                        platform::operation<&TestMover::ping>("ping"),
                                        platform::operation<&TestMover::pong>("pong"),
                                    });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

// A scene script with one attribute, "Score", and a method "tally" that returns nothing.
class TestBoard : public zentrel::SceneScript {
public:
    TestBoard() { nameMap.mapRef()->set("Score", "_Score"); }
    // Takes an actor only to have the same signature as TestMover::create; the pointer is dropped.
    static std::shared_ptr<zentrel::Script> create(zentrel::Actor*) { return std::make_shared<TestBoard>(); }

    void init() override { ++inits; }
    void tally() { ++tallies; }
    platform::Value ping() { return "board"; }
    // Adds to the same counter as tally, so one call of each leaves tallies at 2.
    void pong() { ++tallies; }
    void forwardMessage(const std::string& message) override { forwarded.push_back(message); }

    int _Score = 0;
    int inits = 0;
    int tallies = 0;
    std::vector<std::string> forwarded;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(SceneScript::members(),
                                                 {
                                                     platform::field<&TestBoard::_Score>("_Score"),
                                                     platform::operation<&TestBoard::tally>("tally"),
                                                     platform::operation<&TestBoard::ping>("ping"),
                                                     platform::operation<&TestBoard::pong>("pong"),
                                                 });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

inline void registerTestScripts() {
    // The static's initializer runs once per program, so repeated calls from several tests add
    // each class a single time.
    static const bool done = [] {
        zentrel::ScriptRegistry::add({"scripts.TestMover", &TestMover::create});
        zentrel::ScriptRegistry::add({"scripts.TestBoard", &TestBoard::create});
        return true;
    }();
    (void)done;
}

}  // namespace behaviortest
