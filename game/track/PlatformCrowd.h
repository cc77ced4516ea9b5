#pragma once
// The people waiting on a platform. They stand about in their coats until a
// train stops with its doors open; then each walks to the platform edge in
// front of the nearest door, steps in and is gone. Someone too far from any
// door to make it before the doors close walks off the back of the platform
// instead, so nobody is left standing once the train has gone. When the
// station is laid again (the next time round the endless line, or the next
// station of a level) a new crowd is waiting.
//
// The crowd's own space: the platform edge runs along Z at x = 0, the
// platform's surface at y = 0, the platform itself towards -X. People wait
// between `edgeGap` and `edgeGap + depth` metres back from the edge, spread
// over `length` metres. Who stands where and in which clothes comes from a
// generator seeded from the game's seed, the crowd's place in the scene and
// how many times it has been filled: the same seed gives the same people.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class PlatformCrowd : public kv::Component {
public:
    int count = 8;
    float length = 60;
    float depth = 3;
    float edgeGap = 1.2f;
    float walkSpeed = 1.4f;          // metres a second, strolling to a door
    float hurrySpeed = 3.2f;         // the fastest anyone goes to catch a door
    float startDelay = 0.7f;         // the doors slide open first
    float boardSeconds = 4.f;        // everyone is aboard this long after the doors open
    std::vector<kv::Color> clothes;  // coat colours; empty for the built-in ones

    enum class State { Waiting, Boarding, Leaving, Gone };

    /// A new crowd waits: every figure back on the platform, new places and clothes.
    void Refill();
    /// The train stands with its doors open at these world points: the
    /// waiting people make for those beside this platform's edge (none
    /// there: they go on waiting), walk up to the edge in front of the
    /// nearest and step through it.
    void Board(const std::vector<kv::Vec3>& doors);
    /// The doors close: whoever is still on the way steps back and leaves.
    void DoorsClosed();

    std::size_t size() const { return people_.size(); }
    State StateOf(std::size_t i) const { return people_[i].state; }
    kv::GameObject* Figure(std::size_t i) const { return people_[i].figure.get(); }
    /// How many are waiting, on their way, and gone (aboard or away).
    int CountIn(State s) const;
    bool doorsOpen() const { return open_; }

protected:
    void OnCreate() override;
    void Step() override;

private:
    struct Walker {
        kv::Ref<kv::GameObject> figure;
        State state = State::Waiting;
        std::vector<kv::Vec3> route;  // crowd-space points still to reach
        float speed = 0;
        float wait = 0;
    };
    void Walk(Walker& w, float dt);
    std::vector<Walker> people_;
    int fills_ = 0;
    bool open_ = false;
};

}  // namespace kovalane
