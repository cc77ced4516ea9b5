#pragma once
// The one on-screen word to the player when the profile cannot be saved
// (read-only folder, full disk): a banner for a few seconds the first time
// it happens, then nothing more. The game plays on; values stay in memory.

#include <string>

#include "engine/core/Forward.h"

namespace kv {

class SaveNotice {
public:
    static constexpr double kShowSeconds = 8.0;

    /// Called every frame with whether the profile saves and, if not, why.
    void Update(bool saving, const std::string& problem, double now);
    /// Adds the banner while it shows.
    void Draw(UiDrawList& list, int width, int height) const;
    bool showing() const { return showing_; }
    const std::string& text() const { return text_; }

private:
    bool told_ = false;
    bool showing_ = false;
    double since_ = 0;
    std::string text_;
};

}  // namespace kv
