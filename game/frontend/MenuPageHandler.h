#pragma once
// The menu's main page (page 0): play, settings, gift, the coins video and
// the store link, each after the menu's navigation delay.

#include <string>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class MenuPageHandler : public kv::Component {
public:
    static MenuPageHandler* Instance();

    kv::Ref<kv::Text> Totalcoins;

    /// Click sound, the navigation wait, then the command.
    void OnClick(std::string click);
    void OnClickComplete(std::string click);
    /// The main page video's payout: 2500 coins.
    void videocoinsreward();
    /// Punches the named object's scale, unless it is already moving.
    void OnButtonActiveEffect(std::string btnName);
    /// Stops the named object's running tween, if any.
    void OnButtonRemoveEffect(std::string btnName);
    /// Stores the next scene for a loading scene, waits, then loads `levelName`.
    void RequestToLoadNextScene(float lTime, std::string levelName, std::string nextLevelLoad);

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    static kv::Routine ieClick(kv::Ref<MenuPageHandler> self, std::string click);
    kv::Routine ieLoadNextScene(float lTime, std::string levelName);
};

}  // namespace kovalane
