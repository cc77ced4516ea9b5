#pragma once
// What the game calls for sound as a whole: the master volume (the listener
// gain; the mute setting writes 0 or 1 here), and pausing everything while
// the game is in the background. A static façade over the engine's current
// audio system.

#include <string_view>

#include "engine/audio/AudioSystem.h"

namespace kv {

class Audio {
public:
    /// The engine sets it at start and clears it before the system goes away;
    /// nullptr routes to an internal null system that holds the standard clips.
    static void SetCurrent(AudioSystem* system);
    static AudioSystem& Current();

    static float masterVolume();
    /// Clamped to [0, 1]; a value that is not a number is ignored.
    static void setMasterVolume(float volume);
    static void PauseAll();
    static void ResumeAll();
    static bool isPausedAll();

    /// Once a frame, with the unscaled frame time.
    static void Update(double unscaledDeltaTime);
    /// A clip of the current system by name; empty when there is none.
    static ClipId FindClip(std::string_view name);
};

}  // namespace kv
