#pragma once
// The autopilot's driving judgement, kept apart from the scene: given what the
// driver sees (speed, limit, the places ahead along the line) it answers with
// the throttle, the brake and the horn. No scene, no clock, no randomness, so
// a table of situations pins it down.

#include <vector>

#include "engine/core/EnumTable.h"

namespace kovalane {

KV_ENUM(AutopilotMode, Off = 0, Normal = 1, Reckless = 2);

/// One place on the line ahead that the driver must act on.
struct AutopilotSight {
    enum class Kind : int {
        SpeedLimit,  // a new limit starts here (`limit`, speed units)
        StopPoint,   // the engine's front must stand still before here (red signal, obstacle, line
                     // end, platform)
        HornZone,    // a horn zone starts here
    };
    Kind kind = Kind::StopPoint;
    /// Metres along the line from the engine's front; negative = already passed.
    float distance = 0;
    int limit = 0;
    /// For a stop point: the train may stand anywhere this many metres short
    /// of it. A driver waiting at a red signal stops short of the post rather
    /// than creep up to it at walking pace for half a minute.
    float slack = 0;
};

/// What the driver sees this frame.
struct AutopilotView {
    float speed = 0;          // metres per second along the line
    float speedUnits = 0;     // the speed readout's units (|v|^2 / 5)
    int limit = 60;           // the limit in force, speed units
    float topSpeedUnits = 0;  // the train's speed at full throttle, speed units
    // The brake slows the train by brakeRate x speed + brakeFloor (m/s^2): the
    // wheels' drag takes a share of the speed, the rails' resistance a constant
    // bit. It bites fully brakeDelay seconds after the press.
    float brakeRate = 0.05f;   // per second
    float brakeFloor = 0.02f;  // metres per second squared
    float brakeDelay = 2.0f;   // seconds
    bool inHornZone = false;
    std::vector<AutopilotSight> ahead;
};

/// What the driver does: the throttle slider's travel (0..1), the brake
/// button held, the horn button held.
struct AutopilotControls {
    float throttle = 0;
    bool brake = false;
    bool horn = false;
};

class AutopilotDecision {
public:
    /// Speed units kept below a limit, so the truncated readout never shows it.
    static constexpr float kLimitMargin = 3;
    /// Metres before a horn zone at which the horn starts.
    static constexpr float kHornLead = 12;

    AutopilotControls Decide(const AutopilotView& view, AutopilotMode mode);

    /// Metres the brake needs to bring the train from `from` down to `to` m/s,
    /// the delay before it bites included.
    static float BrakingDistance(float from, float to, const AutopilotView& view);
    /// The fastest speed (m/s) at which the train may run now and still be down
    /// to `to` m/s after `distance` metres.
    static float AllowedSpeed(float distance, float to, const AutopilotView& view);
    /// Metres per second of a speed in speed units, and back.
    static float MetresPerSecond(float units);
    static float Units(float metresPerSecond);

    bool braking() const { return braking_; }
    void Reset() { braking_ = false; }

private:
    bool braking_ = false;
};

}  // namespace kovalane
