#pragma once
// The endless line: a handful of patterns chained one after another, each
// reused once the train has left it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class PatternScript;

/// The sky of one pattern: the gradient behind everything and the fog colour.
struct PatternSky {
    kv::Vec4 skyTopColor{0.36f, 0.58f, 0.90f, 1};
    kv::Vec4 skyHorizonColor{0.80f, 0.89f, 0.97f, 1};
    kv::Vec4 fogColor{0.78f, 0.86f, 0.94f, 1};
};

class PatternManager : public kv::Component {
public:
    /// The scene's manager, found on first use.
    static PatternManager* Instance();
    /// Where patterns wait out of sight until they are chained.
    static constexpr float kParkedX = 5000.0f;

    ePATTERN_GENERATION PatternsGeneration = ePATTERN_GENERATION::Random;
    std::vector<kv::Ref<PatternScript>> Patterns;
    std::vector<PatternSky> skyboxes;
    int nextPatternId = 0;
    int currentPatternId = 0;
    int previousPatternId = 0;
    int startPatternID = 0;
    int randonNum = 0;
    std::vector<kv::Ref<kv::GameObject>> particles;
    int LapCount = 0;

    /// Chains one more pattern ahead of the train.
    void SetToNextPattern();
    /// The pattern with this id, or nullptr.
    PatternScript* PatternAt(int id) const;
    /// Puts the pattern nextPatternId back to its fresh state.
    void OnRequestToResetTrack();
    /// Clears the ambient effects and maybe shows one for this pattern.
    void RequestToEnableEffect(int _currentPattern, bool isTunnelEnter);
    /// A draw in [0, size) that is neither of the two ids.
    int RequestToGenerateRandomNumber(int _previousPatternId, int _currentPatternId, int size);
    /// Installs the sky of this pattern id in the scene.
    void ApplySky(int patternId);

protected:
    void OnStart() override;

private:
    int PatternCount() const { return static_cast<int>(Patterns.size()); }
    int DrawAvoiding(int a, int b, int size);
    void AttachAfter(int placedId, int behindId);
    bool warnedFewPatterns_ = false;
};

}  // namespace kovalane
