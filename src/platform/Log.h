#pragma once
// The trace facility: one line per message with the source position it came from.

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LogRecord {
    std::string file;       // source file name without folders
    int line = 0;
    std::string className;  // enclosing class of the calling function, "" for free functions
    std::string method;     // calling function's own name
    std::string text;

    // "File.cpp:12: text", the form written to stderr.
    std::string format() const;
};

using LogSink = std::function<void(const LogRecord&)>;

// Writes one trace line. Safe from any thread (sinks run under a lock).
void trace(std::string_view text, const std::source_location& where = std::source_location::current());

// Replaces the sink that receives every record; the default writes format() to stderr.
// Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Splits a compiler function signature into class and method names
// ("void zentrel::Engine::begin(int)" gives "Engine" and "begin").
void splitFunctionName(std::string_view signature, std::string& className, std::string& method);

// Collects every record while alive, for tests; records also go to the previous sink when echo is set.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    std::vector<std::string> texts() const;
    // True when some record's text contains the fragment.
    bool contains(std::string_view fragment) const;
    void clear();

private:
    struct State;
    std::unique_ptr<State> state;
    LogSink previous;
};

}  // namespace platform
