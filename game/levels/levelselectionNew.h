#pragma once
// The level list page (menu page 5): one button per career level, locked or
// unlocked with its stars, a details panel for the chosen level, and the way
// on to the garage. The page never unlocks anything: it draws the buttons
// from the unlocked count in the profile.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class levelselectionNew : public kv::Component {
public:
    kv::Ref<kv::Text> _totalCoins;
    kv::Ref<kv::ScrollView> scrollRect;
    std::vector<kv::Ref<kv::Image>> AllLevels;
    // 0: details panel; 1: scroll anchor for a locked choice; 2: for an unlocked one.
    std::vector<kv::Ref<kv::GameObject>> levelInfo;
    std::vector<int> Xpdata;
    std::vector<int> stopCount;
    std::vector<int> Timeval;
    kv::Ref<kv::GameObject> LoadingPage;
    int tempTotalCoins = 0;

    /// The page opened most recently in this process (may be gone with its scene).
    static kv::Ref<levelselectionNew> mee;
    // The chosen level's star thresholds and index. Static, because the run
    // reads them after the menu scene (and this page) is gone.
    static int mi_XP1;
    static int mi_XP2;
    static int mi_XP3;
    static int OpenLevelNUm;

    void CheckLevelLocks();
    /// The page's buttons send their own object name here.
    void OnClickComplete(std::string click);
    void gotolevels();
    void RequestToLoadNextScene(float lTime);

    /// round up(total x 0.5), round up(total x 0.85), total.
    static void StarThresholds(int total, int* xp1, int* xp2, int* xp3);
    /// "mm:ss", two digits each.
    static std::string FormatTime(int seconds);

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    kv::Routine ieLoadNextScene(float lTime);
    void ChooseLevel(const std::string& name);
    void ScrollTo(kv::GameObject* anchor);
    void SetDetailsText(int child, const std::string& text);
    void ShowDetails(bool show);
};

}  // namespace kovalane
