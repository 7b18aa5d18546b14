#pragma once
// What every XML writer shares.

#include <string>

namespace content {

inline constexpr char XML_HEAD[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Shortest text that reads back as the same number: the same on every machine.
std::string num(double v);

std::string xmlEscape(const std::string& s);

}  // namespace content
