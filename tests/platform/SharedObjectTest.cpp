/*
 * Checks how a SharedObject picks its folder, loads a saved record and replaces the file on flush,
 * including corrupt files and processes that die in the middle of a save. The fixture points
 * VORRIM_SAVE_DIR at a fresh temporary folder, so getLocal and flush work on real files whose
 * bytes a test can compare. Failures are staged through the before-replace hook, which belongs to
 * the class and not to one object, so TearDown clears it. Calling getLocal again plays the part of
 * the next program start: it reads the file again, even while an older object with unsaved changes
 * is still alive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/Log.h"
#include "platform/Serializer.h"
#include "platform/SharedObject.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::SharedObject;
using platform::SharedObjectFlushStatus;
using platform::Value;

namespace {

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        // Copied into a string before the change, because the pointer from getenv may not stay
        // valid once setenv runs. A variable that was unset leaves `previous` empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) previous = old;
        // An empty string and nullopt differ here: the first sets the variable to nothing, the
        // second removes it.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Holds the caller's pointer without copying it, so the name must outlive the object; string
    // literals do.
    const char* name;
    std::optional<std::string> previous;
};

// A file that cannot be opened reads as an empty string, so comparing the result with non-empty
// text also proves that the file exists.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so a getLocal that follows sees the
// whole text.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "so-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, which is why it gets a writable buffer and why
        // `dir` is taken from that buffer afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // Kept in an optional because the value is known only after the folder exists, and so that
        // TearDown can restore the variable at a chosen moment.
        env.emplace("VORRIM_SAVE_DIR", dir.string());
    }
    void TearDown() override {
        SharedObject::setBeforeReplaceHook(nullptr);
        env.reset();
        fs::remove_all(dir);
    }
    // Files in the storage folder other than the store itself.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        // Looks at one level and compares names only, so a folder called mySave.sol is skipped
        // like the file. The order of entries is unspecified; a test that expects several names
        // has to sort them.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "mySave.sol") names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::optional<ScopedEnv> env;
};

}  // namespace

TEST(SharedObjectStorage, DirectoryFromEnvironment) {
    struct Case {
        std::optional<std::string> saveDir, xdg, home;
        std::string expected;
    };
    // The order of preference is VORRIM_SAVE_DIR as it stands, then XDG_DATA_HOME, then HOME with
    // .local/share, the last two with the application's folders appended. An empty VORRIM_SAVE_DIR
    // counts as unset, and a relative XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"/saves", "/xdg", "/home/u", "/saves"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/Zentrel/The Vorrim"},
        {"", "/xdg", "/home/u", "/xdg/Zentrel/The Vorrim"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/Zentrel/The Vorrim"},
        {std::nullopt, "relative/data", "/home/u", "/home/u/.local/share/Zentrel/The Vorrim"},
    };
    for (const Case& c : cases) {
        ScopedEnv a("VORRIM_SAVE_DIR", c.saveDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(SharedObject::storageDirectory(), c.expected);
    }
}

TEST_F(SharedObjectTest, PathLayoutKeepsTheEmptyLocalPath) {
    // The omitted local path still takes its place between two slashes, which gives the double
    // slash.
    EXPECT_EQ(SharedObject::getLocal("mySave")->path(), dir.string() + "//mySave.sol");
    EXPECT_EQ(SharedObject::getLocal("map", "sub")->path(), dir.string() + "/sub/map.sol");
}

TEST_F(SharedObjectTest, NoFileGivesAnEmptyRecordSilently) {
    LogCapture log;
    auto so = SharedObject::getLocal("mySave");
    EXPECT_TRUE(so->data.empty());
    // A file of zero length counts as no save at all: no record, and no complaint in the log.
    writeText(dir / "mySave.sol", "");
    EXPECT_TRUE(SharedObject::getLocal("mySave")->data.empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(SharedObjectTest, FlushWritesOneLineAndReadsBackWithKinds) {
    auto so = SharedObject::getLocal("mySave");
    so->data.set("level status", Value::list({Value("ignore"), Value("locked"), Value("locked")}));
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    // The record runs from o to g and the list from a to h. y14: announces 14 characters, counted
    // after the space became %20. R2 points back to the third string written, counting from 0:
    // "level status", "ignore", "locked".
    EXPECT_EQ(readText(dir / "mySave.sol"), "oy14:level%20statusay6:ignorey6:lockedR2hg");

    // 3.0 and 3 print alike in many formats, so the pair shows that the float and the integer keep
    // their kinds through the file.
    so->data.set("deaths", Value(3.0));
    so->data.set("level", Value(3));
    so->flush();
    auto again = SharedObject::getLocal("mySave");
    ASSERT_EQ(again->data.size(), 3u);
    EXPECT_EQ(again->data.items()[0].first, "level status");
    EXPECT_EQ(again->data.get("level status").toString(), "[ignore,locked,locked]");
    EXPECT_TRUE(again->data.get("deaths").isFloat());
    EXPECT_TRUE(again->data.get("level").isInt());
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_STREQ(platform::flushStatusName(SharedObjectFlushStatus::FLUSHED), "FLUSHED");
}

TEST_F(SharedObjectTest, FlushCreatesMissingFolders) {
    // Overrides the fixture's variable until the test body ends, so it is undone before TearDown
    // restores the outer value.
    ScopedEnv deeper("VORRIM_SAVE_DIR", (dir / "a" / "b").string());
    auto so = SharedObject::getLocal("map", "c");
    so->data.set("x", Value(1));
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(readText(dir / "a" / "b" / "c" / "map.sol"), "oy1:xi1g");
}

TEST_F(SharedObjectTest, CorruptFileGivesAnEmptyRecordAndIsKept) {
    // Each unreadable save is kept under a name of its own; none replaces one kept before.
    struct Case {
        const char* name;
        std::string text;
        const char* keptAs;
    };
    // The cases depend on their order, since they share one folder and the kept names count up.
    // The first text promises six characters after y6: and has four; the last is well formed but
    // holds a list where a record is needed.
    const Case cases[] = {{"Truncated", "oy14:level%20statusay6:ignorey6:lock", "mySave.sol.bad"},
                          {"Garbage", "\x89PNG\r\n", "mySave.sol.2.bad"},
                          {"NotARecord", "ai1h", "mySave.sol.3.bad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(dir / "mySave.sol", c.text);
        // A new capture per round makes texts()[0] the first message of this round.
        LogCapture log;
        auto so = SharedObject::getLocal("mySave");
        EXPECT_TRUE(so->data.empty());
        ASSERT_FALSE(log.texts().empty());
        EXPECT_EQ(log.texts()[0], "Could not unserialize SharedObject: mySave");
        EXPECT_TRUE(log.contains(so->path() + ": "));
        EXPECT_TRUE(log.contains("Kept the unreadable file as " + dir.string() + "//" + c.keptAs));
        EXPECT_EQ(readText(dir / c.keptAs), c.text);

        // After a failed load the object is an ordinary empty record, and saving it replaces the
        // unreadable file, whose bytes are by then in the kept copy.
        so->data.set("fresh", Value(true));
        so->flush();
        EXPECT_EQ(readText(dir / "mySave.sol"), "oy5:freshtg");
    }
    for (const Case& c : cases) EXPECT_EQ(readText(dir / c.keptAs), c.text) << c.name;
}

TEST_F(SharedObjectTest, AnUnreadableSaveOpenedAgainIsKeptOnce) {
    // A load and then a save both open the store before anything replaces it.
    writeText(dir / "mySave.sol.bad", "an earlier one");
    writeText(dir / "mySave.sol", "oy5:level");
    // The unreadable file stays in place, so three opens meet the same bytes. They must add one
    // copy between them, under the first free name, as .bad is already taken.
    for (int open = 0; open < 3; ++open) EXPECT_TRUE(SharedObject::getLocal("mySave")->unreadable);
    EXPECT_EQ(readText(dir / "mySave.sol.bad"), "an earlier one");
    EXPECT_EQ(readText(dir / "mySave.sol.2.bad"), "oy5:level");
    std::vector<std::string> stray = strayFiles();
    std::sort(stray.begin(), stray.end());
    EXPECT_EQ(stray, (std::vector<std::string>{"mySave.sol.2.bad", "mySave.sol.bad"}));
}

TEST_F(SharedObjectTest, OpeningTheStoreRemovesItsStaleTemporaryFiles) {
    struct Case {
        const char* file;
        bool removed;
    };
    // A name is removed when it is a dot, the store's file name, another dot and exactly six
    // letters or digits. Five or seven characters, a hyphen, a missing dot or another store's name
    // keep the file.
    const Case cases[] = {
        {".mySave.sol.AbC123", true},  {".mySave.sol.zzzzzz", true},   {".mySave.sol.000000", true},
        {".mySave.sol.AbC12", false},  {".mySave.sol.AbC1234", false}, {".mySave.sol.Ab-123", false},
        {"mySave.sol.AbC123", false},  {".other.sol.AbC123", false},   {".mySave.sol.bad", false},
        {".mySave.solAAbC123", false}, {"notes.txt", false},
    };
    for (const Case& c : cases) writeText(dir / c.file, "x");
    auto so = SharedObject::getLocal("mySave");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.file), !c.removed) << c.file;

    // In the store's own folder below the storage directory too.
    fs::create_directory(dir / "sub");
    writeText(dir / "sub" / ".map.sol.q1W2e3", "x");
    SharedObject::getLocal("map", "sub");
    EXPECT_FALSE(fs::exists(dir / "sub" / ".map.sol.q1W2e3"));
}

TEST_F(SharedObjectTest, SavesKilledMidWriteLeaveNothingOnceTheStoreIsOpenedAgain) {
    auto so = SharedObject::getLocal("mySave");
    so->data.set("level", Value(4));
    so->flush();
    so->data.set("level", Value(5));
    constexpr int kKills = 3;
    for (int kill = 0; kill < kKills; ++kill) {
        // The death test runs the block in a child process, so the hook set there does not reach
        // the parent. _exit skips stack unwinding, which leaves the temporary file behind as a
        // real kill would.
        EXPECT_EXIT(
            {
                SharedObject::setBeforeReplaceHook([](const std::string&) { _exit(3); });
                so->flush();
                _exit(0);
            },
            ::testing::ExitedWithCode(3), "");
    }
    // Three kills leave three files, so an interrupted save does not reuse the temporary name of
    // an earlier one.
    ASSERT_EQ(strayFiles().size(), static_cast<size_t>(kKills));

    LogCapture log;
    auto again = SharedObject::getLocal("mySave");
    EXPECT_EQ(again->data.get("level").asInt(), 4);
    EXPECT_FALSE(again->unreadable);
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(SharedObjectTest, ASaveHoldingTheLargestDoublesStaysReadable) {
    auto so = SharedObject::getLocal("mySave");
    so->data.set("largest", Value(std::numeric_limits<double>::max()));
    so->data.set("lowest", Value(std::numeric_limits<double>::lowest()));
    so->data.set("level", Value(4));
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);

    LogCapture log;
    auto again = SharedObject::getLocal("mySave");
    EXPECT_FALSE(again->unreadable);
    EXPECT_TRUE(log.texts().empty());
    // The extremes come back as infinities with their signs kept. The point is that such numbers
    // do not make the record unreadable or damage the field saved after them.
    EXPECT_EQ(again->data.get("largest").asFloat(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(again->data.get("lowest").asFloat(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(again->data.get("level").asInt(), 4);
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(SharedObjectTest, UnreadableFileIsReportedNotFatal) {
    fs::create_directory(dir / "mySave.sol");  // a folder where the file should be
    LogCapture log;
    auto so = SharedObject::getLocal("mySave");
    EXPECT_TRUE(so->data.empty());
    EXPECT_TRUE(log.contains("Could not read SharedObject file " + so->path()));

    so->data.set("x", Value(1));
    // A folder cannot be replaced by the new file, so flush throws and has to remove its temporary
    // file on the way out.
    EXPECT_THROW(so->flush(), platform::StorageError);
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(SharedObjectTest, FailedEncodingLeavesTheOldFile) {
    auto so = SharedObject::getLocal("mySave");
    so->data.set("a", Value(1));
    so->flush();
    // The function is added after a good save, so the encoder fails while an older file is there
    // to be lost.
    so->data.set("callback", Value::function([](const auto&) { return Value(); }));
    try {
        so->flush();
        FAIL() << "a function was saved";
    } catch (const platform::SerializeError& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize function");
    }
    EXPECT_EQ(readText(dir / "mySave.sol"), "oy1:ai1g");
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(SharedObjectTest, FailureBeforeTheRenameKeepsTheOldSave) {
    auto so = SharedObject::getLocal("mySave");
    so->data.set("level", Value(4));
    so->flush();

    so->data.set("level", Value(5));
    // Throwing from the hook unwinds through flush, unlike _exit, so here the temporary file must
    // be gone afterwards.
    SharedObject::setBeforeReplaceHook([](const std::string&) { throw std::runtime_error("power cut"); });
    EXPECT_THROW(so->flush(), std::runtime_error);
    EXPECT_EQ(readText(dir / "mySave.sol"), "oy5:leveli4g");
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(SharedObjectTest, ProcessDyingBeforeTheRenameKeepsTheOldSave) {
    // The default death-test style forks here, so the child sees this storage folder.
    auto so = SharedObject::getLocal("mySave");
    so->data.set("level", Value(4));
    so->flush();

    so->data.set("level", Value(5));
    // The long text makes the size check in the hook meaningful: the file can exceed 100000 bytes
    // only if the big field has really been written out. Otherwise the child goes on to _exit(0)
    // and the expected code 3 is missed.
    so->data.set("big", Value(std::string(100000, 'x')));
    EXPECT_EXIT(
        {
            SharedObject::setBeforeReplaceHook([](const std::string& tmp) {
                // The new text is complete on disk, but the process dies before it takes over.
                if (fs::file_size(tmp) > 100000) _exit(3);
            });
            so->flush();
            _exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(readText(dir / "mySave.sol"), "oy5:leveli4g");
    EXPECT_EQ(SharedObject::getLocal("mySave")->data.get("level").asInt(), 4);

    // The next save goes through despite the stray temporary file.
    so->flush();
    EXPECT_EQ(SharedObject::getLocal("mySave")->data.get("level").asInt(), 5);
}
