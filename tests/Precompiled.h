#pragma once
// What nearly every test includes, compiled once per test program: the test framework and the
// standard library. The system's own headers stay out, so that each test still names what it uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
