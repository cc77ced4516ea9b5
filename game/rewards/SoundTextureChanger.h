#pragma once
// The sound button of an older design. It applies its own flag to the master
// volume when it starts and when its picture is changed; the player's stored
// mute switch always wins over it.

#include "engine/scene/Component.h"

namespace kovalane {

class SoundTextureChanger : public kv::Component {
public:
    void ChangeTexture();
    void ChangeTiltTexture();

protected:
    void OnStart() override;
};

}  // namespace kovalane
