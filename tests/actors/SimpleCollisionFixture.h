#pragma once
// Mode-1 actors in an engine's groups, each carrying one box as its list mask, without sprites,
// a scene or a running frame loop.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "actors/Hitbox.h"
#include "actors/Masklist.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

// An actor that counts as a region: it records who it took in.
class RecordingRegion : public zentrel::Actor {
public:
    using Actor::Actor;
    void regionAddActor(zentrel::BodyOwner& actor) override {
        entered.push_back(dynamic_cast<Actor*>(&actor));
    }
    std::vector<Actor*> entered;
};

class SimpleCollisionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedMap = zentrel::GameModel::collisionMap;
        savedResponses = zentrel::Collision::collisionResponses;
        zentrel::Engine::NO_PHYSICS = true;
        // Groups 3 (movers) and 5 (walls) meet each other and themselves.
        zentrel::GameModel::collisionMap.assign(8, std::vector<bool>(8));
        for (auto [a, b] : {std::pair{3, 5}, {5, 3}, {3, 3}}) zentrel::GameModel::collisionMap[a][b] = true;
        for (int id : {3, 5, zentrel::GameModel::REGION_ID})
            engine.groups.set(id, std::make_unique<zentrel::Group>(id, "group " + std::to_string(id)));
    }
    void TearDown() override {
        zentrel::GameModel::collisionMap = savedMap;
        zentrel::Collision::collisionResponses = savedResponses;
        zentrel::Engine::NO_PHYSICS = false;
    }

    zentrel::ActorArgs args(int group, double w, double h) {
        zentrel::ActorArgs a;
        a.engine = &engine;
        a.ID = nextID++;
        a.groupID = group;
        a.physicsMode = 1;
        a.width = w;
        a.height = h;
        return a;
    }
    // Puts the actor's box (w × h, one box mask of its group) with its top-left corner at (x, y).
    zentrel::Actor& place(std::shared_ptr<zentrel::Actor> actor, double x, double y, double w, double h,
                          bool solid = true) {
        actor->cacheWidth = w;
        actor->cacheHeight = h;
        actor->resetReal(x + std::floor(w / 2), y + std::floor(h / 2));
        auto box = std::make_shared<zentrel::Hitbox>(static_cast<int>(w), static_cast<int>(h), 0, 0, solid,
                                                     actor->groupID);
        auto list = std::make_shared<zentrel::Masklist>(std::vector<std::shared_ptr<zentrel::Mask>>{box},
                                                        actor.get());
        actor->set_shape(list);
        actor->HITBOX = list;
        list->collideTypes = {3, 5, zentrel::GameModel::REGION_ID};
        engine.getGroup(actor->groupID)->addChild(actor.get());
        actors.push_back(actor);
        return *actor;
    }
    zentrel::Actor& actor(double x, double y, double w = 10, double h = 10, int group = 3,
                          bool solid = true) {
        return place(zentrel::Actor::create(args(group, w, h)), x, y, w, h, solid);
    }
    RecordingRegion& region(double x, double y, double w, double h) {
        auto made = std::make_shared<RecordingRegion>(args(zentrel::GameModel::REGION_ID, w, h));
        made->isRegion = true;
        place(made, x, y, w, h, false);
        // A region's mask is one box of the region group, as the region builds it.
        auto box = std::make_shared<zentrel::Hitbox>(static_cast<int>(w), static_cast<int>(h), 0, 0, false,
                                                     zentrel::GameModel::REGION_ID);
        made->set_shape(box);
        made->HITBOX = box;
        return *made;
    }
    // Takes the actor's list mask away: it is met through a box of its own group and gives no box
    // to snap to.
    static void unmask(zentrel::Actor& a) {
        auto box = std::make_shared<zentrel::Hitbox>(static_cast<int>(a.cacheWidth),
                                                     static_cast<int>(a.cacheHeight), 0, 0, true, a.groupID);
        a.set_shape(nullptr);
        box->assignTo(&a);
        a.HITBOX = box;
    }
    static std::vector<std::shared_ptr<zentrel::Collision>> records(zentrel::Actor& a) {
        return a.simpleCollisions.toArray();
    }

    platform::Sprite root;
    zentrel::Engine engine{root, false};
    int nextID = 1;
    std::vector<std::shared_ptr<zentrel::Actor>> actors;
    std::vector<std::vector<bool>> savedMap;
    std::map<int, std::map<int, std::string>> savedResponses;
    platform::LogCapture log;
};
