#pragma once
// The colour-blind aid of signals: with accessibility.signal_shapes on in the
// player's config, a signal shows its aspect by a shape as well as a colour
// (red a bar, yellow a chevron, green a circle) and names it in words on
// screen while the player has it in front of them. Off, nothing changes.

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class TrainSignalAid {
public:
    /// The player asked for it (read from the running services config).
    static bool Enabled();
    /// The aspect in words, as the on-screen label and the run's warnings say it.
    static std::string Words(e_TRAIN_SIGNAL aspect);
    /// Shows the shape at `index` (by e_TRAIN_SIGNAL value) and hides the
    /// others; index -1 hides all. Missing shapes are skipped.
    template <std::size_t N>
    static void ShowShape(const std::array<kv::Ref<kv::GameObject>, N>& shapes, int index) {
        for (std::size_t i = 0; i < N; ++i) SetActive(shapes[i], int(i) == index);
    }
    /// Puts `text` on the label (its first Text, on it or below) and shows it;
    /// an empty text hides it.
    static void ShowWords(const kv::Ref<kv::GameObject>& label, const std::string& text);

private:
    static void SetActive(const kv::Ref<kv::GameObject>& object, bool on);
};

}  // namespace kovalane
