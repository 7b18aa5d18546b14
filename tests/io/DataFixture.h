#pragma once
// Loads the fixture data set (tests/fixtures/game) through the real loader and manifest.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../fixtures/FixtureLibrary.h"
#include "FontTestBuilder.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/EngineConfig.h"
#include "models/Font.h"
#include "platform/Log.h"

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zentrel::Data::reset();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        zentrel::Font::builder = &fonts;
        zentrel::EngineConfig::NO_PHYSICS = false;
        zentrel::EngineConfig::IMG_BASE = "1x";
    }
    void TearDown() override {
        zentrel::Data::reset();
        zentrel::Font::builder = nullptr;
        zentrel::Font::defaultFont = nullptr;
        zentrel::EngineConfig::NO_PHYSICS = false;
        zentrel::Data::createLoader = nullptr;
        platform::Assets::reset();
    }
    // The whole start-up load, then the scene list, as the engine does it.
    zentrel::Data& load() {
        zentrel::Data& d = zentrel::Data::get();
        zentrel::GameModel::get().loadScenes();
        return d;
    }
    // A fixture data file's text as it stands on disk.
    static std::string fixtureText(const std::string& id) {
        std::ifstream in(std::string(ZENTREL_FIXTURES "/game/") + id, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // `text` with the first `from` replaced by `to`; a `from` that is not there fails the test.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    // Replaces one data file's text for this test (nullopt: the file is missing).
    void setFile(const std::string& id, std::optional<std::string> text) {
        lib->overrides[id] = std::move(text);
    }

    fixtures::FixtureLibrary* lib = nullptr;
    TestFontBuilder fonts;
    platform::LogCapture log;  // keeps the manifest's missing-preload lines out of the output
};
