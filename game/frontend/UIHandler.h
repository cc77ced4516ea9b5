#pragma once
// The menu scene's page switch: exactly one page is visible at a time. It
// also owns the menu's background, its environments and the menu's advert
// pacing (an interstitial every 20 seconds while the menu is loaded).

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

/// One page entry: a label, the page id and the page's root object.
struct UIObject {
    std::string objectName;
    int ID = 0;
    kv::Ref<kv::GameObject> _object;
};

/// One menu backdrop: scenery, its particles and its sky.
struct MenuEnvironmentInfo {
    kv::Ref<kv::GameObject> environmentObject;
    kv::Ref<kv::GameObject> particleEffect;
    kv::Ref<kv::RenderSettings> skyBox;
};

class UIHandler : public kv::Component {
public:
    /// The menu scene's switcher, or nullptr outside the menu.
    static UIHandler* Instance();

    std::vector<UIObject> _UIObject;
    kv::Ref<kv::MeshRenderer> bgUI;
    kv::Ref<kv::Camera> rendererCamera;
    int currentPage = 0;
    int previousPage = 0;
    float navigationTime = 0.2f;
    std::vector<MenuEnvironmentInfo> _environmentInfo;

    void RequestToEnableObject(int currentPageID);
    void RequestToEnvironmentEnable(int eIndex);
    /// Waits 20 s, starts itself again, then asks for an interstitial.
    kv::Routine ieShowInterstitial();
    /// The root object of the visible page, or nullptr.
    kv::GameObject* CurrentPageObject() const;

protected:
    void OnStart() override;
};

}  // namespace kovalane
