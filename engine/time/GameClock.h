#pragma once
// The frame clock: scaled and unscaled time, and how many fixed physics steps
// each frame owes. The engine owns one and advances it once per frame.

namespace kv {

class GameClock {
public:
    static constexpr double kFixedStep = 0.02;
    /// Fixed steps taken per frame at most; the rest is dropped so a long stall
    /// cannot snowball into ever longer frames. Four steps is 80 ms of physics:
    /// after a stall the game takes that much and lets the rest go, so on a slow
    /// two-core phone the frame after the stall stays short and the ones after
    /// it are back to one step each.
    static constexpr int kMaxCatchUpSteps = 4;

    /// Starts a frame that lasted `unscaledDelta` seconds of real time. A negative
    /// or non-finite delta counts as 0.
    void BeginFrame(double unscaledDelta);

    /// Fixed steps due this frame (already capped at kMaxCatchUpSteps).
    int FixedStepsThisFrame() const { return stepsThisFrame_; }
    /// Steps that were due this frame but dropped by the cap.
    int DroppedStepsThisFrame() const { return droppedThisFrame_; }
    long long DroppedStepsTotal() const { return droppedTotal_; }

    /// This frame's delta in game time: unscaled delta times the time scale.
    double deltaTime() const { return delta_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    /// Game (scaled) time since the start or the last Reset.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Game time of the fixed steps: kFixedStep for every step taken so far,
    /// including this frame's.
    double fixedTime() const { return double(fixedStepsTotal_) * kFixedStep; }

    /// The fastest the game may run (a hundred times real time).
    static constexpr float kMaxTimeScale = 100.f;
    float timeScale() const { return timeScale_; }
    /// Negative or non-finite scales are refused: they become 0 with a log line;
    /// one above kMaxTimeScale becomes kMaxTimeScale, also with a log line.
    void setTimeScale(float scale);

    /// Frames begun since the start or the last Reset.
    long long frameCount() const { return frameCount_; }

    /// Back to the state of a new clock (time scale 1).
    void Reset();

private:
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1.f;
    long long frameCount_ = 0;
    long long fixedStepsTotal_ = 0;
    long long droppedTotal_ = 0;
    int stepsThisFrame_ = 0;
    int droppedThisFrame_ = 0;
};

}  // namespace kv
