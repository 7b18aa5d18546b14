// Scripts registering listeners: which list each registration reaches, the owner checks, the
// record an actor keeps of its scripts' listeners and their removal when it dies or is
// recycled, and the script's own property-change listeners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "TestScripts.h"
#include "actors/Actor.h"
#include "models/Behavior.h"
#include "models/Sprite.h"
#include "platform/Log.h"

using namespace zentrel;
using behaviortest::TestBoard;
using behaviortest::TestMover;
using platform::Value;

namespace {

class ListenerRegistrationTest : public enginetest::EngineTest {
protected:
    std::shared_ptr<Actor> makeActor(int id) {
        ActorArgs a;
        a.ID = id;
        a.physicsMode = 2;
        auto actor = Actor::create(a);
        actor->engine = engine.get();
        return actor;
    }
    // A function value that appends `name` to the calls when it runs.
    Value recorder(const std::string& name) {
        return Value::function([this, name](const platform::ValueList& args) {
            calls.push_back(name + "=" + args.at(0).toString());
            return Value();
        });
    }

    std::vector<std::string> calls;
    platform::LogCapture log;
};

TEST_F(ListenerRegistrationTest, EachRegistrationReachesItsList) {
    auto actor = makeActor(1);
    TestMover mover(actor.get());
    TestBoard board;
    int runs = 0;
    auto count = [&runs](auto&&...) { ++runs; };

    // A null actor: the actor script's own actor, the engine for a scene script.
    mover.addWhenUpdatedListener(nullptr, count);
    board.addWhenUpdatedListener(nullptr, count);
    mover.addWhenDrawingListener(nullptr, count);
    board.addWhenDrawingListener(nullptr, count);
    EXPECT_EQ(actor->whenUpdatedListeners.size(), 1u);
    EXPECT_EQ(engine->whenUpdatedListeners.size(), 1u);
    EXPECT_EQ(actor->whenDrawingListeners.size(), 1u);
    EXPECT_EQ(engine->whenDrawingListeners.size(), 1u);

    struct Case {
        const char* what;
        std::function<void()> add;
        std::function<size_t()> size;
    };
    const Case cases[] = {
        {"created", [&] { board.addWhenCreatedListener(actor.get(), count); },
         [&] { return actor->whenCreatedListeners.size(); }},
        {"killed", [&] { board.addWhenKilledListener(actor.get(), count); },
         [&] { return actor->whenKilledListeners.size(); }},
        {"mouse over", [&] { board.addMouseOverActorListener(actor.get(), count); },
         [&] { return actor->mouseOverListeners.size(); }},
        {"pressed", [&] { board.addMousePressedListener(count); },
         [&] { return engine->whenMousePressedListeners.size(); }},
        {"released", [&] { board.addMouseReleasedListener(count); },
         [&] { return engine->whenMouseReleasedListeners.size(); }},
        {"moved", [&] { board.addMouseMovedListener(count); },
         [&] { return engine->whenMouseMovedListeners.size(); }},
        {"dragged", [&] { board.addMouseDraggedListener(count); },
         [&] { return engine->whenMouseDraggedListeners.size(); }},
        {"any key", [&] { board.addAnyKeyPressedListener(count); },
         [&] { return engine->whenAnyKeyPressedListeners.size(); }},
        {"any key up", [&] { board.addAnyKeyReleasedListener(count); },
         [&] { return engine->whenAnyKeyReleasedListeners.size(); }},
        {"pad", [&] { board.addAnyGamepadPressedListener(count); },
         [&] { return engine->whenAnyGamepadPressedListeners.size(); }},
        {"pad up", [&] { board.addAnyGamepadReleasedListener(count); },
         [&] { return engine->whenAnyGamepadReleasedListeners.size(); }},
        {"swipe", [&] { board.addSwipeListener(count); }, [&] { return engine->whenSwipedListeners.size(); }},
        {"pause", [&] { board.addPauseListener(count); }, [&] { return engine->whenPausedListeners.size(); }},
        {"focus", [&] { board.addFocusChangeListener(count); },
         [&] { return engine->whenFocusChangedListeners->size(); }},
        {"channel 3", [&] { board.addSoundListener(3, count); },
         [&] { return engine->soundListeners->byChannel.at(3)->size(); }},
    };
    for (const Case& c : cases) {
        c.add();
        c.add();  // the same kind twice: two entries, each runs
        EXPECT_EQ(c.size(), 2u) << c.what;
    }
    runs = 0;
    Engine::invokeListeners(engine->whenMousePressedListeners);
    EXPECT_EQ(runs, 2);

    // Keyed lists are made on demand, one list per key.
    board.addKeyStateListener("left", count);
    board.addKeyStateListener("left", count);
    EXPECT_TRUE(engine->hasKeyPressedListeners);
    EXPECT_EQ(engine->whenKeyPressedListeners.size(), 1u);
    EXPECT_EQ(engine->whenKeyPressedListeners.at("left")->size(), 2u);

    int type = 0;  // any object serves as a type or group key
    board.addWhenTypeGroupCreatedListener(&type, count);
    board.addWhenTypeGroupKilledListener(&type, count);
    EXPECT_EQ(engine->whenTypeGroupCreatedListeners.at(&type)->size(), 1u);
    EXPECT_EQ(engine->whenTypeGroupDiesListeners.at(&type)->size(), 1u);

    // Number keys by their integer value; anything else (a type object included) files under 0.
    board.addActorTypeGroupPositionListener(Value(7.9), count);
    board.addActorTypeGroupPositionListener(Value("7"), count);
    board.addActorTypeGroupPositionListener(Value(), count);
    EXPECT_EQ(engine->typeGroupPositionListeners.at(7)->size(), 1u);
    EXPECT_EQ(engine->typeGroupPositionListeners.at(0)->size(), 2u);

    // A scene script records nothing anywhere: only the mover's update and drawing lists.
    EXPECT_EQ(actor->allListenerReferences,
              (std::vector<const void*>{&actor->whenUpdatedListeners, &actor->whenDrawingListeners}));
}

// The pause-on-focus-loss behaviour's kind of scene script: its click ends the pause.
class ResumingBoard : public TestBoard {
protected:
    bool hearsTheMouseWhilePaused() const override { return true; }
};

// While the game is paused its level hears no mouse: the engine's mouse listeners of the scene's
// scripts and of actors of pausable types are held, so a click on a menu over the level never
// reaches it. An actor the pause leaves running (a menu button's) and a script that ends the pause
// hear it; and the click that ends the pause is not heard by the level in the same step.
TEST_F(ListenerRegistrationTest, WhileTheGameIsPausedTheLevelHearsNoMouse) {
    const auto typeOf = [](int id, bool pausable) {
        return ActorType(id, -1, "type", 3, -1, {}, {}, 2, false, pausable, false);
    };
    ActorType rockType = typeOf(1, true), buttonType = typeOf(2, false);
    auto rock = makeActor(1), button = makeActor(2);
    rock->type = &rockType;
    button->type = &buttonType;
    TestMover inRock(rock.get()), onButton(button.get());
    TestBoard level;
    ResumingBoard resume;
    std::vector<std::string> heard;
    // Each hears the press, the release and a move; the pause's own ends it at the release.
    const auto listenAs = [&](Script& s, const std::string& who, bool resumes) {
        s.addMousePressedListener([&heard, who](auto&) { heard.push_back(who + " pressed"); });
        s.addMouseReleasedListener([this, &heard, who, resumes](auto&) {
            heard.push_back(who + " released");
            if (resumes) engine->unpause();
        });
        s.addMouseMovedListener([&heard, who](auto&) { heard.push_back(who + " moved"); });
    };
    listenAs(resume, "resume", true);  // first, so the others run after its unpause
    listenAs(level, "level", false);
    listenAs(inRock, "rock", false);
    listenAs(onButton, "button", false);
    engine->allActors.set(1, rock.get());
    engine->allActors.set(2, button.get());

    engine->pause();
    Input::onMouseMove(40, 40);
    step();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"resume moved", "button moved"}));
    heard.clear();
    Input::onMouseDown(40, 40);
    step();
    Input::onMouseUp(40, 40);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"resume pressed", "button pressed", "resume released",
                                               "button released"}));
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(rock->isPaused());

    heard.clear();
    Input::onMouseDown(40, 40);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"resume pressed", "level pressed", "rock pressed",
                                               "button pressed"}));
    engine->allActors.clr(1);
    engine->allActors.clr(2);
}

// A press the paused game kept from the level (on the pause menu, say) and held while the pause
// ended leaves its release to nobody: the level never heard the click begin, so it hears no end of
// it, not as a release listener nor as the step's release; the next click is the level's again.
TEST_F(ListenerRegistrationTest, AReleaseWhosePressThePauseHeldIsHeardByNobody) {
    TestBoard level;
    int released = 0, pressed = 0;
    bool stepSawARelease = false;
    level.addMousePressedListener([&](auto&) { ++pressed; });
    level.addMouseReleasedListener([&](auto&) {
        ++released;
        stepSawARelease = Script::isMouseReleased();
    });
    engine->pause();
    Input::onMouseDown(40, 40);
    step();
    engine->unpause();
    step();
    Input::onMouseUp(40, 40);
    step();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(Input::mouseReleased) << "the step saw no release";

    Input::onMouseDown(40, 40);
    step();
    Input::onMouseUp(40, 40);
    step();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(stepSawARelease);
}

// One release does one deed: the first listener to claim it has it, whichever runs first; a step
// without a release has none to claim.
TEST_F(ListenerRegistrationTest, AReleaseIsClaimedForOneDeed) {
    TestBoard level;
    std::vector<bool> claims;
    for (int i = 0; i < 3; ++i)
        level.addMouseReleasedListener([&](auto&) { claims.push_back(Script::takeMouseRelease()); });
    Input::onMouseDown(40, 40);
    step();
    Input::onMouseUp(40, 40);
    step();
    EXPECT_EQ(claims, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Script::takeMouseRelease()) << "the step is over";
    Input::onMouseDown(40, 40);
    step();
    Input::onMouseUp(40, 40);
    step();
    EXPECT_EQ(claims, (std::vector<bool>{true, false, false, true, false, false}))
        << "the next release is new";
}

TEST_F(ListenerRegistrationTest, CountsOnlyRiseAndNullOwnersAddNothing) {
    auto actor = makeActor(1);
    TestBoard board;
    Behavior wrapper(nullptr, nullptr, 3, "Board", "scripts.TestBoard", true, true, {}, "scene", false);
    board.wrapper = &wrapper;
    auto handle = board.addCollisionListener(actor.get(), [](Collision&, auto&) {});
    board.addCollisionListener(actor.get(), [](Collision&, auto&) {});
    board.addActorPositionListener(actor.get(), [](bool, bool, bool, bool, auto&) {});
    EXPECT_EQ(actor->collisionListenerCount, 2);
    EXPECT_EQ(actor->positionListenerCount, 1);
    actor->collisionListeners.remove(handle);
    EXPECT_EQ(actor->collisionListenerCount, 2);  // removing a listener does not lower it

    EXPECT_EQ(board.addWhenCreatedListener(nullptr, [](auto&) {}), nullptr);
    EXPECT_EQ(board.addCollisionListener(nullptr, [](Collision&, auto&) {}), nullptr);
    EXPECT_TRUE(log.contains("Error in scripts.TestBoard: Cannot add listener function to null actor."));

    // Recycling takes the counts back to 0 with the lists.
    actor->resetListeners();
    EXPECT_EQ(actor->collisionListenerCount, 0);
    EXPECT_EQ(actor->positionListenerCount, 0);
    EXPECT_TRUE(actor->collisionListeners.empty());
}

TEST_F(ListenerRegistrationTest, AnActorScriptsListenersLeaveEveryListWhenItsActorDies) {
    auto owner = makeActor(1), other = makeActor(2);
    TestMover mover(owner.get());
    TestBoard board;
    std::vector<std::string> ran;
    auto mark = [&ran](const char* name) { return [&ran, name](auto&&...) { ran.push_back(name); }; };

    auto twice = mover.addMousePressedListener(mark("mover"));
    engine->whenMousePressedListeners.add(twice);  // the same closure listed twice
    board.addMousePressedListener(mark("board"));
    mover.addWhenUpdatedListener(other.get(), mark("on other"));
    mover.addWhenKilledListener(owner.get(), mark("killed"));
    mover.addKeyStateListener("up", mark("key"));
    EXPECT_EQ(owner->allListenerReferences.size(), 4u);  // each list once

    Engine::invokeListeners(engine->whenMousePressedListeners);
    EXPECT_EQ(ran, (std::vector<std::string>{"mover", "mover", "board"}));

    owner->die();
    EXPECT_EQ(ran.back(), "killed");
    ran.clear();
    Engine::invokeListeners(engine->whenMousePressedListeners);
    Engine::invokeListeners(other->whenUpdatedListeners, 10.0);
    Engine::invokeListeners(*engine->whenKeyPressedListeners.at("up"), true, false);
    EXPECT_EQ(ran, std::vector<std::string>{"board"});  // all copies gone; the scene's stays
    EXPECT_TRUE(owner->allListenerReferences.empty());
    EXPECT_TRUE(owner->whenKilledListeners.empty());
}

TEST_F(ListenerRegistrationTest, RecyclingRemovesTheRecordedListenersAndKeepsCreatedOnes) {
    auto actor = makeActor(1);
    engine->allActors.set(1, actor.get());
    TestMover mover(actor.get());
    TestBoard board;
    int created = 0, engineRuns = 0;
    board.addWhenCreatedListener(actor.get(), [&](auto&) { ++created; });
    mover.addWhenCreatedListener(actor.get(), [&](auto&) { ++created; });
    mover.addMouseReleasedListener([&](auto&) { ++engineRuns; });
    mover.addMouseOverActorListener(actor.get(), [](int, auto&) {});
    mover.addActorPositionListener(actor.get(), [](bool, bool, bool, bool, auto&) {});
    engine->recycleActor(actor.get());
    EXPECT_TRUE(engine->whenMouseReleasedListeners.empty());
    EXPECT_TRUE(actor->mouseOverListeners.empty());
    EXPECT_EQ(actor->positionListenerCount, 0);
    EXPECT_EQ(actor->whenCreatedListeners.size(), 1u);  // the scene script's stays
    EXPECT_TRUE(actor->allListenerReferences.empty());
    EXPECT_TRUE(actor->allListeners.empty());
    actor->cancelTweens();  // recycling fades the actor in; the tween must not outlive it
}

TEST_F(ListenerRegistrationTest, ARecordOutlivingItsListDoesNothing) {
    auto actor = makeActor(1);
    TestMover mover(actor.get());
    int runs = 0;
    mover.addFocusChangeListener([&](bool, auto&) { ++runs; });
    // The scene's lists are replaced by new ones: the old record must not reach the new list.
    engine->whenFocusChangedListeners = std::make_shared<ListenerList<bool>>();
    TestBoard board;
    board.addFocusChangeListener([&](bool, auto&) { ++runs; });
    actor->removeAllListeners();
    Engine::invokeListeners(*engine->whenFocusChangedListeners, true);
    EXPECT_EQ(runs, 1);
}

TEST_F(ListenerRegistrationTest, PropertyChangeListeners) {
    TestBoard board;
    board.propertyChanged("_A", 1);  // nothing registered: nothing happens
    EXPECT_FALSE(board.checkProperties);

    // "both" watches _A and _B and takes itself out of the _A list while it runs.
    Value both;
    both = Value::function([&](const platform::ValueList& args) {
        calls.push_back("both=" + args.at(0).toString());
        auto list = args.at(1).listRef();
        list->erase(std::find(list->begin(), list->end(), both));
        return Value();
    });
    board.addPropertyChangeListener("_A", "_B", both);
    board.addPropertyChangeListener("_A", "", recorder("after"));
    EXPECT_TRUE(board.checkProperties);
    EXPECT_EQ(board.equalityPairs.mapRef()->size(), 1u);

    board.propertyChanged("_A", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"both=5", "after=5"}));  // the next one still runs
    EXPECT_TRUE(board.propertyChangeListeners.mapRef()->get("_B").listRef()->empty());
    EXPECT_TRUE(board.equalityPairs.mapRef()->empty());

    calls.clear();
    board.addPropertyChangeListener("_C", "", Value::function([](const platform::ValueList&) -> Value {
                                        throw ScriptError("bad watch");
                                    }));
    board.addPropertyChangeListener("_C", "", recorder("c"));
    board.propertyChanged("_C", "x");
    EXPECT_TRUE(log.contains("bad watch"));
    EXPECT_EQ(calls, std::vector<std::string>{"c=x"});

    board.clearListeners();
    calls.clear();
    board.propertyChanged("_C", 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(board.checkProperties);  // kept, as are the pairs
}

TEST_F(ListenerRegistrationTest, AnActorScriptsPropertyListenersGoWithItsActor) {
    auto actor = makeActor(1);
    TestMover mover(actor.get());
    mover.addPropertyChangeListener("_Speed", "_Colour", recorder("speed"));
    mover.addPropertyChangeListener("_Speed", "", recorder("again"));
    actor->removeAllListeners();
    mover.propertyChanged("_Speed", 2);
    mover.propertyChanged("_Colour", 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListenerRegistrationTest, AnActorsStartAndItsOwnLists) {
    auto actor = makeActor(1);
    TestBoard board;
    std::vector<int> ran;
    // A creation listener that takes itself out does not make the next one be skipped.
    ListenerList<>::Handle first;
    first = board.addWhenCreatedListener(actor.get(), [&](ListenerList<>& list) {
        ran.push_back(1);
        list.remove(first);
    });
    board.addWhenCreatedListener(actor.get(), [&](auto&) { ran.push_back(2); });
    actor->physicsMode = 0;
    actor->initScripts();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(actor->handlesCollisions);

    // In physics mode 2 nothing starts and no creation listener runs.
    auto still = makeActor(2);
    board.addWhenCreatedListener(still.get(), [&](auto&) { ran.push_back(3); });
    still->initScripts();
    EXPECT_FALSE(still->handlesCollisions);
    EXPECT_EQ(ran.size(), 2u);

    // resetListeners keeps the creation listeners only.
    board.addWhenUpdatedListener(actor.get(), [](double, auto&) {});
    board.addWhenKilledListener(actor.get(), [](auto&) {});
    actor->resetListeners();
    EXPECT_EQ(actor->whenCreatedListeners.size(), 1u);
    EXPECT_TRUE(actor->whenUpdatedListeners.empty());
    EXPECT_TRUE(actor->whenKilledListeners.empty());

    // Named values.
    EXPECT_EQ(actor->hasActorValue("hp"), Value(false));
    actor->setActorValue("hp", 3);
    EXPECT_EQ(actor->hasActorValue("hp"), Value(true));
    EXPECT_EQ(actor->getActorValue("hp"), Value(3));
}

}  // namespace
