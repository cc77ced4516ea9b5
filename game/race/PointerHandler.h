#pragma once
// The race's progress bar: two markers, the player's and the opponent's,
// slide from the bar's start to its end as the trains go from the start line
// to the finish. Only the distance along the line's z axis counts.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/run/SpriteFace.h"

namespace kovalane {

class PointerHandler : public kv::Component {
public:
    static PointerHandler* Instance();

    kv::Ref<kv::GameObject> _player;
    kv::Ref<kv::GameObject> _opponent;
    kv::Ref<kv::Transform> finalPosition;
    kv::Ref<kv::Image> pointerPlayer;
    kv::Ref<kv::Image> pointerOpponent;
    std::vector<SpriteFace> pointerTextures;
    float pointerToTravel = 1000;
    kv::Vec3 startPlayerPosition{0, 0, 0};
    kv::Vec3 _pointerInitialPos{0, 0, 0};
    float totalDistance = 0;
    kv::Vec3 _currentPointerPosition{0, 0, 0};

    /// Fixes the start line, the bar's zero point and the distance to the finish.
    void StartToProcess();
    /// Moves both markers; does nothing before both trains are known.
    void UpdateToProcess();
    /// The opponent's marker and position as the zero point instead.
    void StartToProcessOpponent();
    /// Where a train is: its engine body when it has one (the train's root
    /// object stays where the train was built), else the object itself.
    static kv::Vec3 TrainPosition(const kv::GameObject& train);

protected:
    void LateStep() override;

private:
    float Fraction(const kv::GameObject& train) const;
    void Place(const kv::Ref<kv::Image>& marker, float fraction);
    bool started_ = false;
    float towardsFinish_ = 1;  // +1 when the finish lies at a greater z than the start
};

}  // namespace kovalane
