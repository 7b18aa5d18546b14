#pragma once
// Actors used only as the owners of masks: no sprite, no engine, their box set by hand.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "io/GameModel.h"
#include "platform/Log.h"

class MaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedMap = zentrel::GameModel::collisionMap;
        zentrel::Engine::NO_PHYSICS = false;
    }
    void TearDown() override { zentrel::GameModel::collisionMap = savedMap; }

    // An actor of the group whose collision box is (x, y, w, h) pixels.
    zentrel::Actor& owner(double x, double y, double w, double h, int group = 3) {
        zentrel::ActorArgs a;
        a.ID = static_cast<int>(owners.size()) + 1;
        a.groupID = group;
        a.physicsMode = 2;
        auto actor = zentrel::Actor::create(a);
        actor->colX = x;
        actor->colY = y;
        actor->cacheWidth = w;
        actor->cacheHeight = h;
        owners.push_back(actor);
        return *actor;
    }
    // A collision matrix of n groups where only the listed pairs meet (both ways).
    static void allowOnly(int n, std::initializer_list<std::pair<int, int>> pairs) {
        zentrel::GameModel::collisionMap.assign(static_cast<size_t>(n),
                                                std::vector<bool>(static_cast<size_t>(n)));
        for (auto [a, b] : pairs) {
            zentrel::GameModel::collisionMap[static_cast<size_t>(a)][static_cast<size_t>(b)] = true;
            zentrel::GameModel::collisionMap[static_cast<size_t>(b)][static_cast<size_t>(a)] = true;
        }
    }

    std::vector<std::shared_ptr<zentrel::Actor>> owners;
    std::vector<std::vector<bool>> savedMap;
    platform::LogCapture log;
};
