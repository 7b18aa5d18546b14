#pragma once
// The fixture game made for a fall onto a floor: the hero's group 3 collides with the terrain
// group 1; its two animations carry the same single 32 x 32 box; scene 10's first outline is a
// floor 64 x 2 physics units whose top is at y = 40, listed from its lower left corner so that
// the edge the reader repeats is the left one, not the top. `sceneText` may change scene 10
// further before it is set.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../io/DataFixture.h"
#include "actors/Actor.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "models/Scene.h"

class FloorFixture : public DataFixture {
protected:
    void useFloorData(const std::function<std::string(std::string)>& sceneText = nullptr) {
        setFile("assets/data/game.xml", replaced(fixtureText("assets/data/game.xml"), "<cgroups>",
                                                 "<cgroups>\n    <pair g1=\"3\" g2=\"1\"/>"));
        std::string res = fixtureText("assets/data/resources.xml");
        const std::string box =
            R"(<poly id="0" gid="3" sensor="false" data="4,0,0,32,0,32,32,0,32" density="1" fric="0.5" rest="0"/>)";
        res = replaced(
            res,
            R"(<circle id="1" gid="-1000" sensor="true" data="8,8,8" density="0" fric="0.2" rest="0.5"/>)",
            "");
        res = replaced(
            res,
            R"(<wireframe id="2" gid="3" sensor="false" data="3,0,0,10,0,0,10" density="0" fric="0" rest="0"/>)",
            "");
        res = replaced(res, R"(durations="50"/>)", R"(durations="50">)" + box + "</anim>");
        setFile("assets/data/resources.xml", res);
        std::string scene = replaced(fixtureText("assets/data/scene-10.xml"),
                                     R"(<outline x="10" y="20" pts="3,0,0,10,0,0,10"/>)",
                                     R"(<outline x="100" y="400" pts="4,0,20,0,0,640,0,640,20"/>)");
        setFile("assets/data/scene-10.xml", sceneText ? sceneText(std::move(scene)) : scene);
    }

    // The terrain of the scene's first outline, as the engine's terrain loading makes it.
    static std::shared_ptr<zentrel::Actor> makeFloor(zentrel::Engine& engine, const zentrel::Scene& scene) {
        const zentrel::Wireframe& outline = scene.wireframes.front();
        zentrel::ActorArgs ta;
        ta.engine = &engine;
        ta.ID = 100000000;
        ta.groupID = zentrel::GameModel::TERRAIN_ID;
        ta.x = outline.x;
        ta.y = outline.y;
        ta.width = std::trunc(outline.width);
        ta.height = std::trunc(outline.height);
        ta.isStationary = true;
        ta.shape = outline.shape;
        auto terrain = zentrel::Actor::create(ta);
        terrain->name = "Terrain";
        terrain->typeID = -1;
        terrain->visible = false;
        return terrain;
    }
};
