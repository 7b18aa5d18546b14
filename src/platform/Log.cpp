/*
 * Builds a record from each trace call and passes it to the one sink of the process. A single
 * mutex guards both the sink's replacement and its calls, so sinks run one at a time, and a sink
 * must not itself call trace or setLogSink. LogCapture puts its own sink in place while it lives
 * and restores the earlier one at its end, so nested captures must end in reverse order.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Created on first use, so tracing works even from the constructors of other static objects.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

// Hold sinkMutex while using the returned reference.
LogSink& currentSink() {
    static LogSink sink = [](const LogRecord& r) {
        std::string line = r.format();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    };
    return sink;
}

}  // namespace

std::string LogRecord::format() const { return file + ":" + std::to_string(line) + ": " + text; }

void splitFunctionName(std::string_view sig, std::string& className, std::string& method) {
    className.clear();
    method.clear();
    // Cut the parameter list: the first '(' that is not part of "operator()".
    size_t paren = sig.find('(');
    if (paren == std::string_view::npos) {
        method = std::string(sig);
        return;
    }
    std::string_view head = sig.substr(0, paren);
    // Drop the return type: the qualified name starts after the last space outside template brackets.
    int depth = 0;
    // For "void zentrel::Engine::begin(int)" the name starts at 5, after "void ". A space inside
    // template brackets does not move it.
    size_t start = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == ' ' && depth == 0) start = i + 1;
    }
    std::string_view qualified = head.substr(start);
    // Split on "::" outside template brackets.
    std::vector<std::string_view> parts;
    depth = 0;
    size_t from = 0;
    for (size_t i = 0; i + 1 < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == ':' && qualified[i + 1] == ':' && depth == 0) {
            parts.push_back(qualified.substr(from, i - from));
            from = i + 2;
            ++i;
        }
    }
    // What follows the last "::" is the function's own name; with no "::" it is the whole
    // qualified name, and the class stays empty.
    parts.push_back(qualified.substr(from));
    method = std::string(parts.back());
    if (parts.size() >= 2) {
        std::string_view cls = parts[parts.size() - 2];
        // Namespaces are lower case in this code base; classes are UpperCamel.
        if (!cls.empty() && cls[0] >= 'A' && cls[0] <= 'Z') className = std::string(cls);
    }
}

void trace(std::string_view text, const std::source_location& where) {
    LogRecord r;
    std::string_view file = where.file_name();
    size_t slash = file.find_last_of('/');
    r.file = std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
    r.line = static_cast<int>(where.line());
    splitFunctionName(where.function_name(), r.className, r.method);
    r.text = std::string(text);
    std::lock_guard lock(sinkMutex());
    // An empty sink is allowed and drops the record.
    if (currentSink()) currentSink()(r);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

// Kept on the heap so that the sink can hold a plain pointer to it. It has its own mutex because
// the readers do not take the sink's.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

LogCapture::LogCapture(bool echo) : state(std::make_unique<State>()) {
    State* s = state.get();
    // The sink gets the address of `previous`, not its value, which is known only when setLogSink
    // returns.
    LogSink* prev = &previous;
    previous = setLogSink([s, echo, prev](const LogRecord& r) {
        {
            std::lock_guard lock(s->mutex);
            s->records.push_back(r);
        }
        if (echo && *prev) (*prev)(r);
    });
}

// The sink is taken out here, before the members it points to are destroyed.
LogCapture::~LogCapture() { setLogSink(std::move(previous)); }

std::vector<LogRecord> LogCapture::records() const {
    std::lock_guard lock(state->mutex);
    return state->records;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    // records() takes the lock and returns a copy; locking here as well would lock the same mutex
    // twice.
    for (const auto& r : records()) out.push_back(r.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(state->mutex);
    for (const auto& r : state->records)
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(state->mutex);
    state->records.clear();
}

}  // namespace platform
