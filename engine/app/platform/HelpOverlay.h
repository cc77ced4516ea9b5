#pragma once
// The F1 help: a panel over everything listing the keys as they are bound
// right now. The window front end owns it, like the save-problem banner: it
// sees the keys before the game does, so the help works in every scene and
// Escape that closes it never also steps back a page.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/input/Key.h"

namespace kv {

class HelpOverlay {
public:
    struct Row {
        std::string keys;  // "W / S", "Space"
        std::string what;  // "throttle up / down"
    };

    /// A key from the window, before the game hears it. The help key opens and
    /// closes the panel; while it shows, the back key closes it. True when the
    /// key was the help's: the game must not hear it.
    bool OnKey(Key key, bool down, const KeyMap& keys);
    bool showing() const { return showing_; }
    void Hide() { showing_ = false; }

    /// The panel's lines for these bindings (the run adds its arrow keys, a
    /// player may rebind): an action with no key left shows "-".
    static std::vector<Row> Rows(const KeyMap& keys);
    /// Adds the panel while it shows (window pixels, origin bottom left).
    void Draw(UiDrawList& list, int width, int height, const KeyMap& keys) const;

private:
    bool showing_ = false;
    Key swallowedBack_ = Key::Unknown;  // its release belongs to the help too
};

}  // namespace kv
