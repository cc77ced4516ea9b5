// The static sound calls forward to whichever system the engine made
// current. There is always one: before the engine sets its own, and after it
// clears it, a private null system answers, with the standard clips loaded
// so that sources in a test scene still find "horn" and "click".

#include "engine/audio/Audio.h"

#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/NullAudioSystem.h"

namespace kv {
namespace {

AudioSystem& DefaultSystem() {
    static NullAudioSystem* system = [] {
        auto* s = new NullAudioSystem();  // lives for the process: sources may outlive statics
        ClipLibrary::Standard().LoadInto(*s);
        return s;
    }();
    return *system;
}

AudioSystem*& CurrentPointer() {
    static AudioSystem* current = nullptr;
    return current;
}

}  // namespace

void Audio::SetCurrent(AudioSystem* system) {
    CurrentPointer() = system;
}

AudioSystem& Audio::Current() {
    AudioSystem* current = CurrentPointer();
    return current ? *current : DefaultSystem();
}

float Audio::masterVolume() {
    return Current().MasterVolume();
}
void Audio::setMasterVolume(float volume) {
    Current().SetMasterVolume(volume);
}
void Audio::PauseAll() {
    Current().PauseAll();
}
void Audio::ResumeAll() {
    Current().ResumeAll();
}
bool Audio::isPausedAll() {
    return Current().IsPausedAll();
}
void Audio::Update(double unscaledDeltaTime) {
    Current().Update(unscaledDeltaTime);
}
ClipId Audio::FindClip(std::string_view name) {
    return Current().FindClip(name);
}

}  // namespace kv
