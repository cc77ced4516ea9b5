#pragma once
// The career track builder's mode flag: true while the chosen mode is a
// career level run. The front end writes it; the level scene reads it.

namespace kovalane {

class levelManager {
  public:
    levelManager() = delete;
    static bool LevelMode;
};

}  // namespace kovalane
