#pragma once
// The bridge on a stand-in native library (built by the tests, loaded by the bridge through its
// ordinary run-time binding), with the stand-in's controls and the bridge's log lines.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "steamwrap/SteamWrap.h"

namespace steamtest {

class Double {
public:
    explicit Double(const char* file) {
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        callsFn = reinterpret_cast<const char* (*)()>(dlsym(handle, "SteamDouble_calls"));
        resetFn = reinterpret_cast<void (*)()>(dlsym(handle, "SteamDouble_reset"));
        setResultFn =
            reinterpret_cast<void (*)(const char*, int, double)>(dlsym(handle, "SteamDouble_setResult"));
        queueFn = reinterpret_cast<void (*)(const char*, int, double, const char*)>(
            dlsym(handle, "SteamDouble_queueEvent"));
        resetFn();
    }
    ~Double() {
        if (handle) dlclose(handle);
    }
    bool loaded() const { return handle && callsFn && resetFn && setResultFn && queueFn; }
    // The calls since the last clear, one "name(args)" each.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        std::istringstream in(callsFn());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    void clear() { resetFn(); }
    void result(const char* name, int kind, double value = 0) { setResultFn(name, kind, value); }
    void event(const char* type, int successKind, double success, const char* data) {
        queueFn(type, successKind, success, data);
    }

private:
    void* handle = nullptr;
    const char* (*callsFn)() = nullptr;
    void (*resetFn)() = nullptr;
    void (*setResultFn)(const char*, int, double) = nullptr;
    void (*queueFn)(const char*, int, double, const char*) = nullptr;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile = STEAMDOUBLE_complete_FILE;
        ASSERT_TRUE(stub.loaded()) << dlerror();
    }
    void TearDown() override {
        zentrel::SteamWrap::reset();
        zentrel::SteamWrap::libraryFile.clear();
    }
    // Starts the bridge on the stand-in and forgets the start-up's calls and lines.
    void start() {
        zentrel::SteamWrap::init(480);
        ASSERT_TRUE(zentrel::SteamWrap::active);
        stub.clear();
        log.clear();
    }
    std::vector<std::string> lines() const { return log.texts(); }

    Double stub{STEAMDOUBLE_complete_FILE};
    platform::LogCapture log;
};

}  // namespace steamtest
