/*
 * Checks the static asset facade against a fake library: which calls it makes and in what order,
 * what it logs when a get fails, and when it reuses an image. The fixture registers one library as
 * "default" and keeps a raw pointer to it, so tests can switch its answers and read its counters
 * while the facade owns it. The registry is shared by all tests, so it is reset before and after
 * each one.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Assets.h"
#include "platform/Log.h"

using platform::AssetLibrary;
using platform::Assets;
using platform::AssetType;
using platform::BitmapData;
using platform::Bytes;
using platform::LogCapture;

namespace {

// A library over an in-memory table that records every call the facade makes.
class FakeLibrary : public AssetLibrary {
public:
    std::map<std::string, AssetType> types;
    std::map<std::string, std::string> contents;
    bool local = true;
    // Makes the reads fail although exists and isLocal still succeed, which is the last way a get
    // can go wrong.
    bool failReads = false;
    // Borrowed from the test and not owned, so no recorded call may reach the library once that
    // vector is gone.
    std::vector<std::string>* calls;
    int polls = 0;

    explicit FakeLibrary(std::vector<std::string>* calls) : calls(calls) {}

    bool exists(const std::string& id, std::optional<AssetType> requested) const override {
        // The requested type is part of the entry, with "-" for none, so tests also see which type
        // the facade asked for.
        calls->push_back("exists " + id + " " + (requested ? platform::assetTypeName(*requested) : "-"));
        auto it = types.find(id);
        // An asset counts as present only if its type matches, unless no type was requested.
        return it != types.end() && (!requested || *requested == it->second);
    }
    bool isLocal(const std::string& id, std::optional<AssetType> requested) const override {
        calls->push_back("isLocal " + id + " " + (requested ? platform::assetTypeName(*requested) : "-"));
        return local;
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) override {
        calls->push_back("getBitmapData " + id);
        // Each successful load makes a new object, so comparing pointers shows whether the facade
        // answered from its cache.
        return failReads ? nullptr : std::make_shared<BitmapData>(2, 1);
    }
    std::optional<Bytes> getBytes(const std::string& id) override {
        calls->push_back("getBytes " + id);
        if (failReads) return std::nullopt;
        // An unknown id gives empty contents here and not a failure. Only failReads makes the read
        // fail.
        const std::string& s = contents[id];
        return Bytes(s.begin(), s.end());
    }
    std::optional<std::string> getText(const std::string& id) override {
        calls->push_back("getText " + id);
        if (failReads) return std::nullopt;
        return contents[id];
    }
    std::vector<std::string> list(std::optional<AssetType>) const override { return {}; }
    void poll() override { ++polls; }
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::reset();
        auto lib = std::make_unique<FakeLibrary>(&calls);
        lib->types = {
            {"img.png", AssetType::IMAGE}, {"data.txt", AssetType::TEXT}, {"tiles", AssetType::BINARY}};
        lib->contents = {{"data.txt", "hello"}, {"tiles", "\x01\x02"}};
        // Taken before the move below, which hands ownership to the facade. The pointer is valid
        // until the next reset.
        library = lib.get();
        ASSERT_TRUE(Assets::registerLibrary("default", std::move(lib)));
    }
    void TearDown() override { Assets::reset(); }

    std::vector<std::string> calls;
    FakeLibrary* library = nullptr;
};

}  // namespace

TEST(AssetType, NamesRoundTrip) {
    // The cast relies on the types having the values 0 to 7. A new type needs a higher bound here
    // to be covered.
    for (int i = 0; i < 8; ++i) {
        auto t = static_cast<AssetType>(i);
        EXPECT_EQ(platform::parseAssetType(platform::assetTypeName(t)), t);
    }
    EXPECT_STREQ(platform::assetTypeName(AssetType::MOVIE_CLIP), "MOVIE_CLIP");
    // Names are matched with their case, and an unknown name gives nothing instead of a default
    // type.
    EXPECT_EQ(platform::parseAssetType("image"), std::nullopt);
    EXPECT_EQ(platform::parseAssetType(""), std::nullopt);
}

TEST_F(AssetsTest, GetAsksExistsThenIsLocalThenGets) {
    EXPECT_EQ(Assets::getText("data.txt"), "hello");
    EXPECT_EQ(Assets::getBytes("tiles"), (Bytes{1, 2}));
    EXPECT_NE(Assets::getBitmapData("img.png"), nullptr);
    // Each get asks for its own type, and the read comes last, after both checks have passed.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "exists data.txt TEXT", "isLocal data.txt TEXT", "getText data.txt",
                         "exists tiles BINARY", "isLocal tiles BINARY", "getBytes tiles",
                         "exists img.png IMAGE", "isLocal img.png IMAGE", "getBitmapData img.png"}));
}

TEST_F(AssetsTest, EveryFailureLogsTheIdAndGivesNothing) {
    struct Case {
        const char* name;
        std::function<bool()> get;  // true when the get gave nothing
        std::string logged;
        std::vector<std::string> calls;
    };
    // The expected calls show where each get gave up: a missing or wrongly typed asset ends after
    // exists, and an unknown library prefix ends before any library is asked.
    const Case cases[] = {
        {"MissingImage",
         [] { return !Assets::getBitmapData("nope.png"); },
         "There is no IMAGE asset with the id \"nope.png\"",
         {"exists nope.png IMAGE"}},
        {"WrongType",
         [] { return !Assets::getText("img.png"); },
         "There is no TEXT asset with the id \"img.png\"",
         {"exists img.png TEXT"}},
        {"NoLibrary",
         [] { return !Assets::getBytes("other:tiles"); },
         "There is no asset library named \"other\" (asset other:tiles)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's record, so it is emptied for each one.
        calls.clear();
        LogCapture log;
        EXPECT_TRUE(c.get());
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.logged});
        EXPECT_EQ(calls, c.calls);
    }

    // The asset exists but is not local, so the get stops at the second check with a message of
    // its own.
    library->local = false;
    LogCapture notLocal;
    EXPECT_EQ(Assets::getText("data.txt"), std::nullopt);
    EXPECT_TRUE(notLocal.contains("\"data.txt\" is only available asynchronously"));

    // Both checks pass again, which lets the get reach the read and fail there.
    library->local = true;
    library->failReads = true;
    LogCapture unreadable;
    EXPECT_EQ(Assets::getBytes("tiles"), std::nullopt);
    EXPECT_EQ(Assets::getBitmapData("img.png"), nullptr);
    EXPECT_EQ(unreadable.texts(), (std::vector<std::string>{"Could not load the BINARY asset \"tiles\"",
                                                            "Could not load the IMAGE asset \"img.png\""}));
}

TEST_F(AssetsTest, PrefixedIdsGoToTheirLibrary) {
    std::vector<std::string> otherCalls;
    auto other = std::make_unique<FakeLibrary>(&otherCalls);
    other->types = {{"logo", AssetType::IMAGE}};
    ASSERT_TRUE(Assets::registerLibrary("extra", std::move(other)));
    // The part before the colon selects the library, which then sees only the rest of the id,
    // "logo". An id without a prefix goes to the default library, where there is no such image.
    EXPECT_TRUE(Assets::exists("extra:logo"));
    EXPECT_TRUE(Assets::exists("extra:logo", AssetType::IMAGE));
    EXPECT_FALSE(Assets::exists("logo"));
    EXPECT_FALSE(Assets::exists("missing:logo"));
    EXPECT_NE(Assets::getBitmapData("extra:logo"), nullptr);
    EXPECT_EQ(otherCalls.back(), "getBitmapData logo");
}

TEST_F(AssetsTest, SecondRegistrationUnderANameIsIgnored) {
    std::vector<std::string> otherCalls;
    // The name is taken, so the call returns false and the first library stays. A null library is
    // refused as well and leaves its name unregistered.
    EXPECT_FALSE(Assets::registerLibrary("default", std::make_unique<FakeLibrary>(&otherCalls)));
    EXPECT_FALSE(Assets::registerLibrary("empty", nullptr));
    EXPECT_EQ(Assets::getLibrary("default"), library);
    EXPECT_EQ(Assets::getLibrary("empty"), nullptr);
}

TEST_F(AssetsTest, ImagesAreCachedUnlessAskedNotToAndAChangeClearsTheCache) {
    auto first = Assets::getBitmapData("img.png");
    EXPECT_EQ(Assets::getBitmapData("img.png"), first);
    auto uncached = Assets::getBitmapData("img.png", false);
    EXPECT_NE(uncached, first);
    EXPECT_EQ(Assets::getBitmapData("img.png"), first);  // the uncached load did not replace it
    // Four gets have led to two loads: the first one and the one that bypassed the cache.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getBitmapData img.png"), 2);

    // Registration sets this callback, and the library uses it to announce changes. After a change
    // the old image must not be served again, so the next get loads a third time.
    ASSERT_TRUE(library->eventCallback);
    library->eventCallback(*library, "change");
    EXPECT_NE(Assets::getBitmapData("img.png"), first);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getBitmapData img.png"), 3);

    // A failed load is not cached.
    LogCapture quiet;
    // Without this the image loaded above would be served from the cache and the failing read
    // never reached.
    Assets::clearCache();
    library->failReads = true;
    EXPECT_EQ(Assets::getBitmapData("img.png"), nullptr);
    library->failReads = false;
    EXPECT_NE(Assets::getBitmapData("img.png"), nullptr);
}

TEST_F(AssetsTest, PollReachesEveryLibrary) {
    std::vector<std::string> otherCalls;
    auto other = std::make_unique<FakeLibrary>(&otherCalls);
    // Kept because the facade takes ownership on the next line while the poll counter is still
    // needed.
    FakeLibrary* second = other.get();
    Assets::registerLibrary("extra", std::move(other));
    Assets::poll();
    Assets::poll();
    EXPECT_EQ(library->polls, 2);
    EXPECT_EQ(second->polls, 2);
}
