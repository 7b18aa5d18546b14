// The small actor event scripts on the game's own data: the cursor's arrows, its following and its
// place in front; the freeze timer that ends a pause; the effects that take themselves out of play;
// the actors that hide their image.

#include <SDL.h>

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "behavior/TimedTask.h"
#include "graphics/Layer.h"
#include "models/SoundChannel.h"
#include "platform/Browser.h"
#include "scripts/ActorTypes.h"

namespace {

using namespace zentrel;

using scripts::types::CURSOR;
constexpr int FREEZE = 74, DEVOUR = 99, LANDING = 105, SPAWN = 116, HIDDEN = 86, BLOOD = 192;
constexpr int DEVOUR_SOUND = 101;

class SmallActorEvents : public gamerules::GameFixture {
protected:
    void SetUp() override { enter(gamerules::kPlainScene); }

    static Actor* make(int type, double x = 0, double y = 0) {
        return Script::createRecycledActor(Script::getActorType(type), x, y, Script::FRONT);
    }
    // A channel plays the sound, or played it last and holds it still.
    bool playing(int soundID) const {
        for (const auto& channel : engine->channels)
            if (channel && channel->currentSound && channel->currentClip == Script::getSound(soundID))
                return true;
        return false;
    }
    // Tasks still waiting on the actor.
    int tasksOf(const Actor* actor) const {
        int n = 0;
        for (const auto& task : engine->tasks)
            if (task && !task->done && task->actor == actor) ++n;
        return n;
    }
    // The actor is the last child of the top layer.
    bool inFront(const Actor* actor) const {
        const auto* layer = actor->parent();
        return layer && actor->layerID == engine->getTopLayer() &&
               layer->getChildIndex(actor) == layer->numChildren() - 1;
    }
};

// ---- the cursor ---------------------------------------------------------------------------------

// Both: a quick click, its press and release before one frame.
enum class Mouse { None, Press, Release, Both };

struct CursorCase {
    const char* name;
    std::vector<std::string> start;  // each cursor's arrow before the steps
    bool firstDisabled;              // the first cursor's event script is disabled
    std::vector<Mouse> steps;        // the button's edges before each frame of one step
    std::vector<std::string> expected;
};

TEST_F(SmallActorEvents, CursorArrowsFollowTheButtonAndEveryCursorFollowsTheMouse) {
    const CursorCase cases[] = {
        {"a press shows the placing arrow", {"arrow point"}, false, {Mouse::Press}, {"arrow place"}},
        {"the release brings back the pointing arrow",
         {"arrow point"},
         false,
         {Mouse::Press, Mouse::None, Mouse::Release},
         {"arrow point"}},
        {"a held button changes nothing",
         {"arrow place"},
         false,
         {Mouse::None, Mouse::None},
         {"arrow place"}},
        // The press reaches a step, the release the next: the button ends up, the arrow pointing.
        {"a quick click ends with the pointing arrow",
         {"arrow place"},
         false,
         {Mouse::Both},
         {"arrow point"}},
        {"the teleport arrow stays through any clicks",
         {"arrow teleport"},
         false,
         {Mouse::Press, Mouse::Release, Mouse::Both, Mouse::Release},
         {"arrow teleport"}},
        {"two cursors change together",
         {"arrow point", "arrow point"},
         false,
         {Mouse::Press},
         {"arrow place", "arrow place"}},
        {"a disabled cursor is changed by the other's listener",
         {"arrow place", "arrow place"},
         true,
         {Mouse::Release},
         {"arrow point", "arrow point"}},
        {"beside a teleport arrow the other cursor still changes",
         {"arrow teleport", "arrow point"},
         false,
         {Mouse::Press},
         {"arrow teleport", "arrow place"}},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Actor*> cursors;
        for (const std::string& arrow : c.start) {
            Actor* cursor = make(CURSOR);
            ASSERT_NE(cursor, nullptr);
            cursor->setAnimation(arrow);
            cursors.push_back(cursor);
        }
        if (c.firstDisabled) cursors.front()->disableBehavior("ActorEvents_76");
        double x = 0, y = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            x = 100 + 37 * static_cast<double>(i);
            y = 50 + 21 * static_cast<double>(i);
            pointer(x, y);
            if (c.steps[i] == Mouse::Press || c.steps[i] == Mouse::Both) press(x, y);
            if (c.steps[i] == Mouse::Release || c.steps[i] == Mouse::Both) release(x, y);
            frame();
        }
        // The pointer's game position reaches the scripts with the step's input, one step on.
        frame();
        for (size_t i = 0; i < cursors.size(); ++i) {
            SCOPED_TRACE("cursor " + std::to_string(i));
            EXPECT_EQ(cursors[i]->getAnimation(), c.expected[i]);
            const bool follows = !(i == 0 && c.firstDisabled);
            EXPECT_EQ(cursors[i]->getX(), follows ? x : 0);
            EXPECT_EQ(cursors[i]->getY(), follows ? y : 0);
        }
        for (Actor* cursor : cursors) Script::recycleActor(cursor);
        if (Input::mouseDown) release(x, y);
        frame();
    }
}

TEST_F(SmallActorEvents, CursorHidesTheSystemPointerAtItsCreation) {
    platform::showCursor(true);
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Actor* cursor = make(CURSOR);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Its attribute is carried for the data and hides nothing by itself.
    EXPECT_EQ(cursor->getValue("ActorEvents_76", "_mousehidden"), platform::Value(false));
}

TEST_F(SmallActorEvents, CursorFollowsTheMouseWhileTheGameIsPaused) {
    Actor* cursor = make(CURSOR);
    Actor* dust = make(LANDING, 300, 300);
    ASSERT_TRUE(cursor && dust);
    Script::pause();
    pointer(412, 233);
    frames(60);
    EXPECT_EQ(cursor->getX(), 412);
    EXPECT_EQ(cursor->getY(), 233);
    EXPECT_TRUE(dust->isAlive()) << "a pausable effect waits for the end of the pause";
    Script::unpause();
    wait(500);
    EXPECT_FALSE(dust->isAlive());
}

TEST_F(SmallActorEvents, CursorComesToTheFrontOnAReleaseAndAgainAfter100Ms) {
    Actor* cursor = make(CURSOR);
    ASSERT_NE(cursor, nullptr);
    frame();
    EXPECT_TRUE(inFront(cursor)) << "in front from its creation";
    make(HIDDEN);
    EXPECT_FALSE(inFront(cursor));
    click(20, 20);
    EXPECT_TRUE(inFront(cursor)) << "the release brings it in front";
    make(HIDDEN);  // made by the click, after the release's step
    wait(80);
    EXPECT_FALSE(inFront(cursor));
    wait(20);
    EXPECT_TRUE(inFront(cursor)) << "100 ms after the release, once more";
}

// ---- the effects ---------------------------------------------------------------------------------

struct EffectCase {
    int type;
    bool soundOn;
    int lifeMs;    // the effect is gone on the step that completes this time
    bool freezes;  // its creator pauses the engine, and the effect ends the pause
    bool sounds;   // the devour sound starts with it
};

TEST_F(SmallActorEvents, EffectsTakeThemselvesOutAfterTheirTime) {
    const EffectCase cases[] = {
        {FREEZE, true, 300, true, false},   {DEVOUR, true, 850, false, true},
        {DEVOUR, false, 850, false, false}, {LANDING, true, 500, false, false},
        {SPAWN, true, 900, false, false},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE("actor type " + std::to_string(c.type) + (c.soundOn ? ", sound on" : ", sound off"));
        setAttr("sound on", c.soundOn);
        Actor* effect = make(c.type, 200, 120);
        ASSERT_NE(effect, nullptr);
        if (c.freezes) Script::pause();
        EXPECT_EQ(playing(DEVOUR_SOUND), c.sounds);
        wait(c.lifeMs - Engine::STEP_SIZE);
        EXPECT_TRUE(effect->isAlive());
        EXPECT_EQ(Engine::paused, c.freezes);
        frame();
        EXPECT_FALSE(effect->isAlive());
        EXPECT_TRUE(effect->recycled) << "back in its type's pool";
        EXPECT_FALSE(Engine::paused);
        EXPECT_EQ(tasksOf(effect), 0);
        for (const auto& channel : engine->channels)
            if (channel) channel->stopSound();
    }
}

TEST_F(SmallActorEvents, SoundOnCountsOnlyWhenSet) {
    // A truth test: a missing value, false and 0 are off; true and any other number are on.
    const std::pair<platform::Value, bool> cases[] = {
        {platform::Value(), false},
        {false, false},
        {0, false},
        {0.0, false},
        {true, true},
        {1, true},
        {2.5, true},
    };
    for (const auto& [value, sounds] : cases) {
        SCOPED_TRACE(value.toString());
        setAttr("sound on", value);
        make(DEVOUR);
        EXPECT_EQ(playing(DEVOUR_SOUND), sounds);
        for (const auto& channel : engine->channels)
            if (channel) channel->stopSound();
    }
}

TEST_F(SmallActorEvents, AnEffectRemovedEarlyLeavesNoTaskForItsNextLife) {
    setAttr("sound on", false);
    Actor* effect = make(DEVOUR);
    ASSERT_NE(effect, nullptr);
    wait(400);
    Script::recycleActor(effect);
    EXPECT_EQ(tasksOf(effect), 0) << "its task ends with it";
    // The pool hands the same actor out again at once: it lives its whole 850 ms.
    ASSERT_EQ(make(DEVOUR), effect);
    wait(840);
    EXPECT_TRUE(effect->isAlive()) << "no task of its first life removed it";
    frame();
    EXPECT_FALSE(effect->isAlive());
}

TEST_F(SmallActorEvents, AFreezeTimerRemovedByAMenuCannotEndTheMenusPause) {
    Actor* freeze = make(FREEZE);
    ASSERT_NE(freeze, nullptr);
    Script::pause();
    wait(100);
    // A menu opens: it takes the freeze timers out, then pauses for itself.
    for (Actor* a : Script::getActorsOfType(Script::getActorType(FREEZE))) Script::recycleActor(a);
    Script::pause();
    wait(1000);
    EXPECT_TRUE(Engine::paused);
}

TEST_F(SmallActorEvents, AnEffectEndsWithItsSceneAndTheNextSceneRuns) {
    setAttr("sound on", false);
    Actor* effect = make(DEVOUR);
    ASSERT_NE(effect, nullptr);
    wait(300);
    Script::switchScene(gamerules::kPlainScene);
    frames(2);
    EXPECT_EQ(tasksOf(effect), 0) << "no task of the old scene's effect is left";
    Actor* next = make(DEVOUR);
    ASSERT_NE(next, nullptr);
    wait(840);
    EXPECT_TRUE(next->isAlive());
    frame();
    EXPECT_FALSE(next->isAlive());
}

// ---- the hidden actors ---------------------------------------------------------------------------

TEST_F(SmallActorEvents, HiddenActorsKeepTheirPlaceButDrawNothingInEveryLife) {
    for (int type : {HIDDEN, BLOOD}) {
        SCOPED_TRACE("actor type " + std::to_string(type));
        Actor* a = make(type, 160, 96);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->drawsImage());
        EXPECT_TRUE(a->isAlive());
        EXPECT_EQ(a->getX(), 160);
        EXPECT_EQ(a->getY(), 96);
        Script::recycleActor(a);
        ASSERT_EQ(make(type, 64, 32), a) << "taken from the pool";
        EXPECT_FALSE(a->drawsImage()) << "the pool shows a reused actor; its script hides it again";
        EXPECT_EQ(a->getX(), 64);
    }
}

}  // namespace
