#pragma once
// Opening a web page (the game's store page, the maker's page) in the
// player's browser. The address is checked to be http(s) and handed as one
// argument to the opener program, started directly: no shell ever sees it.

#include <string>
#include <string_view>

namespace kv {

class StoreLinks {
public:
    /// The program that opens addresses (default "xdg-open"; tests use one that
    /// records); "" = open nothing, as a replay does.
    static void SetOpener(std::string program);
    static const std::string& opener();
    /// Starts the opener with the address and does not wait for it. False with
    /// a message for an address that is not http(s) or an opener that cannot start.
    static bool Open(std::string_view address, std::string* error = nullptr);
};

}  // namespace kv
