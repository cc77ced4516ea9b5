#pragma once
// A component that writes every lifecycle call it gets into a journal, so a
// test can compare the order of calls across objects with one list.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kv::scenetest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
};

class Probe : public Component {
public:
    Journal* journal;
    std::string label;
    // Optional actions run inside a hook, for re-entrancy tests.
    std::function<void(Probe&)> onStep;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onDestroy;
    std::function<void(Probe&)> onDisable;
    int steps = 0;

    static inline Journal* nextJournal = nullptr;
    static inline std::string nextLabel;
    Probe() : journal(nextJournal), label(nextLabel) {}

    void Note(const char* hook) {
        if (journal) journal->Add(label + ":" + hook);
    }

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Step() override {
        ++steps;
        Note("Step");
        if (onStep) onStep(*this);
    }
    void LateStep() override { Note("Late"); }
    void FixedStep() override { Note("Fixed"); }
    void OnDisable() override {
        Note("Disable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("Destroy");
        if (onDestroy) onDestroy(*this);
    }
};

/// Adds a probe that journals from its very first hook: a component added
/// to an active object gets OnCreate inside AddComponent, before the caller
/// could set its label, so the label is handed over through the constructor.
inline Probe* AddProbe(GameObject* o, Journal& j, std::string label) {
    Probe::nextJournal = &j;
    Probe::nextLabel = std::move(label);
    Probe* p = o->AddComponent<Probe>();
    Probe::nextJournal = nullptr;
    return p;
}

/// One whole frame as the engine runs it (without physics).
inline void RunFrame(World& w, int fixedSteps = 1) {
    w.RunPendingStarts();
    for (int i = 0; i < fixedSteps; ++i) w.FixedStepAll();
    w.StepAll();
    w.LateStepAll();
    w.EndFrame();
}

}  // namespace kv::scenetest
