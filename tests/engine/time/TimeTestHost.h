#pragma once
// A stand-in for the scene: named targets with registered methods, a record of
// every call made through it, and optional actions run inside a call (so a
// test can re-enter the scheduler from a callback, as components do).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/GameClock.h"
#include "engine/time/Scheduler.h"

namespace kvtest {

class TimeTestHost : public kv::ScheduleHost {
public:
    kv::HandleId Add(const std::string& name, std::set<std::string> methods) {
        kv::HandleId id{std::uint32_t(targets_.size()), kv::NextGeneration()};
        targets_[id.Packed()] = Target{name, std::move(methods), true};
        return id;
    }
    void Kill(kv::HandleId id) { targets_.at(id.Packed()).alive = false; }

    /// Runs inside the call of `method` on the target named `name`.
    void OnCall(const std::string& name, const std::string& method, std::function<void()> action) {
        actions_[name + "." + method] = std::move(action);
    }

    bool IsAlive(kv::HandleId target) const override {
        auto it = targets_.find(target.Packed());
        return it != targets_.end() && it->second.alive;
    }

    bool CallByName(kv::HandleId target, std::string_view method) override {
        auto it = targets_.find(target.Packed());
        if (it == targets_.end() || !it->second.methods.contains(std::string(method))) return false;
        const std::string key = it->second.name + "." + std::string(method);
        calls.push_back(key);
        auto action = actions_.find(key);
        if (action != actions_.end()) {
            auto run = action->second;  // the action may replace itself
            run();
        }
        return true;
    }

    std::vector<std::string> calls;

private:
    struct Target {
        std::string name;
        std::set<std::string> methods;
        bool alive = true;
    };
    std::map<std::uint64_t, Target> targets_;
    std::map<std::string, std::function<void()>> actions_;
};

/// A clock, a scheduler and a host, stepped one frame at a time.
struct TimeFixture {
    TimeTestHost host;
    kv::GameClock clock;
    kv::Scheduler scheduler{&host};
    int frame = 0;  // frames stepped so far

    void Frame(double seconds) {
        ++frame;
        clock.BeginFrame(seconds);
        scheduler.Step(clock);
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

/// Counts destructions, so a test can see that a routine's frame was freed.
struct FrameProbe {
    int* destroyed;
    explicit FrameProbe(int* counter) : destroyed(counter) {}
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { ++*destroyed; }
};

}  // namespace kvtest
