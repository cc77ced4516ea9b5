#include "engine/app/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

// The page's script (shell.html) defines the kovalane object these call; the
// calls are guarded so a page without it (a test harness) still runs the game.

// clang-format off  (JavaScript: the formatter would take it for C++)
EM_JS(void, kv_page_gesture, (), {
    if (globalThis.kovalane) kovalane.gesture();
});
EM_JS(void, kv_page_sync, (int now), {
    if (globalThis.kovalane) kovalane.syncProfile(!!now);
});
EM_JS(void, kv_page_awake, (int awake), {
    if (globalThis.kovalane) kovalane.keepAwake(!!awake);
});
EM_JS(void, kv_page_open, (const char* address), {
    const url = UTF8ToString(address);
    window.open(url, "_blank", "noopener,noreferrer");
});
EM_JS(int, kv_page_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, kv_page_first_frame, (double ms), {
    if (globalThis.kovalane) kovalane.firstFrame(ms);
});
EM_JS(void, kv_page_ended, (int code), {
    if (globalThis.kovalane) kovalane.ended(code);
});
// clang-format on

namespace kv {

void WebPage::NoteGesture() {
    kv_page_gesture();
}
void WebPage::SyncProfile() {
    kv_page_sync(0);
}
void WebPage::FlushProfile() {
    kv_page_sync(1);
}
void WebPage::KeepScreenAwake(bool awake) {
    kv_page_awake(awake ? 1 : 0);
}
void WebPage::OpenInNewTab(const std::string& address) {
    kv_page_open(address.c_str());
}
bool WebPage::Online() {
    return kv_page_online() != 0;
}
void WebPage::FirstFrameDrawn(double milliseconds) {
    kv_page_first_frame(milliseconds);
}
void WebPage::Ended(int exitCode) {
    kv_page_ended(exitCode);
}

}  // namespace kv
