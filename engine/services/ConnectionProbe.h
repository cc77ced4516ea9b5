#pragma once
// Is the network there? A short, blocking web read of one address: true when
// the host answers within the timeout. Used by the menu to decide whether to
// offer online things; it never retries and never waits longer than asked.

#include <string_view>

namespace kv {

class ConnectionProbe {
public:
    /// http://host[:port]/path (https: a connection to the port counts). False
    /// for anything else, or when nothing answers within timeoutMs.
    static bool HasConnection(std::string_view address, int timeoutMs);
};

}  // namespace kv
