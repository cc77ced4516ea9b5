#pragma once
// The race scene's themes: which scenery, sky and finish point the race runs
// in. Choosing one shows its scenery only, paints its sky, tells the progress
// bar where the finish is and asks the race manager to start.

#include <vector>

#include "engine/scene/Component.h"
#include "game/race/ThemesInfo.h"

namespace kovalane {

class ThemesPathHandler : public kv::Component {
public:
    static ThemesPathHandler* Instance();

    std::vector<ThemesInfo> _themesInfo;

    /// Activates theme `tIndex` and then asks the race manager to start the race.
    void RequestToSetTheme(int tIndex);

private:
    void ApplySky(const ThemeSky& sky);
};

}  // namespace kovalane
