#include "engine/core/Handle.h"

namespace kv {

std::uint32_t NextGeneration() {
    static std::uint32_t counter = 0;
    ++counter;
    if (counter == 0) counter = 1;  // after four billion things, wrap past the empty value
    return counter;
}

}  // namespace kv
