// Gamepads in the input service: joystick ids parsed, axis and hat transitions as presses and
// releases (release first), the dead zone, button pressure, the id → control mapping, and the
// saved configuration's fallbacks.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "input/Input.h"
#include "platform/Log.h"

using platform::JoystickEvent;
using zentrel::Input;
using zentrel::JoystickButton;

namespace {

// Fixture for the static input service with its outside world replaced by hooks. Gamepad presses
// and releases are written to seen in the order they arrive, and saved configurations go to the
// in-memory store, so a test can read back or plant what a load will find.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is static, so whatever an earlier test left is dropped before the hooks are
        // set.
        Input::resetState();
        Input::Hooks h;
        h.attachToStage = [] { return true; };
        h.attachJoystick = [] { return true; };
        h.anyGamepadPressed = [this](const std::string& id) { seen.push_back("press " + id); };
        h.anyGamepadReleased = [this](const std::string& id) { seen.push_back("release " + id); };
        h.saveMap = [this](const platform::ValueMap& map, const std::string& name) { store[name] = map; };
        h.loadMap = [this](platform::ValueMap& map, const std::string& name) {
            // An unknown name leaves the map untouched, which is how a configuration that was
            // never saved looks to the loader.
            if (auto it = store.find(name); it != store.end()) map = it->second;
        };
        // Hooks come before the enable calls, which use them to attach.
        Input::setHooks(h);
        Input::enable();
        Input::enableJoystick();
        Input::define("jump", {32});
    }
    void TearDown() override { Input::resetState(); }
    // Builds a move of device 0; the position of a value in the list is its axis number.
    static JoystickEvent axes(std::vector<double> values) {
        return JoystickEvent(JoystickEvent::AXIS_MOVE, 0, 0, std::move(values));
    }

    std::vector<std::string> seen;
    std::map<std::string, platform::ValueMap> store;
};

using Seen = std::vector<std::string>;

}  // namespace

// The parsed array starts with the device and the kind: 0 for an axis, 1 for a hat, 2 for a
// button. An axis adds its number and sign, a hat adds 0 for horizontal or 1 for vertical and then
// the direction, with -1 for left and up, and a button adds just its number. Text that is no
// number parses as 0, and an unknown hat name gets direction 0.
TEST(JoystickIds, FromID) {
    struct Case {
        const char* id;
        std::vector<int> a;
    } cases[] = {
        {"1, down hat", {1, 1, 1, 1}},
        {"0, up hat", {0, 1, 1, -1}},
        {"0, left hat", {0, 1, 0, -1}},
        {"0, right hat", {0, 1, 0, 1}},
        {"0, -axis 2", {0, 0, 2, -1}},
        {"3, +axis 1", {3, 0, 1, 1}},
        {"0, 7", {0, 2, 7}},
        {"x, y", {0, 2, 0}},
        {"2, odd hat", {2, 1, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(JoystickButton::fromID(c.id).a, c.a) << c.id;
    // Two separately parsed objects, so equality goes by content.
    EXPECT_TRUE(JoystickButton::fromID("0, 7").equals(JoystickButton::fromID("0, 7")));
}

TEST_F(JoystickTest, AxisTransitionsReleaseBeforeTheyPress) {
    Input::onJoyAxisMove(axes({-0.5, 0.12}));  // exactly the dead zone is neutral
    // Axis 0 swings from one side to the other without a neutral event between, so this single
    // move has to yield both a release and a press. Axis 1 leaves neutral, since 0.2 is beyond the
    // dead zone of 0.12.
    Input::onJoyAxisMove(axes({0.5, -0.2}));
    Input::onJoyAxisMove(axes({0.5, -0.2}));  // no change: nothing
    EXPECT_EQ(seen, (Seen{"press 0, -axis 0", "release 0, -axis 0", "press 0, +axis 0", "press 0, -axis 1"}));
}

TEST_F(JoystickTest, HatsAndButtons) {
    Input::onJoyHatMove(JoystickEvent(JoystickEvent::HAT_MOVE, 1, 0, {}, -1, 1));
    // Only the horizontal part changes, from -1 to 1; the vertical part stays 1, so the down hat
    // reports nothing.
    Input::onJoyHatMove(JoystickEvent(JoystickEvent::HAT_MOVE, 1, 0, {}, 1, 1));
    Input::onJoyButtonDown(JoystickEvent(JoystickEvent::BUTTON_DOWN, 1, 9));
    Input::onJoyButtonUp(JoystickEvent(JoystickEvent::BUTTON_UP, 1, 9));
    EXPECT_EQ(seen, (Seen{"press 1, left hat", "press 1, down hat", "release 1, left hat",
                          "press 1, right hat", "press 1, 9", "release 1, 9"}));
}

TEST_F(JoystickTest, MappedIdsDriveTheControlAndItsPressure) {
    // The control was defined in SetUp; check() and pressed() answer false for an undefined name.
    Input::mapJoystickButton("0, +axis 1", "jump");
    Input::onJoyAxisMove(axes({0, 0.5}));
    EXPECT_TRUE(Input::check("jump"));
    EXPECT_TRUE(Input::pressed("jump"));
    // The pressure is the axis value itself, not just on or off.
    EXPECT_DOUBLE_EQ(Input::getButtonPressure("jump"), 0.5);
    // The press is still this step's edge, so applying the release now would hide it from the
    // step.
    Input::onJoyAxisMove(axes({0, 0}));
    EXPECT_TRUE(Input::check("jump")) << "the release waits for the next step";
    Input::update();
    EXPECT_FALSE(Input::check("jump"));
    EXPECT_TRUE(Input::released("jump"));
    EXPECT_EQ(Input::getButtonPressure("jump"), 0);
    // A control with no mapping: 1 while a key is held.
    Input::define("duck", {40});
    EXPECT_EQ(Input::getButtonPressure("duck"), 0);
    Input::onKeyDown({40, 0});
    EXPECT_EQ(Input::getButtonPressure("duck"), 1);
}

// An id belongs to one control at a time, and two maps record this, one in each direction. Mapping
// it again has to update both.
TEST_F(JoystickTest, MappingMovesAnIdBetweenControls) {
    Input::mapJoystickButton("0, 3", "a");
    Input::mapJoystickButton("0, 3", "b");
    EXPECT_TRUE(Input::_controlButtonMap["a"].empty());
    EXPECT_EQ(Input::_controlButtonMap["b"].size(), 1u);
    // Repeating the same mapping must not list the id twice.
    Input::mapJoystickButton("0, 3", "b");
    EXPECT_EQ(Input::_controlButtonMap["b"].size(), 1u);
    EXPECT_EQ(Input::_joyControlMap.at("0, 3"), "b");
}

TEST_F(JoystickTest, SavedConfigurationsAndTheirFallbacks) {
    Input::mapJoystickButton("0, 3", "jump");
    Input::setJoySensitivity(0.3);
    Input::saveJoystickConfig("pad");
    Input::clearJoystickConfig();
    EXPECT_TRUE(Input::_joyControlMap.empty());
    // Clearing also puts the dead zone back to its default.
    EXPECT_EQ(Input::joySensitivity, 0.12);
    Input::loadJoystickConfig("pad");
    EXPECT_EQ(Input::_joyControlMap.at("0, 3"), "jump");
    // The load fills both directions of the mapping, not just the id to control one.
    EXPECT_EQ(Input::_controlButtonMap["jump"].size(), 1u);
    EXPECT_EQ(Input::joySensitivity, 0.3);

    struct Case {
        const char* name;
        platform::ValueMap stored;
        bool kept;           // the current maps stay
        double sensitivity;  // after loading
        const char* logged;
    };
    platform::ValueMap badControl;
    platform::ValueMap controls;
    // A number where a control name belongs: this entry is dropped, while its neighbour below is
    // still loaded.
    controls.set("0, 4", platform::Value(7));
    controls.set("0, 5", platform::Value("fire"));
    badControl.set("_joyControlMap", platform::Value::map(controls));
    platform::ValueMap notAMap;
    notAMap.set("_joyControlMap", platform::Value("text"));
    // A usable value, but it is not taken over: when the map is rejected, the dead zone stays at
    // 0.3 as well.
    notAMap.set("joySensitivity", platform::Value(0.5));
    const std::vector<Case> cases = {
        {"a control that is no text is left out; no dead zone saved gives 0", badControl, false, 0,
         "not a text"},
        {"a map that is no map keeps the current one", notAMap, true, 0.3, "keeping the current one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the same starting state for each case, so that "0, 3" and 0.3 show whether the
        // load replaced anything.
        Input::clearJoystickConfig();
        Input::mapJoystickButton("0, 3", "jump");
        Input::setJoySensitivity(0.3);
        // Loading "broken" reads the stored name with the _jc- prefix, so the entry is planted
        // under that key.
        store["_jc-broken"] = c.stored;
        platform::LogCapture log;
        Input::loadJoystickConfig("broken");
        EXPECT_TRUE(log.contains(c.logged));
        // count() is used because indexing would insert the id it is looking for.
        EXPECT_EQ(Input::_joyControlMap.count("0, 3") == 1, c.kept);
        EXPECT_EQ(Input::joySensitivity, c.sensitivity);
        if (!c.kept) {
            EXPECT_EQ(Input::_joyControlMap.at("0, 5"), "fire");
        }
    }
    // Never saved: nothing changes.
    platform::LogCapture log;
    // This relies on the last case above being one that keeps the current maps, so "0, 3" is still
    // mapped here.
    Input::loadJoystickConfig("never");
    EXPECT_EQ(Input::_joyControlMap.count("0, 3"), 1u);
}
