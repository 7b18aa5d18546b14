// The native service event queues: events queued by kind, delivered to the subscriptions of their
// kind and code, emptied in place; the engine's subscriptions last one scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SwitchFixture.h"
#include "core/Engine.h"
#include "core/ScriptError.h"
#include "core/event/EventMaster.h"
#include "core/event/NativeListener.h"
#include "core/event/ZentrelEvent.h"

using namespace zentrel;

namespace {

// The type is the event's code only; its kind comes from the add method that queues it. Without
// data the event's data1 reads as an empty string, not as absent.
std::shared_ptr<ZentrelEvent> event(int32_t type, std::optional<std::string> data = std::nullopt) {
    return std::make_shared<ZentrelEvent>(type, std::move(data));
}

TEST(EventQueues, CodesAndKindsHaveTheirValues) {
    struct Case {
        int32_t code, value;
    };
    for (const Case& c : {Case{ZentrelEvent::AD_USER_OPEN, 100}, Case{ZentrelEvent::FULL_AD_CLICKED, 109},
                          Case{ZentrelEvent::GAME_CENTER_READY, 300},
                          Case{ZentrelEvent::GAME_CENTER_ACHIEVEMENT_RESET_FAIL, 307},
                          Case{ZentrelEvent::KEYBOARD_EVENT, 400}, Case{ZentrelEvent::KEYBOARD_HIDE, 403}})
        EXPECT_EQ(c.code, c.value);
    EXPECT_EQ(EventMaster::TYPE_ADS, 1);
    EXPECT_EQ(EventMaster::TYPE_GAMECENTER, 3);
    EXPECT_EQ(EventMaster::TYPE_KEYBOARD, 4);
    // Omitted data and empty data look the same to a reader of data1.
    EXPECT_EQ(ZentrelEvent(ZentrelEvent::KEYBOARD_DONE).data1, "");
    EXPECT_EQ(ZentrelEvent(ZentrelEvent::KEYBOARD_DONE, "abc").data1, "abc");
}

TEST(EventQueues, ListenerGetsOnlyItsKindAndCodeInQueueOrder) {
    EventMaster q;
    q.addKeyboardEvent(event(ZentrelEvent::KEYBOARD_SHOW));
    q.addKeyboardEvent(event(ZentrelEvent::KEYBOARD_DONE, "abc"));
    // Same code as the event above but in another kind's queue, so a listener matching on the code
    // alone would collect two strings.
    q.addGameCenterEvent(event(ZentrelEvent::KEYBOARD_DONE, "other kind"));
    std::vector<std::string> got;
    NativeListener keyboard(EventMaster::TYPE_KEYBOARD, ZentrelEvent::KEYBOARD_DONE,
                            [&](const std::string* data) { got.push_back(data ? *data : "<none>"); });
    keyboard.checkEvents(q);
    EXPECT_EQ(got, (std::vector<std::string>{"abc"}));
    // Nothing is taken out: a second check delivers the same event again.
    keyboard.checkEvents(q);
    EXPECT_EQ(got.size(), 2u);

    int ads = 0;
    bool argument = false;
    // Two of the three events carry the listened code, hence the count of 2. This one has data, so
    // the null argument checked below is not just a result of there being nothing to pass.
    q.addAdEvent(event(ZentrelEvent::AD_LOADED, "x"));
    q.addAdEvent(event(ZentrelEvent::AD_FAILED));
    q.addAdEvent(event(ZentrelEvent::AD_LOADED));
    NativeListener ad(EventMaster::TYPE_ADS, ZentrelEvent::AD_LOADED, [&](const std::string* data) {
        ++ads;
        argument = argument || data != nullptr;
    });
    ad.checkEvents(q);
    EXPECT_EQ(ads, 2);
    EXPECT_FALSE(argument);  // ads call with no argument

    // A kind with no list, and a kind without delivery rule, deliver nothing.
    NativeListener unknown(2, ZentrelEvent::AD_LOADED, [&](const std::string*) { ++ads; });
    unknown.checkEvents(q);
    // A one-element list whose event matches the code: with the list now present, only the kind
    // itself can hold the delivery back, and the count stays at 2.
    q.eventTable[2] = std::make_shared<EventMaster::Queue>(1, event(ZentrelEvent::AD_LOADED));
    unknown.checkEvents(q);
    EXPECT_EQ(ads, 2);
}

TEST(EventQueues, EventsAddedDuringTheWalkAreSeenAndClearKeepsTheLists) {
    EventMaster q;
    // Shares ownership of the list, so its identity can be compared after the clear.
    const std::shared_ptr<EventMaster::Queue> ads = q.eventTable.at(EventMaster::TYPE_ADS);
    q.addAdEvent(event(ZentrelEvent::AD_CLICKED));
    int calls = 0;
    NativeListener l(EventMaster::TYPE_ADS, ZentrelEvent::AD_CLICKED, [&](const std::string*) {
        // Adds on the first call only: the walk reaches the new event, making two calls. Adding on
        // every call would keep the walk from ending.
        if (++calls == 1) q.addAdEvent(event(ZentrelEvent::AD_CLICKED));
    });
    l.checkEvents(q);
    EXPECT_EQ(calls, 2);
    q.clear();
    EXPECT_TRUE(ads->empty());
    // Seen through the old pointer, this shows that adding still goes to the same list after a
    // clear. It also leaves one matching event for the null callback below to fail on.
    q.addAdEvent(event(ZentrelEvent::AD_CLICKED));
    EXPECT_EQ(ads->size(), 1u);
    EXPECT_EQ(q.eventTable.at(EventMaster::TYPE_ADS), ads);

    NativeListener empty(EventMaster::TYPE_ADS, ZentrelEvent::AD_CLICKED, nullptr);
    EXPECT_THROW(empty.checkEvents(q), ScriptError);
}

class EngineEventQueuesTest : public switchtest::SwitchTest {};

TEST_F(EngineEventQueuesTest, SubscriptionsLastOneSceneAndTheQueuesTheRun) {
    const std::shared_ptr<EventMaster> queues = Engine::events;
    ASSERT_NE(queues, nullptr);
    // The callback does nothing because only the subscription's lifetime is tested.
    engine->nativeListeners.push_back(std::make_shared<NativeListener>(
        EventMaster::TYPE_ADS, ZentrelEvent::AD_LOADED, [](const std::string*) {}));
    engine->switchScene(24);
    frame();
    ASSERT_EQ(sceneID(), 24);
    EXPECT_TRUE(engine->nativeListeners.empty());
    EXPECT_EQ(Engine::events, queues);
    // at() throws for a missing kind, so all three lists must still exist after the switch, not
    // merely hold no events.
    for (int32_t kind : {EventMaster::TYPE_ADS, EventMaster::TYPE_GAMECENTER, EventMaster::TYPE_KEYBOARD})
        EXPECT_TRUE(queues->eventTable.at(kind)->empty());
}

}  // namespace
