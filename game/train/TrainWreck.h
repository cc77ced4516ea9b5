#pragma once
// A crash with drama. When a train hits an obstacle it leaves the rails, and
// at the next physics step every car is thrown by the impact: the engine is
// stopped short and rears, the coaches behind keep more of their speed,
// swing out to alternate sides and roll, so the train folds and tumbles.
// Dust billows from the hit, sparks fly, dark debris scatters and bounces,
// and a trail of dust follows each car while it slides. All of it is worked
// out from the speed, the place of the hit and the car's place in the train,
// and the particles from the run's seed: the same crash every time.
//
// It remembers where every car stood, so a paid continue puts the train back
// on the rails as it was (Restore) and the run backs away from the wreck.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrainWreck : public kv::Component {
public:
    /// Wrecks the train rooted at `train`, hit at `at` while running at
    /// `speed` m/s (its own speed is read when 0): off the rails now, thrown
    /// at the next physics step. A train already wrecked stays as it is.
    static TrainWreck* Wreck(kv::GameObject& train, kv::Vec3 at, float speed = 0);
    /// The wreck of this train, while it is one.
    static TrainWreck* Of(kv::GameObject& train);

    /// Every car back where it stood at the crash, standing on the rails; the
    /// dust and debris cleared. The wreck component goes with it.
    void Restore();
    /// The throw has been given (the step after the crash).
    bool thrown() const { return thrown_; }
    /// Cars by their place in the train, the engine first.
    std::size_t carCount() const { return cars_.size(); }
    kv::Rigidbody* car(std::size_t i) const;

    // How hard a crash throws, at the reference speed of 15 m/s (scaled by
    // the speed's share of it, within 0.6..1.6).
    float forwardKept = 0.3f;  // share of the speed the engine keeps; each coach 0.12 more
    float sideThrow = 3.0f;    // m/s across the line, growing down the train
    float upThrow = 2.4f;      // m/s up
    float rollSpin = 3.4f;     // rad/s about the line
    float yawSpin = 0.9f;      // rad/s about the vertical: the jack-knife

protected:
    void FixedStep() override;

private:
    // A body as it stood when the train hit.
    struct Car {
        kv::Ref<kv::Rigidbody> body;
        kv::Vec3 position{0, 0, 0};
        kv::Quat rotation{1, 0, 0, 0};
        kv::RigidbodyConstraints constraints = kv::RigidbodyConstraints::None;
        float drag = 0;
        float angularDrag = 0;
        static Car Of(kv::Rigidbody& body);
    };
    void Throw();
    void RaiseDust();
    void MarkForTheCamera();

    std::vector<Car> cars_;
    std::vector<Car> wheels_;
    std::vector<kv::Ref<kv::GameObject>> effects_;  // the dust, sparks and debris it made
    kv::Vec3 at_{0, 0, 0};
    kv::Vec3 heading_{0, 0, 1};
    float speed_ = 0;
    float side_ = 1;  // the engine swings this way across the heading
    int stepsToThrow_ = 1;
    bool thrown_ = false;
};

}  // namespace kovalane
