/*
 * Exercises a manifest-driven asset library from outside: a test writes a serialized list of
 * records, and sometimes the asset files, into a temporary working directory, constructs the
 * library and compares ids, paths, types, contents and log lines. The library reads "manifest"
 * relative to the current directory while it is being constructed, so the directory change and the
 * writing have to come first. The reload tests drive poll() with a fake clock and file times set
 * by hand. The asynchronous tests use a static queue, worker and pair of counters that outlive a
 * single library, so their fixture settles them before the next test starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/DefaultAssetLibrary.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Serializer.h"

namespace fs = std::filesystem;
using platform::AssetType;
using platform::LogCapture;
using platform::Value;
using zentrel::AssetResult;
using zentrel::DefaultAssetLibrary;

namespace {

// One manifest record in plain text. The type is the serialized name, such as "IMAGE", so a list
// can be written without going through AssetType.
struct Entry {
    std::string id, path, type;
};

// Serializes the entries in the order given, which matters because the tests expect list() to
// return ids in manifest order.
std::string manifestText(const std::vector<Entry>& entries) {
    Value list = Value::list();
    for (const Entry& e : entries) {
        // A record of its own for each entry keeps the fields of one entry from overwriting those
        // of another.
        Value r = Value::record();
        r.mapRef()->set("id", Value(e.id));
        r.mapRef()->set("path", Value(e.path));
        r.mapRef()->set("type", Value(e.type));
        list.listRef()->push_back(r);
    }
    return platform::Serializer::run(list);
}

void writeFile(const fs::path& p, const std::string& text) {
    // A bare name such as "manifest" has an empty parent path, so "." stands in for it and
    // create_directories gets a real directory.
    fs::create_directories(p.parent_path().empty() ? "." : p.parent_path());
    // Binary mode keeps the bytes as given, which the PNG data needs. Opening also truncates, so a
    // second call replaces the file, and the stream is closed on return, before a library is
    // constructed to read it.
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A 2×1 PNG: an opaque red pixel and a half-transparent blue one.
const std::string PNG(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f"
    "\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

// Runs each test in a fresh working directory, where the library looks for "manifest".
class AssetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "assets-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the mutable buffer of tmpl, and tmpl
        // holds the real directory name only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
    }
    void TearDown() override {
        // The process leaves the directory before it is deleted; otherwise the next test would
        // start in a working directory that no longer exists.
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    void writeManifest(const std::vector<Entry>& entries) { writeFile("manifest", manifestText(entries)); }

    fs::path previous, dir;
};

}  // namespace

// The text is written by hand because manifestText cannot produce an extra field. R followed by a
// number refers back to an earlier string, counted from 0: R0 is "id", R1 "a.png", R2 "path" and
// R4 "type". The third record therefore names a.png again, with a new path and type. The id keeps
// its first place in the list while its data is replaced.
TEST_F(AssetLibraryTest, ManifestInOrderWithLaterDuplicatesReplacing) {
    writeFile("manifest",
              "ao"
              "y2:idy5:a.pngy4:pathy14:assets%2Fa.pngy4:typey5:IMAGE"
              "y5:extray1:x"
              "g"
              "oR0y5:b.txtR2y14:assets%2Fb.txtR4y4:TEXTg"
              "oR0R1R2y15:assets%2Fa2.pngR4y6:BINARYg"
              "h");
    LogCapture log;
    DefaultAssetLibrary lib;
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(lib.list(std::nullopt), (std::vector<std::string>{"a.png", "b.txt"}));
    EXPECT_EQ(lib.getPath("a.png"), "assets/a2.png");
    EXPECT_EQ(lib.recordedType("a.png"), AssetType::BINARY);
    EXPECT_EQ(lib.getPath("b.txt"), "assets/b.txt");
    EXPECT_EQ(lib.getPath("extra"), std::nullopt);  // other fields are not ids
    // The default constructor sets up no reload timer; the live reload test below shows the
    // argument that does.
    EXPECT_EQ(lib.timer, nullptr);
}

// Faults fall into two kinds. If the text cannot be parsed or is not a list, no asset is known. If
// one element is bad, the elements before it stay and reading stops there. Either way the
// constructor returns normally and logs one warning.
TEST_F(AssetLibraryTest, BrokenManifestKeepsWhatWasReadAndWarns) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> ids;
        std::string warning;
    };
    const std::string good = manifestText({{"one", "1.txt", "TEXT"}, {"two", "2.txt", "TEXT"}});
    // Cutting the first and last characters removes the list's opening and closing marks and
    // leaves two complete records, to which a case can append further elements before closing the
    // list again.
    const std::string goodElements = good.substr(1, good.size() - 2);
    // Element numbers in the warnings count from 0, so the first appended element is 2. In
    // UnknownType a well-formed record, "four", follows the bad one, and its absence from the ids
    // shows that reading does not skip ahead. Truncated drops the last two characters, the end
    // marks of the list and of its last record, so the parser runs out of text inside a record, at
    // a position equal to the shortened length.
    const Case cases[] = {
        {"UnknownType",
         "a" + goodElements + "oR0y5:threeR2y5:3.txtR4y7:PICTUREgoR0y4:fourR2R9R4R5gh",
         {"one", "two"},
         "Warning: Could not load asset manifest (manifest element 2 has the unknown type PICTURE)"},
        {"MissingPath",
         "a" + goodElements + "oR0y5:threeR4R5gh",
         {"one", "two"},
         "Warning: Could not load asset manifest (manifest element 2 has no text field path)"},
        {"NotARecord",
         "a" + goodElements + "i3h",
         {"one", "two"},
         "Warning: Could not load asset manifest (manifest element 2 is not a record)"},
        {"NotAList", "oy2:idy1:ag", {}, "Warning: Could not load asset manifest (manifest is not a list)"},
        {"Truncated",
         good.substr(0, good.size() - 2),
         {},
         "Warning: Could not load asset manifest (unterminated record at position " +
             std::to_string(good.size() - 2) + ")"},
        {"Garbage",
         "\x89PNG",
         {},
         "Warning: Could not load asset manifest (unknown form 0x89 at position 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("manifest", c.text);
        // The capture has to exist before the library, because the warning is logged during
        // construction.
        LogCapture log;
        DefaultAssetLibrary lib;
        EXPECT_EQ(lib.list(std::nullopt), c.ids);
        // This is an ASSERT because the lines below read records()[0], which needs at least one
        // record.
        ASSERT_EQ(log.texts(), std::vector<std::string>{c.warning});
        EXPECT_EQ(log.records()[0].className, "DefaultAssetLibrary");
        EXPECT_EQ(log.records()[0].method, "loadManifest");
    }
}

// A missing file and an empty file both give a library without assets, but only the missing one is
// worth a warning. The first block relies on the fixture's fresh directory, so the file must not
// be written before it ends.
TEST_F(AssetLibraryTest, MissingOrEmptyManifest) {
    {
        LogCapture log;
        DefaultAssetLibrary lib;
        EXPECT_EQ(log.texts(),
                  std::vector<std::string>{"Warning: Could not load asset manifest (bytes was null)"});
        EXPECT_TRUE(lib.list(std::nullopt).empty());
        EXPECT_FALSE(lib.exists("assets/data/game.xml", std::nullopt));
    }
    {
        writeFile("manifest", "");
        LogCapture log;
        DefaultAssetLibrary lib;
        EXPECT_TRUE(log.texts().empty());
        EXPECT_TRUE(lib.list(std::nullopt).empty());
    }
}

// The table spells out the matching rule. A known id exists for its recorded type, for BINARY and
// for no type at all. An id recorded as BINARY also passes as TEXT, but not as IMAGE or SOUND.
// MUSIC and SOUND stand for each other. An unknown id does not exist under any request in the
// table.
TEST_F(AssetLibraryTest, ExistsByRecordedAndRequestedType) {
    writeManifest({{"bin", "b", "BINARY"},
                   {"img", "i", "IMAGE"},
                   {"txt", "t", "TEXT"},
                   {"music", "m", "MUSIC"},
                   {"sound", "s", "SOUND"},
                   {"font", "f", "FONT"}});
    DefaultAssetLibrary lib;
    struct Case {
        const char* id;
        std::optional<AssetType> requested;
        bool expected;
    };
    const Case cases[] = {
        {"bin", AssetType::BINARY, true},   {"bin", AssetType::TEXT, true},
        {"bin", AssetType::IMAGE, false},   {"bin", AssetType::SOUND, false},
        {"img", AssetType::IMAGE, true},    {"img", AssetType::TEXT, false},
        {"img", AssetType::BINARY, true},   {"txt", AssetType::IMAGE, false},
        {"txt", AssetType::TEXT, true},     {"txt", AssetType::BINARY, true},
        {"music", AssetType::SOUND, true},  {"music", AssetType::MUSIC, true},
        {"sound", AssetType::MUSIC, true},  {"sound", AssetType::TEXT, false},
        {"font", AssetType::FONT, true},    {"font", AssetType::TEXT, false},
        {"music", AssetType::FONT, false},  {"img", std::nullopt, true},
        {"font", std::nullopt, true},       {"nope", std::nullopt, false},
        {"nope", AssetType::BINARY, false}, {"nope", AssetType::TEXT, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lib.exists(c.id, c.requested), c.expected)
            << c.id << " as " << (c.requested ? platform::assetTypeName(*c.requested) : "none");
        // isLocal answers true for every row, even for the unknown id "nope" and for types that do
        // not match, so it says nothing about existence.
        EXPECT_TRUE(lib.isLocal(c.id, c.requested));
    }
}

// Filtering follows the same matching as exists() and keeps the manifest order. TEXT therefore
// also returns b1, which is recorded as BINARY, MUSIC returns the SOUND entry s1, and BINARY
// returns the whole list.
TEST_F(AssetLibraryTest, ListWithAndWithoutAType) {
    writeManifest({{"t1", "a", "TEXT"},
                   {"i1", "b", "IMAGE"},
                   {"b1", "c", "BINARY"},
                   {"t2", "d", "TEXT"},
                   {"s1", "e", "SOUND"}});
    DefaultAssetLibrary lib;
    EXPECT_EQ(lib.list(std::nullopt), (std::vector<std::string>{"t1", "i1", "b1", "t2", "s1"}));
    EXPECT_EQ(lib.list(AssetType::TEXT), (std::vector<std::string>{"t1", "b1", "t2"}));
    EXPECT_EQ(lib.list(AssetType::MUSIC), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(lib.list(AssetType::BINARY), lib.list(std::nullopt));
    EXPECT_TRUE(lib.list(AssetType::FONT).empty());
}

// Reading goes from the id to the recorded path and then to the file, which "pic" shows by having
// an id unlike its path. The two-byte UTF-8 character must come back unchanged. "gone" is listed
// without a file and "unknown" is not listed; both give an empty result instead of an exception.
TEST_F(AssetLibraryTest, GetsReadTheFileAtThePath) {
    writeFile("assets/data/game.xml", "<game>\xC3\xA9</game>");
    writeFile("assets/graphics/two.png", PNG);
    writeManifest({{"assets/data/game.xml", "assets/data/game.xml", "TEXT"},
                   {"pic", "assets/graphics/two.png", "IMAGE"},
                   {"gone", "assets/data/missing.bin", "BINARY"}});
    DefaultAssetLibrary lib;
    EXPECT_EQ(lib.getText("assets/data/game.xml"), "<game>\xC3\xA9</game>");
    EXPECT_EQ(lib.getBytes("pic")->size(), PNG.size());
    auto image = lib.getBitmapData("pic");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 2);
    // Pixels are packed as alpha, red, green, blue: 0xFFFF0000 is opaque red, and 0x800000FF is
    // blue with alpha 0x80, which is 128 of 255.
    EXPECT_EQ(image->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image->getPixel32(1, 0), 0x800000FFu);
    EXPECT_EQ(lib.getBytes("gone"), std::nullopt);
    EXPECT_EQ(lib.getText("gone"), std::nullopt);
    EXPECT_EQ(lib.getBytes("unknown"), std::nullopt);
    LogCapture quiet;
    EXPECT_EQ(lib.getBitmapData("gone"), nullptr);
}

// The request goes through platform::Assets, so both log lines can be seen: first the one with the
// file and the cause, then the one with the asset id. The caller just gets a null image.
TEST_F(AssetLibraryTest, AnUnreadableImageIsAnEmptyAssetAndALogLineNamingTheFile) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"assets/graphics/cut.png", PNG.substr(0, 40), "Could not decode image assets/graphics/cut.png: "},
        {"assets/graphics/text.png", "not a picture", "Could not decode image assets/graphics/text.png: "},
        {"assets/graphics/empty.png", "", "Could not decode image assets/graphics/empty.png: no data"},
        {"assets/graphics/gone.png", "",
         "Could not load image assets/graphics/gone.png: cannot open the file"},
    };
    std::vector<Entry> entries;
    for (const Case& c : cases) {
        // The "gone" file is listed in the manifest but not written, which separates a file that
        // cannot be opened from one that opens and holds no data.
        if (std::string(c.file).find("gone") == std::string::npos) writeFile(c.file, c.bytes);
        entries.push_back({c.file, c.file, "IMAGE"});
    }
    writeManifest(entries);
    platform::Assets::reset();
    // The library is constructed inside this call, so the manifest has to be complete by now.
    ASSERT_TRUE(platform::Assets::registerLibrary("default", std::make_unique<DefaultAssetLibrary>()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(platform::Assets::getBitmapData(c.file, false), nullptr);
        ASSERT_EQ(log.texts().size(), 2u);
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // text after the colon is left open where it comes from the decoder.
        EXPECT_EQ(log.texts()[0].rfind(c.fault, 0), 0u) << log.texts()[0];
        EXPECT_EQ(log.texts()[1], "Could not load the IMAGE asset \"" + std::string(c.file) + "\"");
    }
    platform::Assets::reset();
}

// A reload needs two things: 2000 ms on the clock since the last check, and a file time newer than
// that of the manifest last loaded. The new list is merged into the known assets, so "a" moves and
// "c" appears while "b" remains.
TEST_F(AssetLibraryTest, LiveReloadReReadsANewerManifestOnce) {
    platform::FakeClock clock(500);
    clock.install();
    writeManifest({{"a", "a.txt", "TEXT"}, {"b", "b.txt", "TEXT"}});
    const auto written = fs::last_write_time("manifest");
    DefaultAssetLibrary lib({"vorrim", "-livereload"});
    ASSERT_NE(lib.timer, nullptr);
    int changes = 0;
    lib.eventCallback = [&](platform::AssetLibrary& from, const std::string& event) {
        EXPECT_EQ(&from, &lib);
        EXPECT_EQ(event, "change");
        ++changes;
    };

    // The new list drops "b", moves "a" and adds "c".
    writeManifest({{"a", "a2.txt", "TEXT"}, {"c", "c.png", "IMAGE"}});
    // The time is set after writing, because writing stamps the file with the current time.
    // Explicit times also keep the test independent of how finely the file system records them.
    fs::last_write_time("manifest", written + std::chrono::seconds(5));
    // At 1999 ms the check is not due yet, although the newer file is already there; one more
    // millisecond makes it due.
    clock.advance(1999);
    lib.poll();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(lib.exists("c", std::nullopt));

    clock.advance(1);
    lib.poll();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lib.getPath("a"), "a2.txt");
    EXPECT_TRUE(lib.exists("c", AssetType::IMAGE));
    EXPECT_TRUE(lib.exists("b", AssetType::TEXT));  // removed ids stay known

    // Same time, then an older time: nothing happens.
    writeManifest({{"d", "d.txt", "TEXT"}});
    fs::last_write_time("manifest", written + std::chrono::seconds(5));
    clock.advance(2000);
    lib.poll();
    // This time is newer than the first manifest but older than the loaded one at five seconds, so
    // it shows which of the two the library compares with.
    fs::last_write_time("manifest", written + std::chrono::seconds(1));
    clock.advance(2000);
    lib.poll();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(lib.exists("d", std::nullopt));
}

// Five full reload periods pass with a newer file in place. Without the "-livereload" argument
// poll() leaves the manifest alone and no change event is sent.
TEST_F(AssetLibraryTest, WithoutLiveReloadTheManifestIsReadOnce) {
    platform::FakeClock clock;
    clock.install();
    writeManifest({{"a", "a.txt", "TEXT"}});
    const auto written = fs::last_write_time("manifest");
    DefaultAssetLibrary lib({"vorrim"});
    int changes = 0;
    lib.eventCallback = [&](platform::AssetLibrary&, const std::string&) { ++changes; };
    writeManifest({{"z", "z.txt", "TEXT"}});
    fs::last_write_time("manifest", written + std::chrono::seconds(5));
    for (int i = 0; i < 5; ++i) {
        clock.advance(2000);
        lib.poll();
    }
    EXPECT_EQ(lib.timer, nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(lib.exists("z", std::nullopt));
}

namespace {

// Asynchronous deliveries; each test leaves no load owed and no worker running.
class AsyncLoadTest : public AssetLibraryTest {
protected:
    // First every queued load is delivered, then one more poll with nothing owed ends the worker.
    // The base class deletes the directory last, when no load can still be reading from it.
    void TearDown() override {
        pollUntil([] { return DefaultAssetLibrary::loaded == DefaultAssetLibrary::loading; });
        DefaultAssetLibrary::pollResults();  // sends "EXIT" to a worker still running
        AssetLibraryTest::TearDown();
    }
    // Polls as the stage does until the condition holds; fails after ten seconds.
    template <class F>
    static void pollUntil(F done) {
        for (int i = 0; i < 10000 && !done(); ++i) {
            // The results are collected on the calling thread, so handlers run inside this call.
            // The condition is tested again right after it to avoid a needless sleep.
            DefaultAssetLibrary::pollResults();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns only from this helper; the calling test goes on.
        ASSERT_TRUE(done());
    }
    // Watches the queue without polling, so it waits purely for the worker. The queue is static,
    // and a new worker started too early could take the "EXIT" meant for the old one.
    static void waitUntilQueueEmpty() {
        for (int i = 0; i < 10000 && DefaultAssetLibrary::workerIncomingQueue().size() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(DefaultAssetLibrary::workerIncomingQueue().size(), 0u);
    }
};

// Loads served by the current thread; a fresh thread starts at 0.
thread_local int servedHere = 0;

}  // namespace

TEST_F(AsyncLoadTest, DeliveredInOrderFromPollThenExitThenAFreshWorker) {
    const auto mainThread = std::this_thread::get_id();
    // The counters run on across tests, so only differences from these starting values mean
    // anything.
    const int loadedBefore = DefaultAssetLibrary::loaded, loadingBefore = DefaultAssetLibrary::loading;
    std::vector<std::string> delivered;
    // Runs on the worker thread. The number added to the id counts the loads served by that
    // thread, so "first #1" and "second #2" together prove that one worker handled both in order.
    auto getter = [mainThread](const std::string& id) -> AssetResult {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        return id + " #" + std::to_string(++servedHere);
    };
    // Appends to delivered without a lock, which is sound because handlers run on the thread that
    // polls.
    auto handler = [&](const AssetResult& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        delivered.push_back(std::get<std::string>(r));
    };
    // Depends on the previous test's TearDown having ended its worker.
    ASSERT_FALSE(DefaultAssetLibrary::workerThread);
    DefaultAssetLibrary::queueLoad(getter, "first", handler);
    DefaultAssetLibrary::queueLoad(getter, "second", handler);
    EXPECT_EQ(DefaultAssetLibrary::loading - loadingBefore, 2);
    EXPECT_TRUE(delivered.empty());  // never inside the load call

    pollUntil([&] { return delivered.size() == 2; });
    EXPECT_EQ(delivered, (std::vector<std::string>{"first #1", "second #2"}));
    EXPECT_EQ(DefaultAssetLibrary::loaded - loadedBefore, 2);
    ASSERT_TRUE(DefaultAssetLibrary::workerThread);

    // Nothing owed: the next poll tells the worker to exit.
    DefaultAssetLibrary::pollResults();
    EXPECT_FALSE(DefaultAssetLibrary::workerThread);
    waitUntilQueueEmpty();  // the old worker has taken its "EXIT"

    DefaultAssetLibrary::queueLoad(getter, "third", handler);
    pollUntil([&] { return delivered.size() == 3; });
    EXPECT_EQ(delivered.back(), "third #1");  // served by a new thread
}

// An exception in a getter stays off the main thread: it becomes a log line and a result holding
// the first, empty alternative. Both loads must still raise the loaded counter, since TearDown
// waits for it to reach loading.
TEST_F(AsyncLoadTest, FailingGetterAndMissingHandlerStillCountAsDelivered) {
    const int loadedBefore = DefaultAssetLibrary::loaded;
    std::vector<size_t> kinds;
    LogCapture log;
    DefaultAssetLibrary::queueLoad(
        [](const std::string&) -> AssetResult { throw std::runtime_error("disk gone"); }, "broken.png",
        [&](const AssetResult& r) { kinds.push_back(r.index()); });
    DefaultAssetLibrary::queueLoad([](const std::string& id) -> AssetResult { return id; }, "x", nullptr);
    pollUntil([&] { return DefaultAssetLibrary::loaded - loadedBefore == 2; });
    EXPECT_EQ(kinds, std::vector<size_t>{0});  // nothing, for the failed load
    EXPECT_TRUE(log.contains("Could not load asset broken.png: disk gone"));
}

TEST_F(AsyncLoadTest, TypedLoadsReadTheirFiles) {
    writeFile("a.txt", "alpha");
    writeFile("p.png", PNG);
    writeManifest({{"a", "a.txt", "TEXT"}, {"p", "p.png", "IMAGE"}, {"gone", "gone.txt", "TEXT"}});
    DefaultAssetLibrary lib;
    // missing starts as "unset" so that an empty result delivered for the absent file can be told
    // from a callback that did not run.
    std::optional<std::string> text, missing = "unset";
    std::optional<platform::Bytes> bytes;
    std::shared_ptr<platform::BitmapData> image;
    int done = 0;
    lib.loadText("a", [&](std::optional<std::string> t) { text = t, ++done; });
    lib.loadText("gone", [&](std::optional<std::string> t) { missing = t, ++done; });
    lib.loadBytes("a", [&](std::optional<platform::Bytes> b) { bytes = b, ++done; });
    lib.loadBitmapData("p", [&](std::shared_ptr<platform::BitmapData> i) { image = i, ++done; });
    // This condition has a side effect: each evaluation by pollUntil also polls the library.
    pollUntil([&] {
        lib.poll();
        return done == 4;
    });
    EXPECT_EQ(text, "alpha");
    EXPECT_EQ(missing, std::nullopt);
    EXPECT_EQ(bytes, (platform::Bytes{'a', 'l', 'p', 'h', 'a'}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFFFF0000u);
}
