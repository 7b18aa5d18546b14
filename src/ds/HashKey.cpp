#include "ds/HashKey.h"

namespace zentrel {

int HashKey::_counter = 0;

int HashKey::next() {
    return _counter++;
}

}  // namespace zentrel
