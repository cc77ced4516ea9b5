#pragma once
// The software GL driver rasterises on threads of its own, one per core it
// was given. Left to the scheduler, on a machine of two cores both of them
// were seen queued on one core for a whole 4 ms tick or two while the other
// core idled, and a frame took 4 to 8 ms longer. So once the driver has made
// its threads, each is held to a core of its own from the cores this process
// may use; the game's own thread stays free.

#include <string>
#include <vector>

namespace kv {

class RasterThreadPinning {
public:
    struct Thread {
        int tid = 0;
        std::string name;  // as the kernel shows it ("llvmpipe-0")
    };
    struct Pin {
        int tid = 0;
        int cpu = 0;
    };
    /// Which core each rasteriser thread goes to: thread "llvmpipe-N" to the
    /// N-th allowed core, wrapping round; other threads are left alone.
    static std::vector<Pin> Plan(const std::vector<Thread>& threads,
                                 const std::vector<int>& allowedCpus);
    /// Finds this process's rasteriser threads and pins them; the number pinned.
    static int Apply();
};

}  // namespace kv
