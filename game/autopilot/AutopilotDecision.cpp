// The autopilot's judgement: throttle, brake and horn from what lies ahead.
//
// What it is for: driving a run the way a careful player does, so a headless
// run proves the content can be played: under the limit, slowing in time for
// a lower limit, standing before a red signal or an obstacle, stopping on a
// platform, sounding the horn through horn zones.
// The one decision to know: every place ahead becomes a speed the train may
// have now (an envelope); the throttle asks the train's own speed cap for the
// lowest of them, and the brake is held only when the train is above it, with
// hysteresis, because the wheels' brake drag builds up slowly and dropping the
// brake throws that build-up away.
// What it never does: touch the scene. The reckless mode ignores everything.

#include "game/autopilot/AutopilotDecision.h"

#include <algorithm>
#include <cmath>

namespace kovalane {

namespace {
// Above the envelope by this much (m/s) the brake goes on; it comes off once
// the train is this far below it.
constexpr float kBrakeOn = 0.4f;
constexpr float kBrakeOff = 0.3f;
// Below this envelope speed the train must stand: the brake holds it.
constexpr float kStandStill = 0.5f;
// A stop point nearer than this is where the train stands.
constexpr float kStopReached = 0.5f;
// Speed units of the slowest cap: creeping up to a stop point.
constexpr float kCreepUnits = 1.f;
}  // namespace

float AutopilotDecision::MetresPerSecond(float units) {
    return std::sqrt(std::max(0.f, units) * 5.f);
}

float AutopilotDecision::Units(float metresPerSecond) {
    return metresPerSecond * metresPerSecond / 5.f;
}

float AutopilotDecision::BrakingDistance(float from, float to, const AutopilotView& view) {
    if (from <= to) return 0;
    const float k = std::max(1e-3f, view.brakeRate);
    const float c = std::max(1e-3f, view.brakeFloor);
    // dv/dt = -(k v + c): the distance from v down to w is
    // (v - w) / k - (c / k^2) ln((k v + c) / (k w + c)).
    const float to0 = std::max(0.f, to);
    const float braking = (from - to0) / k - c / (k * k) * std::log((k * from + c) / (k * to0 + c));
    return std::max(0.f, view.brakeDelay) * from + std::max(0.f, braking);
}

float AutopilotDecision::AllowedSpeed(float distance, float to, const AutopilotView& view) {
    if (distance <= 0) return std::max(0.f, to);
    // The braking distance grows with the speed: halve the interval.
    float lo = std::max(0.f, to), hi = 120.f;
    if (BrakingDistance(hi, to, view) <= distance) return hi;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (BrakingDistance(mid, to, view) <= distance ? lo : hi) = mid;
    }
    return lo;
}

AutopilotControls AutopilotDecision::Decide(const AutopilotView& view, AutopilotMode mode) {
    AutopilotControls c;
    if (mode == AutopilotMode::Off) {
        braking_ = false;
        return c;
    }
    if (mode == AutopilotMode::Reckless) {
        braking_ = false;
        c.throttle = 1;
        return c;
    }

    float envelope = MetresPerSecond(static_cast<float>(view.limit) - kLimitMargin);
    bool mustCreep = false;
    for (const AutopilotSight& s : view.ahead) {
        switch (s.kind) {
            case AutopilotSight::Kind::SpeedLimit: {
                if (s.limit >= view.limit) break;
                const float v = MetresPerSecond(static_cast<float>(s.limit) - kLimitMargin);
                envelope = std::min(envelope, AllowedSpeed(s.distance, v, view));
                break;
            }
            case AutopilotSight::Kind::StopPoint: {
                // Creeping (below the creep cap) into the slack before the point: stand here.
                const bool standHere =
                    s.distance <= kStopReached ||
                    (s.distance <= s.slack && view.speed <= MetresPerSecond(kCreepUnits));
                const float v = standHere ? 0.f : AllowedSpeed(s.distance - kStopReached, 0, view);
                if (v < envelope) {
                    envelope = v;
                    mustCreep = !standHere && s.distance > kStopReached + 1;
                }
                break;
            }
            case AutopilotSight::Kind::HornZone:
                if (s.distance <= kHornLead) c.horn = true;
                break;
        }
    }
    c.horn = c.horn || view.inHornZone;

    // The train caps its speed at throttle x top speed (in speed units), so the
    // throttle is the envelope as a fraction of the top speed. Creeping up to a
    // stop point needs a cap of at least one unit, or the train never moves.
    float capUnits = std::floor(Units(envelope));
    if (mustCreep && envelope > 1.0f) capUnits = std::max(capUnits, kCreepUnits);
    capUnits = std::min(capUnits, std::max(0.f, static_cast<float>(view.limit) - kLimitMargin));
    c.throttle = view.topSpeedUnits > 0 ? std::clamp(capUnits / view.topSpeedUnits, 0.f, 1.f) : 0.f;

    const bool mustStand = envelope < kStandStill;
    if (braking_)
        braking_ = mustStand || view.speed > envelope - kBrakeOff;
    else
        braking_ = view.speed > envelope + kBrakeOn || (mustStand && view.speed > 0.05f);
    c.brake = braking_;
    if (c.brake) c.throttle = 0;
    return c;
}

}  // namespace kovalane
