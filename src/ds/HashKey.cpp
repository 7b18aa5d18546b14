#include "ds/HashKey.h"

namespace zentrel {

int HashKey::_counter = 0;

int HashKey::next() {
    const int k = _counter;
    // Wraps after 2^32 containers instead of overflowing a signed int.
    _counter = static_cast<int>(static_cast<unsigned>(_counter) + 1u);
    return k;
}

}  // namespace zentrel
