// The libFuzzer program of one target: scripts/fuzz builds this file once per
// target with KV_FUZZ_ENTRY set to the entry function's name.

#include "fuzz/targets/FuzzTargets.h"

#ifndef KV_FUZZ_ENTRY
#error "build with -DKV_FUZZ_ENTRY=<entry function>"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kvfuzz::KV_FUZZ_ENTRY(data, size);
}
