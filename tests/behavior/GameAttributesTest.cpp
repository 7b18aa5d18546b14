// Game attributes saved into a named store and loaded back: the kinds of values, merging, and
// stores that cannot be written or read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../core/EngineFixture.h"
#include "behavior/Script.h"

namespace fs = std::filesystem;
using namespace zentrel;
using platform::Value;

namespace {

// These tests set attributes through Script, save them into a named store and load them back, then
// check the callback's answer, the log and the text on disk. Before a test body runs, the fixture
// makes an empty folder and points VORRIM_SAVE_DIR at it, so a store called mySave becomes
// mySave.sol there. The live attributes sit in engine->gameAttributes, which some tests edit
// directly to tell them apart from what the file holds. TearDown unsets the variable and removes
// the folder, so no store passes from one test to the next.
class GameAttributesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("vorrim-saves-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown. A folder that does not exist is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("VORRIM_SAVE_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VORRIM_SAVE_DIR");
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // A missing file gives an empty string, since a stream that failed to open is at its end at
    // once.
    std::string fileText(const std::string& name) {
        std::ifstream in(dir / (name + ".sol"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs save or load and returns what the callback heard (nullopt: not called).
    template <class Op>
    std::optional<bool> run(Op op, const std::string& name) {
        // The callback writes to this local by reference, so it has to be called before op
        // returns. An operation that never calls it leaves nullopt, which equals neither true nor
        // false.
        std::optional<bool> heard;
        op(name, [&](bool ok) { heard = ok; });
        return heard;
    }

    fs::path dir;
};

}  // namespace

TEST_F(GameAttributesTest, SavedUnderMySaveAndLoadedBackWithTheirKinds) {
    Script::setGameAttribute("level status",
                             Value::list({Value("ignore"), Value("locked"), Value("locked")}));
    Script::setGameAttribute("deaths", Value(3.0));
    // An Int beside the Float 3.0 above: the same number, but the file must tell them apart as i3
    // and d3.
    Script::setGameAttribute("kills", Value(3));
    Script::setGameAttribute("zero", Value(0));
    Script::setGameAttribute("sound on", Value(true));
    platform::ValueMap names;
    names.set("first", Value("Vorrim"));
    Script::setGameAttribute("names", Value::map(names));

    platform::LogCapture log;
    EXPECT_EQ(run(Script::saveGame, "mySave"), true);
    EXPECT_TRUE(log.contains("FLUSHED"));
    EXPECT_TRUE(log.contains("Saved Game: mySave"));
    // Strings are written as y, length and URL-encoded text, so "level status" counts 14 with its
    // %20. The second "locked" is R2, a reference to the third string written, counting from 0.
    // Zero is a bare z and true is t; a...h encloses the list, b...h the map and o...g the whole
    // object.
    EXPECT_EQ(
        fileText("mySave"),
        "oy14:level%20statusay6:ignorey6:lockedR2hy6:deathsd3y5:killsi3y4:zerozy10:sound%20onty5:namesby5:"
        "firsty6:Vorrimhg");

    // Changed after the save; "new one" was never saved.
    Script::setGameAttribute("deaths", Value(7.5));
    Script::setGameAttribute("kills", Value::list());
    Script::setGameAttribute("new one", Value("kept"));
    log.clear();
    EXPECT_EQ(run(Script::loadGame, "mySave"), true);
    EXPECT_TRUE(log.contains("Loaded Save: mySave"));
    EXPECT_TRUE(log.contains("deaths - 3"));

    Value deaths = Script::getGameAttribute("deaths");
    // The kind is checked apart from the number, because a 3 that came back as an Int would still
    // compare equal to 3.0.
    EXPECT_TRUE(deaths.isFloat());
    EXPECT_EQ(deaths.asFloat(), 3.0);
    Value kills = Script::getGameAttribute("kills");
    EXPECT_TRUE(kills.isInt());
    EXPECT_EQ(kills.asInt(), 3);
    EXPECT_TRUE(Script::getGameAttribute("zero").isInt());
    EXPECT_EQ(Script::getGameAttribute("sound on"), Value(true));
    // Asserted, so that a value of another kind ends the test before listRef() is dereferenced.
    // Element 2 below is the one stored as a reference.
    ASSERT_TRUE(Script::getGameAttribute("level status").isList());
    EXPECT_EQ(Script::getGameAttribute("level status").listRef()->at(2), Value("locked"));
    EXPECT_EQ(Script::getGameAttribute("names").mapRef()->get("first"), Value("Vorrim"));
    // Attributes the store does not hold keep their values.
    EXPECT_EQ(Script::getGameAttribute("new one"), Value("kept"));
    EXPECT_TRUE(Script::getGameAttribute("never set").isNull());
}

TEST_F(GameAttributesTest, AStoreKeepsEveryFieldEverSavedUnderItsName) {
    Script::setGameAttribute("old", Value(1));
    Script::setGameAttribute("level", Value(2));
    ASSERT_EQ(run(Script::saveGame, "mySave"), true);
    // Removes the attribute from the running game only. The second save overwrites level with 5
    // but leaves old in the store with its 1.
    engine->gameAttributes.remove("old");
    Script::setGameAttribute("level", Value(5));
    ASSERT_EQ(run(Script::saveGame, "mySave"), true);
    // With nothing left in memory, both values checked below can only come from the file.
    engine->gameAttributes.clear();
    ASSERT_EQ(run(Script::loadGame, "mySave"), true);
    EXPECT_EQ(Script::getGameAttribute("old"), Value(1));
    EXPECT_EQ(Script::getGameAttribute("level"), Value(5));
}

TEST_F(GameAttributesTest, AStoreNeverSavedLoadsNothingAndSucceeds) {
    Script::setGameAttribute("level", Value(2));
    // The folder is empty, so there is no file to read. That counts as success, unlike a file that
    // cannot be parsed.
    EXPECT_EQ(run(Script::loadGame, "mySave"), true);
    EXPECT_EQ(Script::getGameAttribute("level"), Value(2));
}

TEST_F(GameAttributesTest, AnUnreadableSaveIsNotReportedAsLoadedAndIsKept) {
    // Begins like a real save, an object with the key "level", but XX stands where the value
    // should start. The temporary stream closes at the end of the statement, so the text is on
    // disk before the load.
    std::ofstream(dir / "mySave.sol") << "oy5:levelXXgarbage";
    Script::setGameAttribute("level", Value(2));
    platform::LogCapture log;
    EXPECT_EQ(run(Script::loadGame, "mySave"), false);
    EXPECT_TRUE(log.contains("Could not unserialize SharedObject: mySave"));
    EXPECT_EQ(Script::getGameAttribute("level"), Value(2));
    // The next save replaces the file, but the unreadable one stays beside it.
    EXPECT_EQ(run(Script::saveGame, "mySave"), true);
    EXPECT_TRUE(fs::exists(dir / "mySave.sol.bad"));
    std::ifstream bad(dir / "mySave.sol.bad");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "oy5:levelXXgarbage");
}

TEST_F(GameAttributesTest, ASaveThatCannotBeWrittenReportsFalseAndKeepsTheOldFile) {
    Script::setGameAttribute("level", Value(2));
    ASSERT_EQ(run(Script::saveGame, "mySave"), true);
    const std::string before = fileText("mySave");
    Script::setGameAttribute("callback", Value::function([](const platform::ValueList&) { return Value(); }));
    platform::LogCapture log;
    EXPECT_EQ(run(Script::saveGame, "mySave"), false);
    EXPECT_TRUE(log.contains("Error: Failed to save - mySave - Cannot serialize function"));
    // The level attribute could have been written, yet one value that cannot be serialized leaves
    // the whole file as it was.
    EXPECT_EQ(fileText("mySave"), before);
}

TEST_F(GameAttributesTest, AStorageFolderThatCannotBeMadeReportsFalse) {
    // The storage folder would have to be made below a plain file.
    std::ofstream(dir / "blocked") << "not a folder";
    ::setenv("VORRIM_SAVE_DIR", (dir / "blocked" / "saves").c_str(), 1);
    Script::setGameAttribute("level", Value(2));
    platform::LogCapture log;
    EXPECT_EQ(run(Script::saveGame, "mySave"), false);
    EXPECT_TRUE(log.contains("Error: Failed to save - mySave - "));
    EXPECT_FALSE(log.contains("Saved Game: mySave"));
}

TEST_F(GameAttributesTest, MissingCallbacksAreAllowed) {
    Script::setGameAttribute("level", Value(2));
    Script::saveGame("mySave", nullptr);
    Script::loadGame("mySave", nullptr);
    // The text does not start an object, so this covers a load without a callback from a file that
    // holds no attributes.
    std::ofstream(dir / "broken.sol") << "zzz";
    Script::loadGame("broken", nullptr);
    EXPECT_EQ(Script::getGameAttribute("level"), Value(2));
}
