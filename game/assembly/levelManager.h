#pragma once
// The career levels' track builder: one scene holds the patterns, and each
// level is a recipe of them, laid one after another as the train drives.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/assembly/PatternManager.h"

namespace kovalane {

class PatternScript;

class levelManager : public kv::Component {
public:
    /// The builder of the running level, or nullptr outside career levels.
    static levelManager* mee();
    static void SetMee(levelManager* builder);
    /// True while a career level runs.
    static bool LevelMode;
    /// Stations stopped at so far in this level.
    static int stationsreached;

    // Scene data: the patterns (a token's number indexes this list), one
    // recipe per level ("tn0,tn8,ts2") and one sky per pattern.
    std::vector<kv::Ref<PatternScript>> LevelsData;
    std::vector<std::string> levelString;
    std::vector<PatternSky> skyboxes;
    // Scene data, per level (index = level number - 1): the time limit in
    // seconds, the experience total for three stars and the coin reward for
    // three stars. Missing entries leave the scene's own values alone.
    std::vector<int> levelTimeInSec;
    std::vector<int> levelXP;
    std::vector<int> levelMaxRewards;

    // The running level.
    std::vector<std::string> textSplit;
    int tracknum = 0;
    int totaltracks = 0;
    int NumofStations = 0;
    int previousPatternId = 0;
    int preId = 0;
    /// 0-based index of the level being built.
    int levelIndex = 0;

    /// Builds the next pattern of the recipe at the head of the last one.
    void NextTrackCreate();
    /// The same step without moving the pattern or changing the sky.
    void createtrainTracks();

    /// The level index for a 1-based level number, kept inside [0, count).
    static int LevelIndexFor(int levelNumber, int count);
    /// True for "ts" tokens: the stations a level counts.
    static bool IsStationToken(const std::string& token);
    /// Splits "ab12" into its kind and pattern number; false if malformed.
    static bool ParseToken(const std::string& token, std::string* kind, int* pattern);

    /// The pattern with this index in LevelsData, or nullptr. The level scene
    /// has no chaining manager, so the run finds a stop's pattern here.
    PatternScript* PatternAt(int id) const;

protected:
    void OnStart() override;

private:
    // Reads the token at tracknum, skipping malformed ones; false when the
    // recipe is used up.
    bool NextValidToken(std::string* kind, int* pattern);
    void UseStation(PatternScript& p, bool inUse);
    void ApplySky(int patternId);
    void TellTheRun();
    // True if pattern k was laid before in this level; marks it laid.
    bool MarkLaid(int k);
    std::vector<bool> built_;
    bool laidAny_ = false;
};

}  // namespace kovalane
