#include "game/rewards/SoundTextureChanger.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Reflection.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/StaticVariables.h"

namespace kovalane {

bool StaticVariables::soundOff = false;
bool StaticVariables::tilting = false;

void SoundTextureChanger::OnStart() {
    ChangeTexture();
}

void SoundTextureChanger::ChangeTexture() {
    // Nothing sets soundOff, so this button used to turn the sound back on in
    // every scene it sits in, even for a player who had muted the game. A
    // stored mute now stays a mute.
    if (StaticVariables::soundOff) {
        kv::Audio::setMasterVolume(0.f);
    } else if (kv::Prefs::GetInt(GlobalVariables::sSoundsString) != 1) {
        kv::Audio::setMasterVolume(1.f);
    }
}

void SoundTextureChanger::ChangeTiltTexture() {
    StaticVariables::tilting = !StaticVariables::tilting;
    if (!StaticVariables::tilting) kv::Log::Info("Tilt false");
}

KV_REGISTER_STATIC(StaticVariables) {
    t.StaticField("soundOff", &StaticVariables::soundOff);
    t.StaticField("tilting", &StaticVariables::tilting);
}

KV_REGISTER_COMPONENT(SoundTextureChanger) {
    t.Method("ChangeTexture", &SoundTextureChanger::ChangeTexture);
    t.Method("ChangeTiltTexture", &SoundTextureChanger::ChangeTiltTexture);
}

}  // namespace kovalane
