#pragma once
// The screen as the game sees it: its size in pixels and the never-sleep
// setting. The platform layer keeps the size current and applies the setting.

namespace kv {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // the platform and headless runner
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
};

}  // namespace kv
