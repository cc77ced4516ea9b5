#pragma once
// The page around the canvas, as the C++ side sees it: the few things only
// the page's script can do (storage, sound unlocking, new tabs, the screen's
// wake lock, the loading bar). Each call returns at once; what the browser
// does with it happens later, on its own.

#include <string>
#include <string_view>

namespace kv {

class WebPage {
public:
    /// Where the profile lives: a folder the page keeps in IndexedDB.
    static constexpr const char* kProfileDir = "/profile";

    /// A touch, click or key: the first one lets sound play (browsers keep a
    /// page silent until the player does something).
    static void NoteGesture();
    /// Copies the profile folder to IndexedDB. Called after every write to the
    /// profile; a copy under way is followed by one more, never run twice at once.
    static void SyncProfile();
    /// The same, now: the page is being hidden and may never be shown again.
    static void FlushProfile();
    static void KeepScreenAwake(bool awake);
    /// Opens an http(s) address in a new tab; the game's page stays.
    static void OpenInNewTab(const std::string& address);
    /// What the browser believes about the network; nothing is contacted.
    static bool Online();
    /// Takes the loading bar away: the game has drawn its first frame.
    static void FirstFrameDrawn(double milliseconds);
    /// The game ended (quit from its menu, or a run with a frame limit).
    static void Ended(int exitCode);
};

}  // namespace kv
