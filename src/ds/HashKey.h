#pragma once
// Process-wide counter that gives every container its `key`, so no two containers of one run
// share a key. Main thread only.

namespace zentrel {

class HashKey {
public:
    // The current counter value; the counter then moves on by one.
    static int next();

private:
    static int _counter;
};

}  // namespace zentrel
