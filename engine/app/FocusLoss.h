#pragma once
// Who wants to hear that the window went to the background. The platform
// layer already holds the game still and mutes it; a listener adds what only
// the game knows, such as opening its pause pop-up so the player comes back
// to a paused run rather than one that resumes under their fingers.
// Listeners run on the game-logic thread, between two frames.

#include <functional>

namespace kv {

class FocusLoss {
public:
    using Listener = std::function<void()>;

    /// Adds a listener; the returned id (never 0) removes it again.
    static int Listen(Listener listener);
    /// Removes a listener; unknown ids (and 0) are ignored.
    static void Forget(int id);
    /// The platform layer's call when the window loses focus or is minimised.
    static void Notify();
    /// Listeners currently registered.
    static int ListenerCount();
};

}  // namespace kv
