/*
 * Checks the equality and sharing rules of Value, the order and lookups of ValueMap, and two parts
 * of the log: splitting a function signature and capturing traces. The long map test applies the
 * same pseudo-random changes to a ValueMap and to a plain vector, then compares the two after each
 * step. Its seed is fixed, so a failing step number can be reproduced.
 */
#include "platform/Log.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using platform::Value;

TEST(Value, KindsStayDistinctButNumbersCompareByValue) {
    EXPECT_TRUE(Value(3).isInt());
    EXPECT_TRUE(Value(3.0).isFloat());
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_FALSE(Value(3) == Value("3"));
    EXPECT_EQ(Value("ab"), Value(std::string("ab")));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_FALSE(Value() == Value(false));
    // An empty object pointer becomes the null value, not an object that holds nothing.
    EXPECT_TRUE(Value(std::shared_ptr<platform::Object>()).isNull());
}

TEST(Value, ContainersAreSharedAndCompareByIdentity) {
    Value a = Value::list({Value(1), Value("x")});
    Value b = a;
    // Copying a Value that holds a list copies the reference, so this push through b also
    // lengthens a.
    b.listRef()->push_back(Value(true));
    EXPECT_EQ(a.listRef()->size(), 3u);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Value::list({Value(1), Value("x"), Value(true)}));
    EXPECT_EQ(a.toString(), "[1,x,true]");
}

TEST(Value, MapKeepsInsertionOrderWhenReplaced) {
    Value m = Value::map();
    m.mapRef()->set("b", 1);
    m.mapRef()->set("a", 2);
    m.mapRef()->set("b", 3);
    ASSERT_EQ(m.mapRef()->size(), 2u);
    // Setting "b" again changes its value in place; it neither moves behind "a" nor adds a third
    // entry.
    EXPECT_EQ(m.mapRef()->items()[0].first, "b");
    EXPECT_EQ(m.mapRef()->get("b"), Value(3));
    EXPECT_TRUE(m.mapRef()->get("missing").isNull());
}

// A ValueMap against a plain list searched from the front, through a run of additions,
// replacements and removals that grows it well past a handful of entries and shrinks it again.
TEST(ValueMap, AgreesWithAPlainListThroughGrowthAndRemoval) {
    std::vector<std::pair<std::string, int>> model;
    auto modelFind = [&](const std::string& key) {
        return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
    };
    platform::ValueMap map;
    uint32_t seed = 12345;
    auto nextRandom = [&](uint32_t n) {
        // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the low bits, which
        // vary least in such a generator: the lowest one merely alternates.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    constexpr int kKeys = 40;
    for (int step = 0; step < 4000; ++step) {
        // Grow for a while, then shrink, twice over, so that the map crosses every size on the way.
        const bool growing = (step / 1000) % 2 == 0;
        const std::string key = "k" + std::to_string(nextRandom(kKeys));
        // Three draws in four follow the phase and one goes against it, so steps 0 to 999 mostly
        // add and steps 1000 to 1999 mostly remove, with both kinds mixed throughout.
        if (nextRandom(4) != 0 ? growing : !growing) {
            map.set(key, Value(step));
            if (auto it = modelFind(key); it != model.end())
                it->second = step;
            else
                model.emplace_back(key, step);
        } else if (!model.empty() && nextRandom(2) == 0) {
            // Removed through the entry's own text, which the removal must not read after freeing it.
            const size_t at = nextRandom(static_cast<uint32_t>(model.size()));
            EXPECT_TRUE(map.remove(map.items()[at].first));
            // The model closes the gap and keeps the order of the rest, so the map must do the
            // same; moving its last entry into the hole would fail the comparison below.
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // The model is still unchanged here, so it tells whether the key was present; erasing
            // from it first would make the expected answer false every time.
            EXPECT_EQ(map.remove(key), modelFind(key) != model.end());
            if (auto it = modelFind(key); it != model.end()) model.erase(it);
        }

        // Equal sizes must be established first, because the loop below indexes both containers by
        // the model's size.
        ASSERT_EQ(map.size(), model.size()) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(map.items()[i].first, model[i].first) << "step " << step;
            ASSERT_EQ(map.items()[i].second, Value(model[i].second)) << "step " << step;
        }
        // Probes all 40 possible keys, present or not, because the entries can be in the right
        // order while a lookup by key still goes wrong.
        for (int k = 0; k < kKeys; ++k) {
            const std::string probe = "k" + std::to_string(k);
            auto it = modelFind(probe);
            ASSERT_EQ(map.has(probe), it != model.end()) << "step " << step << " " << probe;
            if (it != model.end()) {
                ASSERT_EQ(map.get(probe), Value(it->second)) << "step " << step << " " << probe;
            } else {
                ASSERT_TRUE(map.get(probe).isNull()) << "step " << step << " " << probe;
                ASSERT_EQ(map.find(probe), nullptr) << "step " << step << " " << probe;
            }
        }
    }
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.has("k0"));
    // A cleared map must accept entries again, and find them.
    map.set("k0", Value(1));
    EXPECT_EQ(map.get("k0"), Value(1));
}

TEST(Log, SplitsClassAndMethodFromSignatures) {
    struct Case { const char* sig; const char* cls; const char* method; };
    // The last qualifier is a class in Engine::begin but not in platform::detail::helper, which
    // must give an empty class. That case also has "::" in its return type and its argument,
    // neither of which may be taken for the function's own name.
    const Case cases[] = {
        {"void zentrel::Engine::begin(int)", "Engine", "begin"},
        {"static void zentrel::DefaultAssetLibrary::loadManifest()", "DefaultAssetLibrary", "loadManifest"},
        {"int main(int, char**)", "", "main"},
        {"std::vector<int> platform::detail::helper(std::map<int, int>)", "", "helper"},
    };
    for (const auto& c : cases) {
        std::string cls, method;
        platform::splitFunctionName(c.sig, cls, method);
        EXPECT_EQ(cls, c.cls) << c.sig;
        EXPECT_EQ(method, c.method) << c.sig;
    }
}

TEST(Log, CaptureSeesTracesWithTheirPosition) {
    platform::LogCapture capture;
    platform::trace("hello");
    auto records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "hello");
    // The record holds the bare file name without directories. The line is only checked to be
    // positive, so edits above the trace don't break the test.
    EXPECT_EQ(records[0].file, "ValueTest.cpp");
    EXPECT_GT(records[0].line, 0);
}
