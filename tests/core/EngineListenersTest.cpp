// The one walk of every listener list, pause and focus, sound completion, and access by name.

#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"
#include "behavior/TimedTask.h"
#include "io/GameModel.h"
#include "models/Group.h"
#include "platform/Audio.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"

using namespace zentrel;
using enginetest::EngineTest;
using enginetest::TestActor;
using enginetest::TestTransition;

namespace {

using List = ListenerList<int>;

// A walk scenario: listeners by name, each with what it does when it runs.
enum class Does {
    Nothing,
    RemoveSelf,
    RemoveNext,
    RemoveFirst,
    AppendC,
    Throw,
    RemoveSelfThenThrow,
    ThrowOther
};

// One row of the table. The listeners are added in the order given and the walk passes the value
// 7. The fields after them are what must have run, what must still be listed and what must have
// been logged, each compared exactly and in order.
struct WalkCase {
    const char* name;
    std::vector<std::pair<std::string, Does>> listeners;  // "" makes an entry with no function
    std::vector<std::string> expectedCalls;
    // Read from the list's entries after the walk, where "" stands for an entry without a
    // function.
    std::vector<std::string> expectedLeft;
    std::vector<std::string> expectedLog;
    // True when the walk is expected to let the error out to the caller. The default lets the
    // other rows leave it off.
    bool propagates = false;
};

}  // namespace

// Each row builds a fresh list of listeners that record their name and then change the list or
// throw, walks it once through Engine::invokeListeners, and compares the calls, the remaining
// entries and the log. The rows pin down how the walk's index behaves when the list changes under
// it, so a change to the walk that alters which entry comes next shows up here by row name.
TEST(ListenerWalk, Table) {
    using D = Does;
    const WalkCase cases[] = {
        // "C" is the listener that AppendC appends.
        {"an empty list calls nothing", {}, {}, {}, {}},
        {"a listener removing itself: the next still runs once",
         {{"A", D::RemoveSelf}, {"B", D::Nothing}},
         {"A", "B"},
         {"B"},
         {}},
        {"every listener removing itself: all run, the list ends empty",
         {{"A", D::RemoveSelf}, {"B", D::RemoveSelf}, {"D", D::RemoveSelf}},
         {"A", "B", "D"},
         {},
         {}},
        {"a listener appended during the walk runs in it",
         {{"A", D::AppendC}, {"B", D::Nothing}},
         {"A", "B", "C"},
         {"A", "B", "C"},
         {}},
        {"removing the entry after it: that entry does not run",
         {{"A", D::RemoveNext}, {"B", D::Nothing}, {"C", D::Nothing}},
         {"A", "C"},
         {"A", "C"},
         {}},
        {"removing an entry before it: the index still advances, so one is skipped",
         {{"X", D::Nothing}, {"A", D::RemoveFirst}, {"B", D::Nothing}, {"C", D::Nothing}},
         {"X", "A", "C"},
         {"A", "B", "C"},
         {}},
        {"a thrown text is logged and the walk goes on",
         {{"A", D::Throw}, {"B", D::Nothing}},
         {"A", "B"},
         {"A", "B"},
         {"A failed"}},
        {"removed itself and then threw: the entry moved into its place is skipped",
         {{"A", D::RemoveSelfThenThrow}, {"B", D::Nothing}, {"C", D::Nothing}},
         {"A", "C"},
         {"B", "C"},
         {"A failed"}},
        {"an entry with no function is logged and passed",
         {{"", D::Nothing}, {"B", D::Nothing}},
         {"B"},
         {"", "B"},
         {"Null Function Pointer"}},
        {"a listener listed twice runs twice",
         {{"A", D::Nothing}, {"A", D::Nothing}},
         {"A", "A"},
         {"A", "A"},
         {}},
        {"any other error ends the walk and reaches the caller",
         {{"A", D::ThrowOther}, {"B", D::Nothing}},
         {"A"},
         {"A", "B"},
         {},
         true},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        std::vector<std::string> calls;
        // Owns a handle for every named listener, so one that removes itself from the list stays
        // alive for the rest of the row. It also makes a repeated name yield the same handle: the
        // row with A twice really holds one function in two entries.
        std::map<std::string, List::Handle> byName;
        // The way back from a function's address to its name, needed to spell out the remaining
        // entries after the walk.
        std::map<const void*, std::string> names;
        // Declared ahead of make because the listeners capture it by reference. It is filled once
        // make exists and before the walk, so AppendC finds it set.
        List::Handle c_handle;
        auto make = [&](const std::string& name, Does does) -> List::Handle {
            if (name.empty()) return nullptr;
            // For a name already made, the existing handle wins and the action passed in this time
            // is ignored.
            if (auto it = byName.find(name); it != byName.end()) return it->second;
            // The handle is allocated empty and assigned afterwards so that the function can refer
            // to its own handle. It captures a weak pointer, since a shared one would make the
            // function own itself and never be freed. The name is captured by copy because the
            // parameter is a reference that may not outlive this call.
            auto h = std::make_shared<List::Function>();
            *h = [&, name, does, self = std::weak_ptr<List::Function>(h)](int value, List& l) {
                EXPECT_EQ(value, 7);
                EXPECT_EQ(&l, &list);  // the list itself is the last argument
                // Recorded before the action, so a listener that throws still counts as called.
                calls.push_back(name);
                switch (does) {
                    case Does::Nothing:
                        break;
                    case Does::RemoveSelf:
                        l.remove(self.lock());
                        break;
                    case Does::RemoveNext:
                        // With A, B, C and A running at index 0, this takes out index 1, which is
                        // B. C moves into its place and is the next to run. The action needs an
                        // entry after the listener's own.
                        l.remove(l.at(static_cast<size_t>(l.indexOf(self.lock())) + 1));
                        break;
                    case Does::RemoveFirst:
                        // In X, A, B, C the listener A runs at index 1. Removing X shifts the list
                        // to A, B, C, the index goes on to 2, and C runs while B, now at 1, is
                        // passed over.
                        l.remove(l.at(0));
                        break;
                    case Does::AppendC:
                        l.add(c_handle);
                        break;
                    case Does::Throw:
                        // A ScriptError is the kind of error the walk logs by its text and
                        // survives, here "A failed".
                        throw ScriptError(name + " failed");
                    case Does::RemoveSelfThenThrow:
                        // The removal has already happened when the error leaves the listener.
                        // From A, B, C the list is B, C, and the walk goes on at index 1, so B is
                        // skipped. Without the throw, as in RemoveSelf, the entry that moves up
                        // does run.
                        l.remove(self.lock());
                        throw ScriptError(name + " failed");
                    case Does::ThrowOther:
                        // Not a ScriptError, so the walk must neither log it nor carry on to B.
                        throw std::logic_error("not a script's text");
                }
            };
            byName[name] = h;
            names[h.get()] = name;
            return h;
        };
        // Made for every row, whether or not it is listed. Rows that list C themselves get this
        // same handle back from make.
        c_handle = make("C", Does::Nothing);
        for (const auto& [name, does] : c.listeners) list.add(make(name, does));

        // Created anew for each row just before the walk, so the texts compared below belong to
        // this row alone.
        platform::LogCapture log;
        if (c.propagates) {
            EXPECT_THROW(Engine::invokeListeners(list, 7), std::logic_error);
        } else {
            Engine::invokeListeners(list, 7);
        }
        EXPECT_EQ(calls, c.expectedCalls);
        std::vector<std::string> left;
        // The null check comes first because an entry with no function stays in the list and has
        // no address to look up.
        for (const auto& h : list.entries) left.push_back(h ? names[h.get()] : "");
        EXPECT_EQ(left, c.expectedLeft);
        EXPECT_EQ(log.texts(), c.expectedLog);
    }
}

// Here the list is the only owner of its listeners: whatever a listener takes out of the list, itself
// included, must live until the walk is over (its captures are still in use) and be freed then.
TEST(ListenerWalk, WhatLeavesTheListLivesUntilTheWalkEnds) {
    // Static because the destructor of a local struct cannot use the function's ordinary locals.
    // It therefore keeps its value between cases and is set back to 0 at the start of each one.
    static int freed;
    // Counts how many listeners have been destroyed. Listeners hold it through a shared pointer,
    // so copies of one listener's function share a single probe and its end is counted once.
    struct Probe {
        ~Probe() { ++freed; }
        std::string name;
    };
    struct Case {
        const char* name;
        std::function<void(List&)> firstDoes;  // run by the first of the listeners A, B, C
        bool nested;                           // A does it in a second walk of the same list, run from A
        std::vector<std::string> expectedCalls;
        // Probes destroyed by the time the outermost walk has returned, while the list itself
        // still exists. The listeners left in the list are not part of it.
        int expectedFreed;
        size_t expectedLeft;
    };
    const Case cases[] = {
        {"removing itself", [](List& l) { l.remove(l.at(0)); }, false, {"A", "B", "C"}, 1, 2},
        {"emptying the list", [](List& l) { l.clear(); }, false, {"A"}, 3, 0},
        {"removing the next one and itself",
         [](List& l) {
             // The later entry goes first. Were index 0 removed before it, B would move to 0 and
             // index 1 would be C, so the wrong listener would leave the list.
             l.remove(l.at(1));
             l.remove(l.at(0));
         },
         false,
         {"A", "C"},
         2,
         1},
        {"removing itself in a nested walk", [](List& l) { l.remove(l.at(0)); }, true, {"A", "B", "C"}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freed = 0;
        std::vector<std::string> calls;
        // Starts at -1 so that a walk in which A never gets past its action fails the check for 0
        // below, instead of passing by accident.
        int freedDuringCall = -1;
        bool inner = false;
        List list;
        for (const char* name : {"A", "B", "C"}) {
            auto probe = std::make_shared<Probe>();
            probe->name = name;
            // The probe is moved into the capture, so this loop keeps no reference to it and its
            // life depends on the list and on whatever the walk holds.
            list.add([&, probe = std::move(probe)](int, List& l) {
                if (inner) {  // the nested walk: only A acts
                    if (probe->name == "A") c.firstDoes(l);
                    return;
                }
                // Reached in the outer walk only, which is why the nested case still expects A, B,
                // C once each and why the last recorded call is still A's when A returns from the
                // nested walk.
                calls.push_back(probe->name);
                if (probe->name != "A") return;
                if (c.nested) {
                    inner = true;
                    Engine::invokeListeners(l, 0);  // A acts in there; that walk's end must not free A
                    inner = false;
                } else {
                    c.firstDoes(l);
                }
                // Sampled while A is still running and after its removal, when nothing may have
                // been freed yet. For the nested case this also shows that the end of the inner
                // walk released nothing.
                freedDuringCall = freed;
                calls.back() = probe->name;  // reads its own captures after the removal
            });
        }
        Engine::invokeListeners(list, 7);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(freedDuringCall, 0);
        // Checked before the list goes out of scope, which would free the remaining listeners too.
        // Emptying the list must give 3: A, which ran, and B and C, which never did.
        EXPECT_EQ(freed, c.expectedFreed);
        EXPECT_EQ(list.size(), c.expectedLeft);
    }
}

// The method name in the log record depends on how many values the walk passes: two values are
// logged under "invokeListeners3", none under plain "invokeListeners". The listeners take the list
// as a trailing auto& so that they need not spell out its type.
TEST(ListenerWalk, TextErrorsAreLoggedFromTheWalkOperationOfThatManyValues) {
    ListenerList<int, bool> two;
    two.add([](int, bool, auto&) { throw ScriptError("oops"); });
    ListenerList<> none;
    none.add([](auto&) { throw ScriptError("oops"); });
    platform::LogCapture log;
    Engine::invokeListeners(two, 1, true);
    Engine::invokeListeners(none);
    auto records = log.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].className, "Engine");
    EXPECT_EQ(records[0].method, "invokeListeners3");
    EXPECT_EQ(records[1].method, "invokeListeners");
    EXPECT_EQ(records[0].text, "oops");
}

// ---- pause and focus ------------------------------------------------------------------------

TEST_F(EngineTest, PauseTellsActorsAndListenersAndIsRefusedDuringALeaveTransition) {
    // The second actor ignores pause and unpause, which shows that the engine leaves the decision
    // to the actor and pauses regardless.
    TestActor pausable(true), steady(false);
    // The engine gets plain pointers to actors on this function's stack. They are taken out again
    // at the end because the engine lives on until TearDown, after the actors are gone.
    engine->allActors.set(1, &pausable);
    engine->allActors.set(2, &steady);
    std::vector<bool> heard;
    engine->whenPausedListeners.add([&](bool p, auto&) { heard.push_back(p); });

    engine->leave = std::make_unique<TestTransition>(nullptr, true);  // the old scene being left
    // Refused as a whole: the engine's state, the actors and the listeners all stay as they were.
    engine->pause();
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(pausable.paused);
    EXPECT_TRUE(heard.empty());

    // Under the enter transition the new scene runs, and pauses like any other.
    engine->leave.reset();
    engine->enter = std::make_unique<TestTransition>(nullptr, true);
    engine->pause();
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(pausable.paused);
    engine->unpause();
    // The pause and unpause under the enter transition were heard as well.
    heard.clear();

    // With neither transition active, the plain case follows.
    engine->enter->deactivate();
    engine->pause();
    engine->pause();  // again: the listeners hear it again
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(pausable.paused);
    EXPECT_FALSE(steady.paused);

    engine->leave = std::make_unique<TestTransition>(nullptr, true);
    // An active leave transition blocks pausing but not resuming. The second call finds the engine
    // already running and is still announced, so two pauses and two unpauses give true, true,
    // false, false.
    engine->unpause();  // never refused
    engine->unpause();
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(pausable.paused);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
    engine->allActors.clr(1);
    engine->allActors.clr(2);
}

// Pausing stops neither the fixed steps nor the update listeners. The two step() calls advance the
// clock by 11 and then 10 ms, which makes one step each, so both the listener and the physics hook
// must count 2.
TEST_F(EngineTest, PausingKeepsTheLoopRunning) {
    int updates = 0;
    engine->whenUpdatedListeners.add([&](double, auto&) { ++updates; });
    engine->pause();
    step();
    step();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "physics step"), 2);
}

TEST_F(EngineTest, FocusChangesRunTheFocusListenersOnly) {
    engine->onFocusLost();  // no scene loaded yet: no list, nothing happens
    engine->whenFocusChangedListeners = std::make_shared<ListenerList<bool>>();
    std::vector<bool> heard;
    engine->whenFocusChangedListeners->add([&](bool lost, auto&) { heard.push_back(lost); });
    engine->onFocusLost();
    engine->onFocus();
    // The value tells whether focus was lost: true from onFocusLost, false from onFocus.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Losing focus does not pause the engine by itself; that is left to the listeners.
    EXPECT_FALSE(engine->isPaused());
}

// ---- sound completion -----------------------------------------------------------------------

TEST_F(EngineTest, SoundFinishedRunsTheChannelsListenersThenTheSoundsAndClearsThePlayback) {
    engine->createChannels();
    Sound* clip = reinterpret_cast<Sound*>(0x1000);  // only its identity is used as a key
    engine->channels[3]->currentClip = clip;
    engine->channels[3]->currentSound = std::shared_ptr<platform::SoundChannel>();

    // Without a listener map the playback is still cleared.
    engine->soundFinished(3);
    EXPECT_EQ(engine->channels[3]->currentSound, nullptr);

    std::vector<std::string> heard;
    engine->soundListeners = std::make_unique<Engine::SoundListeners>();
    // Registered in the opposite order to the one expected, so the result comes from soundFinished
    // and not from the order of setup. The sound's list is found through the channel's
    // currentClip, which must therefore survive the first completion above.
    auto bySound = std::make_shared<ListenerList<>>();
    bySound->add([&](auto&) { heard.push_back("sound"); });
    auto byChannel = std::make_shared<ListenerList<>>();
    byChannel->add([&](auto&) { heard.push_back("channel"); });
    engine->soundListeners->bySound[clip] = bySound;
    engine->soundListeners->byChannel[3] = byChannel;
    engine->soundFinished(3);
    engine->soundFinished(4);  // nothing listens there
    EXPECT_EQ(heard, (std::vector<std::string>{"channel", "sound"}));
    engine->soundFinished(99);  // no such channel: ignored
}

TEST_F(EngineTest, ASoundStartedByACompletionListenerStaysOnTheChannel) {
    // Comes before anything that asks for the device format or plays a sound, and is matched by
    // the shutdown at the end so that the next test can install its own.
    ASSERT_TRUE(platform::Audio::installBackend(std::make_unique<platform::FakeAudioBackend>()));
    engine->createChannels();
    platform::AudioFormat f = platform::Audio::format();
    // A tenth of a second of zero samples: frames per second divided by 10, times the bytes per
    // frame. At 44100 Hz and 4 bytes per frame that would be 4410 * 4 = 17640 bytes.
    std::vector<uint8_t> pcm(static_cast<size_t>(f.frequency / 10 * f.frameBytes()), 0);
    auto sound = platform::Sound::fromBytes(pcm.data(), pcm.size(), "silence.ogg");
    ASSERT_NE(sound, nullptr);
    engine->channels[2]->currentSound = sound->play();
    auto next = sound->play();
    ASSERT_NE(next, nullptr);
    engine->soundListeners = std::make_unique<Engine::SoundListeners>();
    auto byChannel = std::make_shared<ListenerList<>>();
    // Puts a new playback on the channel while soundFinished is still at work there. Clearing the
    // ended playback after the listeners have run would wipe this one out.
    byChannel->add([&](auto&) { engine->channels[2]->currentSound = next; });
    engine->soundListeners->byChannel[2] = byChannel;
    engine->soundFinished(2);
    EXPECT_EQ(engine->channels[2]->currentSound, next) << "the next playback could no longer be stopped";
    platform::Audio::shutdown();
}

TEST_F(EngineTest, SoundCompletionReachesTheEngineOnTheMainThreadOnly) {
    // The audio device reports the end on its own thread; the engine hears of it when the main
    // thread polls the completions.
    auto backend = std::make_unique<platform::FakeAudioBackend>();
    // Taken before the backend is handed over, because the test still needs it to play the part of
    // the device.
    platform::FakeAudioBackend* fake = backend.get();
    ASSERT_TRUE(platform::Audio::installBackend(std::move(backend)));
    engine->createChannels();

    std::vector<std::thread::id> heardOn;
    engine->soundListeners = std::make_unique<Engine::SoundListeners>();
    auto list = std::make_shared<ListenerList<>>();
    list->add([&](auto&) { heardOn.push_back(std::this_thread::get_id()); });
    engine->soundListeners->byChannel[5] = list;

    // 0.1 s of silence in the device's format, played once on engine channel 5.
    platform::AudioFormat f = platform::Audio::format();
    std::vector<uint8_t> pcm(static_cast<size_t>(f.frequency / 10 * f.frameBytes()), 0);
    auto sound = platform::Sound::fromBytes(pcm.data(), pcm.size(), "silence.ogg");
    ASSERT_NE(sound, nullptr);
    auto playback = sound->play();
    ASSERT_NE(playback, nullptr);
    engine->channels[5]->currentSound = playback;
    // Links this one playback to engine channel 5. The engine hears of the end through this
    // callback, so the thread it runs on is the thread the channel's listeners run on.
    playback->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                               [&](platform::SoundChannel&) { engine->soundFinished(5); });

    ASSERT_FALSE(fake->plays.empty());
    // The mixer's own channel number, read from the latest play, is what the device reports. It is
    // unrelated to the engine's channel 5.
    const int mixerChannel = fake->plays.back().channel;
    std::thread device([&] { fake->finish(mixerChannel); });
    // Joining first makes the check below certain: the device has reported the end by then, and
    // still no listener may have run.
    device.join();
    EXPECT_TRUE(heardOn.empty());  // nothing ran on the device's thread
    // Delivers the waiting completion on the calling thread, which is why the recorded thread id
    // must be this one.
    platform::Audio::pollCompletions();
    ASSERT_EQ(heardOn.size(), 1u);
    EXPECT_EQ(heardOn[0], std::this_thread::get_id());
    EXPECT_EQ(engine->channels[5]->currentSound, nullptr);
    platform::Audio::shutdown();
}

// ---- access by name -------------------------------------------------------------------------

TEST_F(EngineTest, FieldsAndOperationsByName) {
    engine->acc = 7.5;
    EXPECT_EQ(engine->getField("acc"), platform::Value(7.5));
    // An operation read by name comes back as a function value bound to this engine, and is called
    // with its arguments as one list, here empty.
    platform::Value isPaused = engine->getField("isPaused");
    ASSERT_TRUE(isPaused.isFunction());
    EXPECT_EQ((*isPaused.functionRef())({}), platform::Value(false));
    platform::Value pause = engine->getField("pause");
    (*pause.functionRef())({});
    EXPECT_TRUE(engine->isPaused());
    EXPECT_TRUE(engine->getField("no such name").isNull());

    engine->setField("acc", platform::Value(3));  // an Int stored into a Float field
    EXPECT_EQ(engine->acc, 3.0);
    engine->setField("physicalWidth", platform::Value(12.5));
    EXPECT_EQ(engine->getPhysicalWidth(), 12.5);

    // One name that does not exist and one that can be read but is an operation. Writing either
    // must fail with the same text, for example "Invalid field:pause".
    for (const char* bad : {"no such name", "pause"}) {
        try {
            engine->setField(bad, platform::Value(1));
            // Reached only if setField did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid field:") + bad);
        }
    }
}

TEST_F(EngineTest, StaticsByName) {
    EXPECT_EQ(Engine::getStatic("STEP_SIZE"), platform::Value(10));
    EXPECT_EQ(Engine::getStatic("INTERNAL_SHIFT"), platform::Value("iSHIFT"));
    EXPECT_TRUE(Engine::getStatic("nothing").isNull());
    Engine::setStatic("SCALE", platform::Value(2));
    EXPECT_EQ(Engine::SCALE, 2.0);
    // The padding is a whole number, so 4.9 is cut to 4 and not rounded to 5.
    Engine::setStatic("paddingTop", platform::Value(4.9));
    EXPECT_EQ(Engine::paddingTop, 4);
    EXPECT_THROW(Engine::setStatic("nothing", platform::Value(1)), ScriptError);
    // Statics outlive the engine. TearDown restores SCALE but not the padding, so it is put back
    // here.
    Engine::paddingTop = 0;

    // Static operations read as functions; they cannot be written.
    platform::Value toPixels = Engine::getStatic("toPixelUnits");
    ASSERT_TRUE(toPixels.isFunction());
    // One physical unit is 10 pixels, so 1.5 becomes 15 and, the other way, 15 becomes 1.5.
    EXPECT_EQ((*toPixels.functionRef())({platform::Value(1.5)}), platform::Value(15.0));
    EXPECT_EQ((*Engine::getStatic("toPhysicalUnits").functionRef())({platform::Value(15)}),
              platform::Value(1.5));
    EXPECT_THROW(Engine::setStatic("toPixelUnits", platform::Value(1)), ScriptError);
}

TEST_F(EngineTest, GameAttributesOffscreenToleranceAndUnits) {
    engine->setGameAttribute("lives", platform::Value(5));
    EXPECT_EQ(engine->getGameAttribute("lives"), platform::Value(5));
    EXPECT_TRUE(engine->getGameAttribute("never set").isNull());
    // The order is top, left, bottom, right. Four different values make any mix-up visible, and
    // the zeros afterwards undo the change to the statics.
    engine->setOffscreenTolerance(10, 20, 30, 40);
    EXPECT_EQ(Engine::paddingTop, 10);
    EXPECT_EQ(Engine::paddingLeft, 20);
    EXPECT_EQ(Engine::paddingBottom, 30);
    EXPECT_EQ(Engine::paddingRight, 40);
    engine->setOffscreenTolerance(0, 0, 0, 0);
    EXPECT_EQ(Engine::toPixelUnits(1.5), 15.0);
    EXPECT_EQ(Engine::toPhysicalUnits(100), 10.0);
    // Vectors are converted in place, and the same vector is returned.
    struct Vec {
        // A type made up for this test: the conversion works on x and y members and is not tied to
        // one vector class.
        float x, y;
    } v{100, -25};
    // Comparing addresses proves that the result is the argument itself and not a converted copy.
    // Callers must expect their own vector to change.
    EXPECT_EQ(&Engine::vToPhysicalUnits(v), &v);
    EXPECT_EQ(v.x, 10.0f);
    EXPECT_EQ(v.y, -2.5f);
    Engine::vToPixelUnits(v);
    EXPECT_EQ(v.x, 100.0f);
    EXPECT_EQ(v.y, -25.0f);
}

// ---- messages to the scene's behaviours -----------------------------------------------------

namespace {

// Behaviours by name, each with its methods and attributes; disabled or missing ones answer
// nothing, as the behaviour manager does.
class FakeBehaviors : public BehaviorManagerBase {
public:
    struct Behavior {
        std::map<std::string, std::function<platform::Value(const platform::ValueList&)>> methods;
        std::map<std::string, platform::Value> attributes;
    };
    // Asks one behaviour. An unknown behaviour and an unknown message both give a null value,
    // without an error.
    platform::Value call2(const std::string& name, const std::string& message,
                          const platform::ValueList& args) override {
        auto b = byName.find(name);
        if (b == byName.end()) return {};
        auto m = b->second.methods.find(message);
        return m == b->second.methods.end() ? platform::Value() : m->second(args);
    }
    // Asks every behaviour that has the method and keeps the answer of the last one. The map is
    // sorted by name, so "Spawner" answers after "Mover", whatever order they were added in.
    platform::Value call(const std::string& message, const platform::ValueList& args) override {
        platform::Value last;
        for (const auto& [name, b] : byName)
            if (b.methods.count(message)) last = call2(name, message, args);
        return last;
    }
    platform::Value getAttribute(const std::string& name, const std::string& attribute) override {
        auto b = byName.find(name);
        // Reading an attribute that a known behaviour lacks creates it with a null value, as the
        // map's index operator does.
        return b == byName.end() ? platform::Value() : b->second.attributes[attribute];
    }
    void setAttribute(const std::string& name, const std::string& attribute,
                      const platform::Value& v) override {
        if (auto b = byName.find(name); b != byName.end()) b->second.attributes[attribute] = v;
    }
    void destroy() override { byName.clear(); }
    bool hasBehavior(const std::string& name) const override { return byName.count(name) != 0; }
    void enableBehavior(const std::string&) override {}
    void disableBehavior(const std::string&) override {}
    // Being present counts as being enabled, since the two calls above change nothing.
    bool isBehaviorEnabled(const std::string& name) const override { return hasBehavior(name); }
    void initScripts() override {}
    std::map<std::string, Behavior> byName;
};

}  // namespace

TEST_F(EngineTest, MessagesAndAttributesReachTheScenesBehavioursByName) {
    using platform::Value;
    // A scene without behaviours: nothing answers, and attribute access names the behaviour.
    {
        platform::LogCapture log;
        // Without behaviours, say and shout give null and stay silent. Reading and writing an
        // attribute each log one warning, which makes the two expected texts.
        EXPECT_TRUE(engine->say("Mover", "speedUp", {Value(3)}).isNull());
        EXPECT_TRUE(engine->shout("speedUp").isNull());
        EXPECT_TRUE(engine->getValue("Mover", "Speed").isNull());
        engine->setValue("Mover", "Speed", Value(1));
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"Warning: Behavior does not exist - Mover",
                                                         "Warning: Behavior does not exist - Mover"}));
    }

    auto behaviors = std::make_unique<FakeBehaviors>();
    behaviors->byName["Mover"].methods["speedUp"] = [](const platform::ValueList& a) {
        return Value(a.at(0).asInt() * 2);
    };
    behaviors->byName["Mover"].attributes["Speed"] = Value(4.5);
    behaviors->byName["Spawner"].methods["speedUp"] = [](const platform::ValueList&) {
        return Value("spawner");
    };
    // The engine owns the behaviours from here on, so everything below goes through it.
    engine->behaviors = std::move(behaviors);

    EXPECT_EQ(engine->say("Mover", "speedUp", {Value(3)}), Value(6));
    EXPECT_TRUE(engine->say("Ghost", "speedUp", {Value(3)}).isNull());
    // Both behaviours have this method. Mover computes 2 and Spawner's text, coming later,
    // replaces it.
    EXPECT_EQ(engine->shout("speedUp", {Value(1)}), Value("spawner"));  // the last behaviour's answer
    EXPECT_EQ(engine->getValue("Mover", "Speed"), Value(4.5));
    engine->setValue("Mover", "Speed", Value(9));
    EXPECT_EQ(engine->getValue("Mover", "Speed"), Value(9));

    // The same through the engine's members by name, the arguments as one list.
    platform::Value say = engine->getField("say");
    ASSERT_TRUE(say.isFunction());
    // The message's own arguments are nested as the third element, so Mover receives the list
    // holding 5 and answers 5 * 2 = 10.
    EXPECT_EQ((*say.functionRef())({Value("Mover"), Value("speedUp"), Value::list({Value(5)})}), Value(10));
    (*engine->getField("setValue").functionRef())({Value("Mover"), Value("Speed"), Value(2)});
    EXPECT_EQ((*engine->getField("getValue").functionRef())({Value("Mover"), Value("Speed")}), Value(2));
    EXPECT_EQ((*engine->getField("shout").functionRef())({Value("speedUp"), Value::list({Value(1)})}),
              Value("spawner"));
}

TEST_F(EngineTest, GroupsByIdAndByName) {
    for (auto [id, name] : {std::pair{3, "Actors"}, std::pair{4, "Enemies"}}) {
        // The engine's table by id owns the group, and the table by name gets a plain pointer to
        // the same object. An entry by name is valid only as long as the group stays in the first
        // table.
        Group* g = engine->groups.set(id, std::make_unique<Group>(id, name)).get();
        engine->reverseGroups[name] = g;
    }
    TestActor enemy;
    // Differs from the actor's default group 3, so the lookup below must really have asked the
    // actor.
    enemy.groupID = 4;
    EXPECT_EQ(engine->getGroup(4)->name, "Enemies");
    // The inherit id stands for the group of the actor passed along: the enemy reports 4, so group
    // 4 is returned.
    EXPECT_EQ(engine->getGroup(GameModel::INHERIT_ID, &enemy)->ID, 4);
    EXPECT_EQ(engine->getGroup(GameModel::INHERIT_ID), nullptr);  // nothing is listed under -1000
    EXPECT_EQ(engine->getGroup(99), nullptr);
    EXPECT_EQ(engine->getGroupByName("Enemies")->ID, 4);
    // An unknown name falls back to group 3, "Actors", whereas an unknown id gives null. Callers
    // by id have to check the result, and callers by name cannot tell a miss from a real hit on
    // group 3.
    EXPECT_EQ(engine->getGroupByName("no such group")->ID, 3);
}
