// Focus-loss listeners.
//
// What it is for: the one place where the platform's "the window went away"
// reaches code above the engine, without the engine knowing who listens.
// The one decision: a listener may add or remove listeners while it runs
// (a pause can end a scene); Notify works on a copy, and a listener removed
// by an earlier one in the same round is skipped.
// What it never does: hold the game still or mute it; the window host does.

#include "engine/app/FocusLoss.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kv {
namespace {

struct Entry {
    int id;
    FocusLoss::Listener listener;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

int& NextId() {
    static int next = 0;
    return next;
}

bool Registered(int id) {
    const auto& all = Listeners();
    return std::any_of(all.begin(), all.end(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace

int FocusLoss::Listen(Listener listener) {
    if (!listener) return 0;
    const int id = ++NextId();
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void FocusLoss::Forget(int id) {
    auto& all = Listeners();
    all.erase(std::remove_if(all.begin(), all.end(), [id](const Entry& e) { return e.id == id; }),
              all.end());
}

void FocusLoss::Notify() {
    const std::vector<Entry> round = Listeners();
    for (const Entry& e : round)
        if (Registered(e.id)) e.listener();
}

int FocusLoss::ListenerCount() {
    return static_cast<int>(Listeners().size());
}

}  // namespace kv
