// The actor without a body: construction from the fixture game's actor type, its animations,
// the fallbacks for bad data, positions in pixels and the members by name.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "../io/DataFixture.h"
#include "TypeArgs.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "core/Engine.h"
#include "graphics/SheetAnimation.h"
#include "models/Sprite.h"
#include "platform/Sprite.h"

using namespace zentrel;

namespace {

class ActorDataTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        Engine::cameraX = Engine::cameraY = 0;
    }
    void TearDown() override {
        Engine::NO_PHYSICS = false;
        Engine::cameraX = Engine::cameraY = 0;
        DataFixture::TearDown();
    }
    // The fixture's actor type 30 "Hero" (sprite 1), without a body (mode 2).
    std::shared_ptr<Actor> hero(int mode = 2, double x = 0, double y = 0) {
        auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        EXPECT_NE(type, nullptr);
        ActorArgs a;
        a.ID = 7;
        a.groupID = type ? type->groupID : 0;
        a.x = x;
        a.y = y;
        a.actorType = type;
        a.sprite = type ? dynamic_cast<zentrel::Sprite*>(Data::get().findResource(type->spriteID)) : nullptr;
        a.typeID = 30;
        a.physicsMode = mode;
        return Actor::create(a);
    }
};

TEST_F(ActorDataTest, TypeWithSpriteHasItsAnimationsAndTheStandBy) {
    load();
    log.clear();
    auto actor = hero(2, 3, 4);
    // Two sprite animations plus the stand-by one, in the sprite's order.
    ASSERT_EQ(actor->animationMap.keys(), (std::vector<std::string>{"Idle", "Walk", "recyclingDefault"}));
    EXPECT_EQ(actor->type, Data::get().findResource(30));
    // The sprite's default animation (id 1) is shown, at frame 0, and gives the size.
    EXPECT_EQ(actor->defaultAnim, "Walk");
    EXPECT_EQ(actor->currAnimationName, "Walk");
    EXPECT_EQ(actor->currAnimation, *actor->animationMap.find("Walk"));
    EXPECT_EQ(actor->cacheWidth, 32);
    EXPECT_EQ(actor->cacheHeight, 32);
    EXPECT_EQ(actor->numChildren(), 1);
    // Frames cut from the 64 × 32 image two across.
    auto idle = std::dynamic_pointer_cast<SheetAnimation>(*actor->animationMap.find("Idle"));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->frameWidth, 32);
    EXPECT_EQ(idle->getNumFrames(), 2);
    // The stand-by animation has no picture: one 16 × 16 placeholder frame.
    auto standBy = std::dynamic_pointer_cast<SheetAnimation>(*actor->animationMap.find("recyclingDefault"));
    ASSERT_NE(standBy, nullptr);
    EXPECT_EQ(standBy->getNumFrames(), 1);
    EXPECT_EQ(standBy->frameWidth, 16);
    EXPECT_EQ(standBy->frameHeight, 16);
    const Vec2* origin = actor->originMap.find("recyclingDefault");
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->x, 1);
    // Placed in pixels, 3 and 4 physics units: the frame's top-left corner.
    EXPECT_DOUBLE_EQ(actor->getX(), 30);
    EXPECT_DOUBLE_EQ(actor->getY(), 40);
    EXPECT_DOUBLE_EQ(actor->realX, 46);
    EXPECT_EQ(actor->name, "Unknown");
    EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
}

TEST_F(ActorDataTest, DefaultsOfAnActorWithoutSprite) {
    load();
    ActorArgs a;
    a.ID = 1;
    a.groupID = 3;
    a.x = 2.5;
    a.y = 1;
    a.physicsMode = 2;
    auto actor = Actor::create(a);
    EXPECT_EQ(actor->animationMap.keys(), std::vector<std::string>{"recyclingDefault"});
    EXPECT_EQ(actor->currAnimationName, "");
    EXPECT_EQ(actor->currAnimation, nullptr);
    EXPECT_EQ(actor->type, nullptr);
    EXPECT_EQ(actor->cacheWidth, 0);
    // Without a sprite the position stays in physics units; the display is in pixels.
    EXPECT_DOUBLE_EQ(actor->realX, 2.5);
    EXPECT_DOUBLE_EQ(actor->colX, 2.5);
    EXPECT_DOUBLE_EQ(actor->x, 25);
    EXPECT_EQ(actor->lastX, -1000);
    EXPECT_TRUE(actor->updateMatrix);
    EXPECT_TRUE(actor->solid);
    EXPECT_TRUE(actor->autoScale);
    EXPECT_FALSE(actor->ignoreGravity);
    EXPECT_EQ(actor->createTime, 0);
    EXPECT_EQ(actor->bodyScale.x, 1);
    EXPECT_EQ(actor->bodyScale.y, 1);
    EXPECT_EQ(actor->getMass(), 0);
    EXPECT_FALSE(actor->body);
    EXPECT_EQ(actor->toString(), "[Actor 1,Unknown]");
}

// Bad data builds the actor with the fallback and says what was wrong, naming the type.
TEST_F(ActorDataTest, MissingSpriteOrDefaultAnimationFallsBack) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        std::vector<std::string> animations;
        std::string shown;
        std::string line;
    };
    const Case cases[] = {
        {"type names a missing sprite",
         "sprite=\"1\" gid",
         "sprite=\"99\" gid",
         {"recyclingDefault"},
         "",
         "Actor type 30 \"Hero\": sprite 99 does not exist"},
        {"sprite's default animation is missing",
         "defaultAnimation=\"1\"",
         "defaultAnimation=\"7\"",
         {"Idle", "Walk", "recyclingDefault"},
         "Idle",
         "Actor type 30 \"Hero\": default animation 7 of sprite 1 does not exist; showing its first "
         "animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::reset();
        lib->overrides.clear();
        setFile("assets/data/resources.xml",
                replaced(fixtureText("assets/data/resources.xml"), c.from, c.to));
        load();
        log.clear();
        auto actor = hero();
        EXPECT_EQ(actor->animationMap.keys(), c.animations);
        EXPECT_EQ(actor->currAnimationName, c.shown);
        EXPECT_TRUE(log.contains(c.line)) << ::testing::PrintToString(log.texts());
    }
}

// Bad shapes of the type's animation: the actor is built in a real world without them, each
// refusal logged with the type and the fault, and the world steps on.
TEST_F(ActorDataTest, BadShapesOfTheTypeAreLeftOutAndNamed) {
    const std::string poly = R"(data="4,0,0,32,0,32,32,0,32")";
    const std::string circle = R"(data="8,8,8")";
    struct Case {
        const char* what;
        std::string from, to;
        std::string fault;
    };
    const Case cases[] = {
        {"a corner that is not a number", poly, R"(data="4,0,0,nan,0,32,32,0,32")",
         "a polygon corner is not a usable number"},
        {"an infinite corner", poly, R"(data="4,0,0,inf,0,32,32,0,32")",
         "a polygon corner is not a usable number"},
        {"corners on one line", poly, R"(data="4,0,0,32,0,64,0,96,0")", "a polygon"},
        {"more corners named than given", poly, R"(data="9,0,0,32,0")",
         "a polygon needs 3 corners, it has 2"},
        {"a circle without radius", circle, R"(data="0,8,8")", "a circle has no area"},
        {"a circle that is not a number", circle, R"(data="nan,8,8")",
         "a circle is not made of usable numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::reset();
        lib->overrides.clear();
        setFile("assets/data/resources.xml",
                replaced(fixtureText("assets/data/resources.xml"), c.from, c.to));
        load();
        platform::Sprite root;
        Engine engine(root, false);
        engine.world = std::make_unique<PhysicsWorld>(Vec2{0, 10});
        auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        ASSERT_NE(type, nullptr);
        ActorArgs a = typeArgs(engine, *type, 7, 10, 5);
        log.clear();
        {
            auto actor = Actor::create(a);
            actor->switchAnimation("Idle");
            ASSERT_TRUE(actor->body);
            EXPECT_EQ(actor->currAnimationName, "Idle");
            // The good shape of the two stays.
            EXPECT_EQ(actor->body.getFixtureCount(), 1);
            bool named = false;
            for (const std::string& line : log.texts())
                named = named ||
                        (line.find("Actor 7 of type 30 \"Hero\": animation \"Idle\"") != std::string::npos &&
                         line.find(c.fault) != std::string::npos);
            EXPECT_TRUE(named) << ::testing::PrintToString(log.texts());
            for (int i = 0; i < 10; ++i) engine.world->step(0.01, 3, 3);
            EXPECT_GT(actor->body.getPosition().y, 5);
        }
        engine.world.reset();
    }
}

TEST_F(ActorDataTest, PositionsInPixels) {
    load();
    struct Case {
        double realX, width, offsetX;
        bool round;
        double x;
    };
    // A 31-pixel actor: half its width is taken as 15.
    const Case cases[] = {
        {100, 31, 0, true, 85},  {99.5, 31, 0, false, 84.5}, {99.5, 31, 0, true, 85},
        {99.4, 31, 0, true, 84}, {-10.5, 32, 0, true, -26},  {100, 32, 4, true, 80},
    };
    for (const Case& c : cases) {
        auto actor = hero();
        actor->realX = c.realX;
        actor->realY = c.realX;
        actor->cacheWidth = actor->cacheHeight = c.width;
        actor->currOffset = {c.offsetX, c.offsetX};
        EXPECT_DOUBLE_EQ(actor->getX(c.round), c.x) << c.realX << " " << c.width;
        EXPECT_DOUBLE_EQ(actor->getY(c.round), c.x) << c.realX << " " << c.width;
    }
    // Screen positions: the camera moves every actor but a HUD one.
    auto actor = hero();
    actor->resetReal(100, 50);
    Engine::cameraX = -40;
    Engine::cameraY = -8;
    Engine::SCALE = 2;
    EXPECT_DOUBLE_EQ(actor->getScreenX(), actor->getX() - 20);
    EXPECT_DOUBLE_EQ(actor->getScreenY(), actor->getY() - 4);
    actor->isHUD = true;
    EXPECT_DOUBLE_EQ(actor->getScreenX(), actor->getX());
    EXPECT_DOUBLE_EQ(actor->getScreenY(), actor->getY());
    Engine::SCALE = 1;
    EXPECT_EQ(actor->getXCenter(), 100);
    EXPECT_EQ(actor->getPhysicsWidth(), 3.2);
}

TEST_F(ActorDataTest, MotionWithoutBody) {
    load();
    auto actor = hero();
    actor->setVelocity(90, 5);
    EXPECT_NEAR(actor->xSpeed, 0, 1e-12);
    EXPECT_DOUBLE_EQ(actor->ySpeed, 5);
    actor->xSpeed = actor->ySpeed = 0;
    actor->push(3, 4, 100);
    EXPECT_DOUBLE_EQ(actor->xSpeed, 0.6);
    EXPECT_DOUBLE_EQ(actor->ySpeed, 0.8);
    actor->push(0, 0, 50);
    EXPECT_DOUBLE_EQ(actor->xSpeed, 0.6);
    actor->setAngle(90, false);
    EXPECT_DOUBLE_EQ(actor->realAngle, 90);
    actor->setAngle(M_PI / 2);
    EXPECT_NEAR(actor->realAngle, 90, 1e-9);
    actor->updateMatrix = false;
    actor->rotate(10, false);
    EXPECT_NEAR(actor->realAngle, 100, 1e-9);
    EXPECT_FALSE(actor->updateMatrix);
    // A locked rotation ignores torque; a change of angular velocity still turns it.
    actor->disableRotation();
    actor->applyTorque(5);
    EXPECT_EQ(actor->rSpeed, 0);
    actor->changeAngularVelocity(1);
    EXPECT_DOUBLE_EQ(actor->rSpeed, Actor::RAD_TO_DEG);
    actor->setFriction(0.7);
    EXPECT_EQ(actor->getFriction(), 0);
    actor->setIgnoreGravity(true);
    EXPECT_TRUE(actor->ignoresGravity());
}

// The fixture's actor type in a real world: the body from its definition keeps the type's mass;
// the default animation has no shapes, "Idle" brings its own with the type's material.
TEST_F(ActorDataTest, TypeBodyInARealWorld) {
    load();
    platform::Sprite root;
    Engine engine(root, false);
    engine.world = std::make_unique<PhysicsWorld>(Vec2{0, 10});
    auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
    ASSERT_NE(type, nullptr);
    ActorArgs a = typeArgs(engine, *type, 4, 10, 5);
    {
        auto actor = Actor::create(a);
        ASSERT_TRUE(actor->body);
        EXPECT_EQ(actor->currAnimationName, "Walk");
        EXPECT_EQ(actor->body.getFixtureCount(), 0);
        EXPECT_NEAR(actor->getMass(), 1.5, 1e-4);
        // The definition it was made from, by name: the type's material and bullet flag.
        const platform::Value def = actor->getProperty("bodyDef");
        ASSERT_TRUE(def.isRecord());
        EXPECT_EQ(def.mapRef()->get("mass"), platform::Value(1.5));
        EXPECT_EQ(def.mapRef()->get("friction"), platform::Value(0.4));
        EXPECT_EQ(def.mapRef()->get("bullet"), platform::Value(true));
        EXPECT_EQ(def.mapRef()->get("allowSleep"), platform::Value(false));
        // Placed by its frame's top-left corner, in pixels: the body centre is 16 pixels in.
        EXPECT_NEAR(actor->body.getPosition().x, 11.6, 1e-5);
        EXPECT_NEAR(actor->getX(), 100, 1e-3);
        actor->switchAnimation("Idle");
        EXPECT_GE(actor->body.getFixtureCount(), 2);
        EXPECT_NEAR(actor->getFriction(), 0.4, 1e-5);
        EXPECT_NEAR(actor->body.getMass(), 1.5, 1e-4);
        // The current animation again, or one that does not exist: nothing changes.
        actor->body.setLinearVelocity({1, 2});
        for (const char* n : {"Idle", "Run"}) {
            actor->switchAnimation(n);
            EXPECT_EQ(actor->currAnimationName, "Idle");
        }
        // Under the no-physics mode a mode-0 actor reads mode 1 and has no body; a number as
        // shape is no shape.
        Engine::NO_PHYSICS = true;
        auto simple = Actor::create(a);
        EXPECT_EQ(simple->physicsMode, 1);
        EXPECT_FALSE(simple->body);
        Engine::NO_PHYSICS = false;
        ActorArgs numbered;
        numbered.engine = &engine;
        numbered.shape = 7.0;
        numbered.width = 20;
        auto boxed = Actor::create(numbered);
        ASSERT_EQ(boxed->body.getFixtureCount(), 1);
        EXPECT_NEAR(boxed->body.getMass(), 0.1 * 2 * 3.2, 1e-4);
        // Following a resting leader with an offset keeps the same place.
        boxed->followWithOffset(actor.get(), 10, -5);
        const Vec2 first = boxed->body.getPosition();
        boxed->followWithOffset(actor.get(), 10, -5);
        EXPECT_NEAR(boxed->body.getPosition().x, first.x, 1e-6);
        EXPECT_NEAR(boxed->body.getPosition().y, first.y, 1e-6);
        EXPECT_NEAR(first.x - actor->body.getWorldCenter().x, 1.0, 1e-5);
    }
    engine.world.reset();
}

TEST_F(ActorDataTest, FieldNamesInDeclarationOrder) {
    const auto& names = Actor::fieldNames();
    ASSERT_EQ(names.size(), 122u);
    EXPECT_EQ(names.front(), "engine");
    const std::vector<std::string_view> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string_view>{"simpleCollisions", "collidedList", "listChecked"}));
    auto at = [&](std::string_view n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(at("shape"), at("collisionsCount") + 1);
    EXPECT_EQ(at("HITBOX"), at("shape") + 1);
}

// Fields read and written by name with the value converted to the field's type.
TEST_F(ActorDataTest, MembersByName) {
    load();
    auto actor = hero();
    struct Case {
        const char* name;
        platform::Value written;
        platform::Value read;
    };
    const Case cases[] = {
        {"realX", 12.5, 12.5},           {"ID", 9.7, 9},       {"paused", 1, true},
        {"cacheWidth", 40, 40.0},        {"layerID", 4, 4},    {"colX", 3.25, 3.25},
        {"currAnimationName", "x", "x"}, {"minMove", 2, 2.0},  {"alpha", 0.5, 0.5},
        {"name", "Bob", "Bob"},          {"_moveX", 1.5, 1.5}, {"isOnScreenCache", true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(actor->setProperty(c.name, c.written)) << c.name;
        platform::Value v = actor->getProperty(c.name);
        EXPECT_TRUE(v == c.read && v.kind() == c.read.kind()) << c.name << " read " << v.toString();
    }
    EXPECT_EQ(actor->ID, 9);
    EXPECT_EQ(actor->layerID, 4);
    EXPECT_EQ(actor->alpha, 0.5);
    // Every scalar field of the list reads by name.
    for (std::string_view n : {"createTime", "groupID", "typeID", "recycled", "physicsMode", "realScaleY",
                               "lastAngle", "activePositionTweens", "tint", "drawY", "maxMove", "mouseState",
                               "handlesCollisions", "contactCount", "collisionsCount", "listChecked"})
        EXPECT_TRUE(actor->hasProperty(n)) << n;
    // Operations are called by name with their arguments converted.
    actor->callMethod("setVelocity", {90, 4});
    EXPECT_DOUBLE_EQ(actor->ySpeed, 4);
    actor->resetReal(100, 0);
    actor->cacheWidth = 31;
    actor->currOffset = {0, 0};
    EXPECT_EQ(actor->callMethod("getX", {}), platform::Value(85.0));
    EXPECT_EQ(actor->callMethod("getX", {false}), platform::Value(85.0));
    actor->callMethod("switchAnimation", {"Idle"});
    EXPECT_EQ(actor->currAnimationName, "Idle");
    EXPECT_FALSE(actor->setProperty("noSuchField", 1));
}

}  // namespace

namespace {

platform::Value point(double x, double y) {
    platform::ValueMap m;
    m.set("x", x);
    m.set("y", y);
    return platform::Value::record(std::move(m));
}

double at(const platform::Value& record, std::string_view name) {
    auto m = record.mapRef();
    return m ? m->get(name).asFloat(-99999) : -99999;
}

// Every name of the field list reads by name, except the fields of parts not built yet
// (behaviours, listeners, masks, collision records, labels) and those that hold no value a
// script can hold (the body handle, the contact tables, the filter's image copies).
TEST_F(ActorDataTest, EveryListedFieldReadsByNameButThoseNotBuiltYet) {
    load();
    auto actor = hero();
    const std::set<std::string_view> pending = {"transformObj",
                                                "backupAnimationMap",
                                                "label",
                                                "behaviors",
                                                "allListeners",
                                                "allListenerReferences",
                                                "whenCreatedListeners",
                                                "whenUpdatedListeners",
                                                "whenDrawingListeners",
                                                "whenKilledListeners",
                                                "mouseOverListeners",
                                                "positionListeners",
                                                "collisionListeners",
                                                "body",
                                                "contacts",
                                                "regionContacts",
                                                "collisions",
                                                "shape",
                                                "HITBOX",
                                                "_mask",
                                                "colMask",
                                                "simpleCollisions"};
    for (std::string_view n : Actor::fieldNames()) EXPECT_EQ(actor->hasProperty(n), !pending.count(n)) << n;
}

// Fields holding references, points, matrices and tables, read and written by name: objects
// by identity, points and matrices as records of their numbers, tables as maps.
TEST_F(ActorDataTest, ReferencesPointsAndTablesByName) {
    load();
    platform::Sprite root;
    Engine engine(root, false);
    auto actor = hero(0);
    auto mode2 = hero(2);
    Data& data = Data::get();
    auto object = [](Resource* r) { return static_cast<platform::Object*>(r); };

    EXPECT_EQ(actor->getProperty("type").objectRef().get(), object(data.findResource(30)));
    EXPECT_EQ(actor->getProperty("sprite").objectRef().get(), object(data.findResource(1)));
    actor->engine = nullptr;
    EXPECT_TRUE(actor->getProperty("engine").isNull());
    actor->engine = &engine;
    EXPECT_EQ(actor->getProperty("engine").objectRef().get(), &engine);
    ASSERT_TRUE(actor->setProperty("engine", platform::Value()));
    EXPECT_EQ(actor->engine, nullptr);
    ASSERT_TRUE(mode2->setProperty("type", actor->getProperty("type")));
    EXPECT_EQ(mode2->type, data.findResource(30));
    EXPECT_EQ(actor->getProperty("groupsToCollideWith").toString(), "[4]");

    // The animations by name: the current one is the object under its name.
    const platform::Value anims = actor->getProperty("animationMap");
    ASSERT_TRUE(anims.isMap());
    std::vector<std::string> names;
    for (const auto& [n, v] : *anims.mapRef()) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Walk", "recyclingDefault"}));
    EXPECT_EQ(anims.mapRef()->get("Walk"), actor->getProperty("currAnimation"));
    EXPECT_FALSE(anims.mapRef()->get("Walk").isNull());
    const platform::Value origins = actor->getProperty("originMap");
    EXPECT_EQ(at(origins.mapRef()->get("Idle"), "x"), 16);
    EXPECT_EQ(at(origins.mapRef()->get("recyclingDefault"), "y"), 1);

    // Shapes of each animation (mode 0 only): fixture records with their shape.
    const platform::Value shapes = actor->getProperty("shapeMap");
    ASSERT_TRUE(shapes.isMap());
    auto idle = shapes.mapRef()->get("Idle").listRef();
    ASSERT_TRUE(idle);
    ASSERT_EQ(idle->size(), 3u);
    const platform::Value poly = (*idle)[0].mapRef()->get("shape");
    EXPECT_EQ(poly.mapRef()->get("type"), platform::Value("polygon"));
    EXPECT_EQ(poly.mapRef()->get("vertices").listRef()->size(), 4u);
    EXPECT_EQ(at((*idle)[0], "friction"), 0.5);
    EXPECT_EQ(at((*idle)[0], "groupID"), 3);
    const platform::Value circle = (*idle)[1].mapRef()->get("shape");
    EXPECT_EQ(circle.mapRef()->get("type"), platform::Value("circle"));
    EXPECT_DOUBLE_EQ(at(circle, "radius"), 0.8);
    EXPECT_EQ((*idle)[1].mapRef()->get("isSensor"), platform::Value(true));
    EXPECT_TRUE((*idle)[2].mapRef()->get("shape").isNull());
    EXPECT_EQ(mode2->getProperty("shapeMap").mapRef()->size(), 0u);

    // Points and matrices.
    struct PointCase {
        const char* name;
        platform::Point Actor::*field;
    };
    for (PointCase c :
         {PointCase{"currOffset", &Actor::currOffset}, PointCase{"lastScale", &Actor::lastScale},
          PointCase{"bodyScale", &Actor::bodyScale},
          PointCase{"_point", &Actor::_point}, PointCase{"transformPoint", &Actor::transformPoint}}) {
        ASSERT_TRUE(mode2->setProperty(c.name, point(3.5, -4))) << c.name;
        EXPECT_EQ(((*mode2).*c.field).x, 3.5) << c.name;
        EXPECT_EQ(((*mode2).*c.field).y, -4) << c.name;
        ((*mode2).*c.field).x = 7;
        EXPECT_EQ(at(mode2->getProperty(c.name), "x"), 7) << c.name;
    }
    // The position tweens' target is the actor's own holder, not a copy.
    EXPECT_EQ(mode2->getProperty("tweenLoc").objectRef().get(), mode2->tweenLoc.get());
    mode2->setProperty("dummy", point(1, 2));
    EXPECT_EQ(mode2->dummy.y, 2);
    EXPECT_EQ(at(mode2->getProperty("zero"), "x"), 0);
    mode2->drawMatrix.translate(5, 6);
    const platform::Value m = mode2->getProperty("drawMatrix");
    EXPECT_EQ(at(m, "a"), 1);
    EXPECT_EQ(at(m, "ty"), 6);
    ASSERT_TRUE(mode2->setProperty("transformMatrix", m));
    EXPECT_EQ(mode2->transformMatrix.tx, 5);

    // Mass data: none without a body definition; written as a record.
    EXPECT_TRUE(mode2->getProperty("md").isNull());
    platform::ValueMap md;
    md.set("mass", 2.0);
    md.set("I", 3.0);
    md.set("center", point(1, 0));
    ASSERT_TRUE(mode2->setProperty("md", platform::Value::record(md)));
    ASSERT_TRUE(mode2->md);
    EXPECT_EQ(mode2->md->I, 3);
    EXPECT_EQ(mode2->md->center.x, 1);
    EXPECT_EQ(at(mode2->getProperty("md"), "mass"), 2);
    EXPECT_EQ(mode2->getProperty("collidedList").toString(), "[]");
}

// The actor type by ID: none for −1, for an ID without a resource, or for a resource of
// another kind.
TEST_F(ActorDataTest, TypeByItsID) {
    load();
    auto actor = hero();
    struct Case {
        int typeID;
        bool found;
    };
    for (Case c : {Case{30, true}, Case{-1, false}, Case{1, false}, Case{999, false}}) {
        actor->typeID = c.typeID;
        EXPECT_EQ(actor->getType(), c.found ? Data::get().findResource(30) : nullptr) << c.typeID;
    }
}

TEST_F(ActorDataTest, StaticsByName) {
    load();
    auto actor = hero();
    EXPECT_EQ(Actor::getStatic("GROUP_OFFSET"), platform::Value(1000000));
    ASSERT_TRUE(Actor::setStatic("GROUP_OFFSET", 5));
    EXPECT_EQ(Actor::GROUP_OFFSET, 5);
    Actor::GROUP_OFFSET = 1000000;

    EXPECT_TRUE(Actor::getStatic("lastCollided").isNull());
    ASSERT_TRUE(
        Actor::setStatic("lastCollided", platform::Value(std::static_pointer_cast<platform::Object>(actor))));
    EXPECT_EQ(Actor::lastCollided, actor.get());
    EXPECT_EQ(Actor::getStatic("lastCollided").objectRef().get(),
              static_cast<platform::Object*>(actor.get()));
    Actor::setStatic("lastCollided", platform::Value());
    EXPECT_EQ(Actor::lastCollided, nullptr);

    // The manifold round trip: normal and points.
    platform::ValueMap wm;
    wm.set("normal", point(0, 1));
    wm.set("points", platform::Value::list({point(1, 2), point(3, 4)}));
    ASSERT_TRUE(Actor::setStatic("manifold", platform::Value::record(wm)));
    ASSERT_EQ(Actor::manifold.points.size(), 2u);
    EXPECT_EQ(Actor::manifold.points[1].x, 3);
    const platform::Value read = Actor::getStatic("manifold");
    EXPECT_EQ(at(read.mapRef()->get("normal"), "y"), 1);
    EXPECT_EQ(read.mapRef()->get("points").listRef()->size(), 2u);
    Actor::manifold = {};

    // The two static operations as functions: a box of 20 × 40 pixels, then scaled in place.
    const platform::Value createBox = Actor::getStatic("createBox");
    ASSERT_TRUE(createBox.isFunction());
    const platform::Value box = (*createBox.functionRef())({20, 40});
    auto corners = box.mapRef()->get("vertices").listRef();
    ASSERT_EQ(corners->size(), 4u);
    EXPECT_DOUBLE_EQ(at((*corners)[0], "x"), -1);
    EXPECT_DOUBLE_EQ(at((*corners)[0], "y"), -2);
    const platform::Value scaleShape = Actor::getStatic("scaleShape");
    ASSERT_TRUE(scaleShape.isFunction());
    (*scaleShape.functionRef())({box, point(1, 0), 2});
    corners = box.mapRef()->get("vertices").listRef();
    EXPECT_DOUBLE_EQ(at((*corners)[0], "x"), -3);
    EXPECT_DOUBLE_EQ(at((*corners)[0], "y"), -4);
    platform::ValueMap ball;
    ball.set("type", "circle");
    ball.set("radius", 1.5);
    const platform::Value circle = platform::Value::record(ball);
    (*scaleShape.functionRef())({circle, point(0, 0), 3});
    EXPECT_DOUBLE_EQ(at(circle, "radius"), 4.5);

    EXPECT_FALSE(Actor::setStatic("createBox", 1));
    EXPECT_FALSE(Actor::setStatic("nothing", 1));
    EXPECT_TRUE(Actor::getStatic("nothing").isNull());
}

}  // namespace
