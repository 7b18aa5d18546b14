// Utils' display-tree helpers and the storage of a map in a local store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/utils/Utils.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"

namespace fs = std::filesystem;
using platform::Value;
using zentrel::Utils;

// The inner sprite is held here as well as by the tree, so it survives being detached and can be
// checked for having lost its own child. Clearing just the top level would leave innerLeaf
// attached to it.
TEST(UtilsTree, RemoveAllChildrenEmptiesTheTreeDepthFirst) {
    platform::Sprite top;
    auto inner = std::make_shared<platform::Sprite>();
    auto innerLeaf = std::make_shared<platform::Shape>();
    inner->addChild(innerLeaf);
    top.addChild(inner);
    top.addChild(std::make_shared<platform::Shape>());
    Utils::removeAllChildren(top);
    EXPECT_EQ(top.numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(innerLeaf->parent(), nullptr);
}

// A container counts as one to switch off only when it has children.
TEST(UtilsTree, DemouseSwitchesContainersOffAndLeavesLeavesAndEmptyContainers) {
    platform::Sprite top;
    auto inner = std::make_shared<platform::Sprite>();
    auto emptyInner = std::make_shared<platform::Sprite>();
    auto leaf = std::make_shared<platform::Shape>();
    inner->addChild(leaf);
    top.addChild(inner);
    top.addChild(emptyInner);
    Utils::demouse(top);
    EXPECT_FALSE(top.mouseEnabled);
    EXPECT_FALSE(top.mouseChildren);
    EXPECT_FALSE(inner->mouseEnabled);
    EXPECT_TRUE(emptyInner->mouseEnabled);
    EXPECT_TRUE(emptyInner->mouseChildren);
    EXPECT_TRUE(leaf->mouseEnabled);

    // The same rule holds for the sprite passed in: without children it keeps its mouse input.
    platform::Sprite alone;
    Utils::demouse(alone);
    EXPECT_TRUE(alone.mouseEnabled);
}

// Points the store at a temporary directory named after the process id, so runs side by side do
// not share saved maps.
class UtilsStorage : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorrim-maps-" + std::to_string(::getpid()));
        // Process ids are reused, so a directory left by an earlier run is cleared first; a
        // missing one is not an error.
        fs::remove_all(dir);
        ::setenv("VORRIM_SAVE_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VORRIM_SAVE_DIR");
        // Also removes what the test saved, so the next test in this process starts with an empty
        // store.
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(UtilsStorage, SavedMapLoadsBackIntoAnotherMapKeepingItsOtherKeys) {
    platform::ValueMap joystick;
    joystick.set("left", Value("axis 0 -"));
    joystick.set("dead zone", Value(0.25));
    // Starts without a value, which tells a callback that never ran from one that reported false.
    std::optional<bool> saved;
    platform::LogCapture log;
    Utils::saveMap(joystick, "joystickConfig", [&](bool ok) { saved = ok; });
    // Checked straight after the call, so the callback must have run before saveMap returned.
    EXPECT_EQ(saved, true);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"FLUSHED", "Saved Map: joystickConfig"}));

    platform::ValueMap into;
    into.set("right", Value("axis 0 +"));
    std::optional<bool> loaded;
    // Loading merges into the target: saved keys are added and "right", which was not saved,
    // remains.
    Utils::loadMap(into, "joystickConfig", [&](bool ok) { loaded = ok; });
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(into.get("left"), Value("axis 0 -"));
    // The number must come back as a Float, not merely as an equal value.
    EXPECT_TRUE(into.get("dead zone").isFloat());
    EXPECT_EQ(into.get("right"), Value("axis 0 +"));
}

TEST_F(UtilsStorage, AMapThatCannotBeWrittenReportsFalseAndMissingCallbacksAreAllowed) {
    platform::ValueMap bad;
    // A function has no stored form, so serializing this map fails.
    bad.set("f", Value::function([](const platform::ValueList&) { return Value(); }));
    std::optional<bool> saved;
    platform::LogCapture log;
    Utils::saveMap(bad, "broken", [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(log.contains("Error: Failed to save - broken - Cannot serialize function"));
    // The same failure without a callback must not try to call one.
    Utils::saveMap(bad, "broken");
    platform::ValueMap into;
    // Loading a name with no saved data adds nothing to the target.
    Utils::loadMap(into, "never saved");
    EXPECT_TRUE(into.empty());
}
