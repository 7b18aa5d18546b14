#pragma once
// A real physics world with owners that record what the contact bookkeeping tells them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/physics/BodyOwner.h"
#include "actors/physics/PhysicsWorld.h"
#include "io/GameModel.h"

namespace zentrel::test {

// An actor as the bookkeeping sees it: its tables, the records it was asked to drop, and for a
// region the members it was told about.
class TestOwner : public BodyOwner {
public:
    explicit TestOwner(Kind kind = Kind::Actor) : kind(kind) {
        contacts = std::make_unique<IntHashTable<Contact>>(16);
        regionContacts = std::make_unique<IntHashTable<Contact>>(16);
    }
    Kind bodyOwnerKind() const override { return kind; }
    bool isRecycledOwner() const override { return recycled; }
    bool dropCollision(const Contact& contact) override {
        dropped.push_back(contact);
        return false;
    }
    void regionAddActor(BodyOwner& actor) override {
        for (BodyOwner* a : inside)
            if (a == &actor) return;
        inside.push_back(&actor);
        ++entries;
    }
    void regionRemoveActor(BodyOwner& actor) override {
        std::erase(inside, &actor);
        ++exits;
    }

    Kind kind;
    bool recycled = false;
    std::vector<Contact> dropped;
    std::vector<BodyOwner*> inside;
    int entries = 0;
    int exits = 0;
};

// A box fixture of half sizes hw, hh about the body origin.
inline FixtureDef boxFixture(double hw, double hh, int groupID = 3, bool sensor = false, double density = 1) {
    FixtureDef f;
    f.shape = PolygonDef{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
    f.groupID = groupID;
    f.isSensor = sensor;
    f.density = density;
    return f;
}

// Groups 0..4, every pair colliding unless a test changes the matrix.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMap = GameModel::collisionMap;
        GameModel::collisionMap.assign(5, std::vector<bool>(5, true));
        savedContinuous = PhysicsWorld::continuousPhysics;
        world = std::make_unique<PhysicsWorld>(Vec2{0, 10});
        world->setScreenBounds({{-1000, -1000}, {1000, 1000}});
    }
    void TearDown() override {
        world.reset();
        GameModel::collisionMap = savedMap;
        PhysicsWorld::continuousPhysics = savedContinuous;
    }

    static FixtureDef box(double hw, double hh, int groupID = 3, bool sensor = false, double density = 1) {
        return boxFixture(hw, hh, groupID, sensor, density);
    }
    // A body at (x, y) with one box fixture of half sizes hw, hh.
    PhysicsBody makeBox(TestOwner* owner, BodyType type, Vec2 at, double hw, double hh, int fixtureGroup = 3,
                        int bodyGroup = 3, bool sensor = false) {
        BodyDef def;
        def.type = type;
        def.position = at;
        def.groupID = bodyGroup;
        PhysicsBody body = world->createBody(def, owner);
        body.createFixture(box(hw, hh, fixtureGroup, sensor), owner);
        return body;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step(0.01, 3, 3);
    }

    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::vector<bool>> savedMap;
    bool savedContinuous = false;
};

}  // namespace zentrel::test
