/*
 * Hands a checked web address to an external opener program and returns without waiting for it.
 * Open refuses bad addresses, reaps openers that have ended, then spawns the new one and records
 * its process id for a later reaping. The opener's name and the list of children are shared by all
 * calls.
 */
#include "engine/services/StoreLinks.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ServicesConfig.h"

extern char** environ;

namespace kv {
namespace {
std::string& Opener() {
    static std::string opener = "xdg-open";
    return opener;
}

// Openers are not waited for; the ones that ended are reaped at the next
// open, so none is left a zombie. Only our own children are touched.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& children = Children();
    // waitpid gives 0 while the child still runs, its id once it has ended and -1 on an error;
    // both of the latter drop the entry.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

void StoreLinks::SetOpener(std::string program) {
    Opener() = std::move(program);
}
const std::string& StoreLinks::opener() {
    return Opener();
}

bool StoreLinks::Open(std::string_view address, std::string* error) {
    auto fail = [&](std::string why) {
        Log::Warning("store link not opened: " + why);
        if (error) *error = std::move(why);
        return false;
    };
    if (!IsWebAddress(address))
        return fail("not an http or https address: " + std::string(address));
    ReapFinished();
    std::string program = Opener();
    if (program.empty())
        return fail("this run opens nothing outside the game (" + std::string(address) + ")");
    std::string arg(address);
    // The array points into program and arg, which must stay alive and unchanged until the spawn
    // returns.
    std::vector<char*> argv = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) return fail("cannot start " + program + ": " + std::strerror(rc));
    Children().push_back(pid);
    Log::Info("opened " + arg + " with " + program);
    return true;
}

}  // namespace kv
