#include "engine/app/Application.h"

#include <cstdio>

namespace kv {

int RunApplication(int, char**) {
    std::puts("kovalane");
    return 0;
}

}  // namespace kv
