#pragma once
// What the content tests that read and write files share: the checkout's folders, a file's bytes,
// a folder's files, and a scratch folder of each test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace contenttest {

namespace fs = std::filesystem;

inline const fs::path SOURCE = ZENTREL_SOURCE_DIR;
inline const fs::path ASSETS = SOURCE / "assets";
inline const fs::path CONTENT_SOURCES = SOURCE / "tools/content/src";

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every regular file below `root`, by relative path, with its bytes.
inline std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && !e.path().filename().string().starts_with("."))
            files[e.path().lexically_relative(root).generic_string()] = readAll(e.path());
    return files;
}

// A folder of the test's own, made empty before it runs and removed after.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A test of a table is named with its case's index after a slash.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("vorrim-content-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace contenttest
