#include "platform/Log.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

using platform::Value;

TEST(Value, KindsStayDistinctButNumbersCompareByValue) {
    EXPECT_TRUE(Value(3).isInt());
    EXPECT_TRUE(Value(3.0).isFloat());
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_FALSE(Value(3) == Value("3"));
    EXPECT_EQ(Value("ab"), Value(std::string("ab")));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_FALSE(Value() == Value(false));
    EXPECT_TRUE(Value(std::shared_ptr<platform::Object>()).isNull());
}

TEST(Value, ContainersAreSharedAndCompareByIdentity) {
    Value a = Value::list({Value(1), Value("x")});
    Value b = a;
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
    EXPECT_EQ(m.mapRef()->items()[0].first, "b");
    EXPECT_EQ(m.mapRef()->get("b"), Value(3));
    EXPECT_TRUE(m.mapRef()->get("missing").isNull());
}

TEST(Log, SplitsClassAndMethodFromSignatures) {
    struct Case { const char* sig; const char* cls; const char* method; };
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
    EXPECT_EQ(records[0].file, "ValueTest.cpp");
    EXPECT_GT(records[0].line, 0);
}
