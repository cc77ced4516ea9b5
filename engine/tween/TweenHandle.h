#pragma once
// What the game keeps to refer to a tween: an id that reads empty once the
// tween has finished, been stopped, or lost its object.

#include "engine/core/Handle.h"

namespace kv {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(HandleId id) : id_(id) {}

    HandleId id() const { return id_; }
    /// The tween still runs (or waits out its delay) in the current tween system.
    bool IsRunning() const;
    bool IsEmpty() const { return !IsRunning(); }
    explicit operator bool() const { return IsRunning(); }
    /// Stops it where it stands, without its completion call. False if it was gone.
    bool Stop() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    HandleId id_;
};

}  // namespace kv
