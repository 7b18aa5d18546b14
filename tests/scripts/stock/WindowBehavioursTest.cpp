// The two stock behaviours that act on the window, in the real program on its title scene: a
// press on an actor with "Fullscreen mode afte eclick" switches full screen, on mouse state 3
// only, and "trgegwgreg" gives the window 1296 × 720, to which the engine then fits the game.

#include <string>
#include <vector>

#include "../story/ProgressRun.h"
#include "StockFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "scripts/stock/Design_109_109_trgegwgreg.h"
#include "scripts/stock/Design_194_194_Fullscreenmodeafteeclick.h"

namespace {

using zentrel::Actor;
using zentrel::Script;

class WindowBehaviours : public progress::ProgressRun {
protected:
    void SetUp() override {
        ProgressRun::SetUp();
        writeSave(playedSave(statusList({"unlocked"}, 60)));  // "fullscreen" off
        start();
        wait(600);  // the title's fade-in
        ASSERT_FALSE(engine()->isFullScreen);
    }

    // A 64 × 64 actor at (x, y) of the title with the behaviour of the game's table.
    template <class T>
    T* actorWith(int behaviorID, double x, double y, Actor** made = nullptr) {
        Actor* a = Script::createRecycledActor(Script::getActorType(10), x, y, Script::FRONT);
        EXPECT_TRUE(a);
        if (!a) return nullptr;
        gamerules::giveAnimations(a, {"square"}, 0, 0xFF806040u, 64, 64);
        a->setAnimation("square");
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(a->behaviors.get());
        const auto* definition = zentrel::Data::instance()->behaviors.find(behaviorID);
        EXPECT_TRUE(manager && definition && *definition);
        if (!manager || !definition || !*definition) return nullptr;
        auto b = zentrel::BehaviorManager::createBehavior(
            **definition, zentrel::BehaviorInstance(behaviorID, {}), a, engine());
        zentrel::Behavior* wrapper = b.get();
        manager->add(std::move(b));
        zentrel::BehaviorManager::initScript(*wrapper);
        if (made) *made = a;
        return dynamic_cast<T*>(wrapper->script.get());
    }

    // Where a game point is on the stage, as the engine has fitted the game now.
    static std::string onStage(double x, double y) {
        using zentrel::Engine;
        return std::to_string(Engine::screenOffsetX + x * Engine::screenScaleX) + " " +
               std::to_string(Engine::screenOffsetY + y * Engine::screenScaleY);
    }
};

TEST_F(WindowBehaviours, APressOnTheActorSwitchesFullScreenAndNothingElseDoes) {
    Actor* a = nullptr;
    auto* s = actorWith<scripts::Design_194_194_Fullscreenmodeafteeclick>(194, 400, 200, &a);
    ASSERT_TRUE(s);
    std::vector<int> states;
    std::vector<bool> full;
    // Beside the behaviour's own listener: the states it is given, and the mode after each step.
    s->addMouseOverActorListener(a, [&](int state, auto&) { states.push_back(state); });
    const auto run = [&](const std::string& script, int n) {
        states.clear();
        full.clear();
        input(script);
        for (int i = 0; i < n; ++i) {
            frame();
            full.push_back(engine()->isFullScreen);
        }
    };

    // The button goes down beside the actor and is carried onto it (held over it, 4), released
    // there (5), then pressed on it (3). A switch fits the game to the new screen, so the pointer,
    // where it stands on the stage, is no longer over the actor (-1).
    const std::string on = onStage(432, 232), off = onStage(700, 100);
    run("0 mousemove " + off + "\n1 mousedown " + off + "\n2 mousemove " + on + "\n6 mouseup " + on +
            "\n9 mousedown " + on + "\n10 mouseup " + on + "\n",
        12);
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 4, 4, 5, 2, 2, 3, -1, 0}));
    for (size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(full[i], i >= 9) << "step " << i << " (state " << states[i] << ")";
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);

    // Pressing it again, where it now is on the screen, switches back.
    const std::string onFull = onStage(432, 232);
    ASSERT_NE(onFull, on) << "the game is fitted to the screen now";
    run("0 mousemove " + onFull + "\n3 mousedown " + onFull + "\n4 mouseup " + onFull + "\n", 6);
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, -1, 0}));
    EXPECT_EQ(full, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::NORMAL);
    EXPECT_EQ(stage->stageWidth(), 864);

    // Disabled, it ignores presses.
    a->disableBehavior("Fullscreen mode afte eclick");
    run("0 mousemove " + on + "\n3 mousedown " + on + "\n4 mouseup " + on + "\n", 6);
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 5, 2}));
    EXPECT_EQ(full, std::vector<bool>(6, false));
}

TEST_F(WindowBehaviours, TheWindowIsResizedTo1296By720EachTimeItStarts) {
    ASSERT_EQ(stage->stageWidth(), 864);
    for (double x : {100.0, 600.0}) {
        ASSERT_TRUE(actorWith<scripts::Design_109_109_trgegwgreg>(109, x, 100));
        EXPECT_EQ(stage->stageWidth(), 1296);
        EXPECT_EQ(stage->stageHeight(), 720);
        EXPECT_FALSE(engine()->isFullScreen);
        frame();
        // The engine fits the game to the window it got: one and a half times, no bars.
        EXPECT_DOUBLE_EQ(zentrel::Engine::screenScaleX, 1.5);
        EXPECT_DOUBLE_EQ(zentrel::Engine::screenScaleY, 1.5);
        EXPECT_EQ(zentrel::Engine::screenOffsetX, 0);
        EXPECT_EQ(zentrel::Engine::screenOffsetY, 0);
        EXPECT_EQ(Script::getScreenWidth(), 864) << "the game area keeps its size";
    }
    EXPECT_FALSE(log.contains("no window to resize"));
}

}  // namespace
