// The online services in a browser: a store link opens a new tab beside the
// game, and the connection probe asks the browser whether it is online. The
// page contacts nobody itself, and the addresses are checked as on the desktop.

#include "engine/app/platform/web/WebPage.h"
#include "engine/core/Log.h"
#include "engine/services/ConnectionProbe.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/StoreLinks.h"

namespace kv {
namespace {
std::string& Opener() {
    static std::string opener = "a new browser tab";
    return opener;
}
}  // namespace

void StoreLinks::SetOpener(std::string program) {
    Opener() = std::move(program);
}
const std::string& StoreLinks::opener() {
    return Opener();
}

bool StoreLinks::Open(std::string_view address, std::string* error) {
    if (!IsWebAddress(address)) {
        const std::string why = "not an http or https address: " + std::string(address);
        Log::Warning("store link not opened: " + why);
        if (error) *error = why;
        return false;
    }
    const std::string arg(address);
    WebPage::OpenInNewTab(arg);
    Log::Info("opened " + arg + " in a new tab");
    return true;
}

bool ConnectionProbe::HasConnection(std::string_view address, int timeoutMs) {
    // The address and the wait are the desktop's to use; here the browser knows.
    if (!IsWebAddress(address) || timeoutMs <= 0) return false;
    return WebPage::Online();
}

}  // namespace kv
