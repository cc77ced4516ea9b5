/*
 * Pins the software GL driver's worker threads to cores on Linux. Apply reads the allowed cores
 * and the thread names from the kernel, Plan pairs them without any system call, and Apply then
 * sets each affinity. Threads made after the call are not covered.
 */
#include "engine/app/platform/sdl/RasterThreadPinning.h"

#include <sched.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace kv {

std::vector<RasterThreadPinning::Pin> RasterThreadPinning::Plan(
    const std::vector<Thread>& threads, const std::vector<int>& allowedCpus) {
    std::vector<Pin> out;
    if (allowedCpus.empty()) return out;
    constexpr std::string_view kPrefix = "llvmpipe-";
    for (const Thread& t : threads) {
        const std::string_view name(t.name);
        if (name.substr(0, kPrefix.size()) != kPrefix) continue;
        const std::string_view digits = name.substr(kPrefix.size());
        unsigned index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole rest of the name has to be a number that fits: "llvmpipe-1x" and a bare
        // "llvmpipe-" are skipped.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) continue;
        // With allowed cores {2, 5}, "llvmpipe-3" gives 3 % 2 = 1 and so goes to core 5.
        out.push_back(Pin{t.tid, allowedCpus[index % allowedCpus.size()]});
    }
    return out;
}

int RasterThreadPinning::Apply() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Pid 0 means the calling thread, so its mask decides which cores are shared out.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cpus.push_back(c);

    std::vector<Thread> threads;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        Thread t;
        const std::string tid = entry.path().filename().string();
        if (std::from_chars(tid.data(), tid.data() + tid.size(), t.tid).ec != std::errc()) continue;
        std::ifstream comm(entry.path() / "comm");
        // A thread can end between the listing and this read; it is then left out.
        if (!std::getline(comm, t.name)) continue;
        threads.push_back(t);
    }
    int pinned = 0;
    for (const Pin& p : Plan(threads, cpus)) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(p.cpu, &one);
        if (sched_setaffinity(p.tid, sizeof one, &one) == 0) ++pinned;
    }
    if (pinned > 0)
        Log::Info("software GL: " + std::to_string(pinned) +
                  " rasteriser threads each held to a core of their own");
    return pinned;
}

}  // namespace kv
