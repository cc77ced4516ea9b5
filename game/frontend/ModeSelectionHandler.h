#pragma once
// The mode selection page (menu page 3): career levels, endless and race. It
// records the chosen mode for the scenes that follow, and keeps endless locked
// until three rewarded videos were watched here.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class ModeSelectionHandler : public kv::Component {
public:
    static ModeSelectionHandler* Instance();

    kv::Ref<kv::GameObject> Modeplaybtn;
    kv::Ref<kv::GameObject> Modevideobtn;
    kv::Ref<kv::Text> modetext;
    kv::Ref<kv::Text> _totalCoins;
    kv::Ref<kv::Image> btnMultiplayer;
    kv::Color active{1, 1, 1, 1};
    kv::Color deactive{0.5f, 0.5f, 0.5f, 1};
    bool isConnection = false;
    int tempTotalCoins = 0;
    // Where HasConnection looks. Configuration will name a real address; the
    // default is a closed local port, so nothing leaves the machine by accident.
    std::string connectionAddress = "http://127.0.0.1:9/";
    int connectionTimeoutMs = 1500;

    void OnClick(std::string click);
    void OnClickComplete(std::string click);
    /// "WATCH 2 VIDEOS TO UNLOCK" after one of the three videos.
    static std::string UnlockText(int watched);
    void checkendlessbtns();
    /// One more completed video towards the endless unlock.
    void videonum();
    void RequestToLoadNextScene(float lTime);
    void TotalCoinInfo();
    /// True when an HTTP answer came back from `connectionAddress` in time.
    bool HasConnection() const;

protected:
    void OnEnable() override;

private:
    static kv::Routine ieClick(kv::Ref<ModeSelectionHandler> self, std::string click);
    kv::Routine ieLoadNextScene(float lTime);
};

}  // namespace kovalane
