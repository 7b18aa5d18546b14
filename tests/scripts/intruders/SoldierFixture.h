#pragma once
// Soldiers with their own mind on the plain screen: the monster's skin placed where a test wants
// it and published as its script would, and every shot a soldier makes recorded where it
// appears. The shots have no logic here, so they stay where the soldier put them.

#include <string>
#include <vector>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "behavior/SceneScript.h"

namespace gamerules {

class SoldierFixture : public IntruderFixture {
protected:
    static constexpr const char* MIND = "Back and Forth Horizontally soldier";
    static constexpr const char* DEVOURED = "devoured Copy";
    static constexpr int SHOT = 139, SHOT_DOWN = 167;

    // A shot as it appeared: its type, its top-left corner, and the shooter's rounded top-left
    // corner at that moment.
    struct Shot {
        int type;
        double x, y;
        double fromX, fromY;
    };

    void SetUp() override {
        IntruderFixture::SetUp();
        for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses())
            if (c.name == SOLDIER_CLASS) zentrel::ScriptRegistry::add(c);
        zentrel::ScriptRegistry::add({SHOT_CLASS, &zentrel::makeScript<scripts::shape::ActorEvents_139>});
        zentrel::ScriptRegistry::add(
            {SHOT_DOWN_CLASS, &zentrel::makeScript<scripts::shape::ActorEvents_167>});
        shots.clear();
        shooter = nullptr;
        skinActor = nullptr;
    }
    void TearDown() override {
        IntruderFixture::TearDown();
        for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses())
            if (c.name == SHOT_CLASS || c.name == SHOT_DOWN_CLASS) zentrel::ScriptRegistry::add(c);
    }

    // A level with three deaths to go, the monster away, and the shots watched.
    void enterSoldierLevel() {
        enterLevel(3);
        monsterAway();
        for (int type : {SHOT, SHOT_DOWN})
            watcher.addWhenTypeGroupCreatedListener(
                zentrel::Script::getActorType(type), [this, type](zentrel::Actor* a, auto&) {
                    shots.push_back({type, a->getX(true), a->getY(true), shooter ? shooter->getX(true) : 0,
                                     shooter ? shooter->getY(true) : 0});
                });
    }

    // A standing soldier at (x, y) facing `facing`, as a level would place him (his pose drawn
    // facing that way); the shots' "from" is read from him.
    zentrel::Actor* soldier(double x = 400, double y = 200, const char* facing = "left") {
        zentrel::Actor* s = place(SOLDIER, x, y);
        set(s, "_facing", facing);
        s->setAnimation(std::string(facing) == "right" ? "4" : "1");
        shooter = s;
        return s;
    }

    // The skin with its centre (dx, dy) from the soldier's centre, "skin x" and "skin y" saying
    // so exactly, and the soldiers told of it.
    void skin(zentrel::Actor* s, double dx, double dy) {
        if (!skinActor) skinActor = place(BODY, 0, 0);
        const double x = s->getXCenter() + dx, y = s->getYCenter() + dy;
        skinActor->setX(skinActor->getX(false) + x - skinActor->getXCenter(), false, true);
        skinActor->setY(skinActor->getY(false) + y - skinActor->getYCenter(), false, true);
        setAttr("skin x", x);
        setAttr("skin y", y);
        for (zentrel::Actor* each : live(SOLDIER)) each->say(MIND, "_customEvent_vorrim", {});
    }

    static void set(zentrel::Actor* s, const char* name, platform::Value v) {
        setField(s, MIND, name, std::move(v));
    }
    static platform::Value get(zentrel::Actor* s, const char* name) { return field(s, MIND, name); }
    static bool flag(zentrel::Actor* s, const char* name) { return zentrel::Script::asBoolean(get(s, name)); }
    static std::string text(zentrel::Actor* s, const char* name) {
        const platform::Value v = get(s, name);
        return v.isString() ? v.asString() : "";
    }

    static void order(zentrel::Actor* s, const char* event) { s->say(MIND, event, {}); }

    // Ground under the whole width of the screen, in the row of cells.
    static void ground(int row) {
        for (int col = 0; col < 27; ++col) zentrel::Script::setTileAt(row, col, 1, "tile", 64, 0);
    }

    std::vector<Shot> shots;
    zentrel::Actor* shooter = nullptr;
    zentrel::Actor* skinActor = nullptr;

private:
    static constexpr const char* SHOT_CLASS = "scripts.ActorEvents_139";
    static constexpr const char* SHOT_DOWN_CLASS = "scripts.ActorEvents_167";
    zentrel::SceneScript watcher;
};

}  // namespace gamerules
