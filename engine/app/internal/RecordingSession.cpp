#include "engine/app/internal/RecordingSession.h"

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/app/internal/ReplayStateHash.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace kv {

RecordingSession::RecordingSession(Engine& engine, Recording header)
    : engine_(engine), input_(&engine.input()), recording_(std::move(header)) {
    recording_.width = width_ = Screen::width();
    recording_.height = height_ = Screen::height();
    recording_.profile = engine.prefs().Entries();
    recording_.frameSeconds.clear();
    recording_.entries.clear();
    input_->SetObserver(this);
}

RecordingSession::~RecordingSession() {
    Detach();
}

void RecordingSession::Detach() {
    if (input_ && input_->observer() == this) input_->SetObserver(nullptr);
    input_ = nullptr;
}

// Everything fed between a frame and the begin of the next input frame is
// marked early, so the replay can feed it before that begin as the run did.
void RecordingSession::Push(Recording::Entry entry) {
    entry.frame = static_cast<long long>(recording_.frameSeconds.size());
    entry.early = justRan_;
    recording_.entries.push_back(std::move(entry));
}

void RecordingSession::OnInput(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::BeginFrame && justRan_) {
        justRan_ = false;  // the begin every replayed frame is followed by
        return;
    }
    // Begins in a row (a window in the background) are kept as one entry and a count.
    if (event.kind == InputEvent::Kind::BeginFrame && !recording_.entries.empty()) {
        Recording::Entry& last = recording_.entries.back();
        if (!last.isScreen && !last.isFocusLoss && !last.isNoBegin &&
            last.input.kind == InputEvent::Kind::BeginFrame && !last.early &&
            last.frame == static_cast<long long>(recording_.frameSeconds.size())) {
            ++last.repeat;
            return;
        }
    }
    Recording::Entry entry;
    entry.input = event;
    Push(std::move(entry));
}

void RecordingSession::RunFrame(double seconds) {
    // Two frames with no input frame begun between them: the replay, which
    // begins one after every frame, must leave that begin out.
    if (justRan_) {
        Recording::Entry entry;
        entry.isNoBegin = true;
        Push(std::move(entry));
        justRan_ = false;
    }
    // The window may have changed size since the last frame: the interface lays
    // out against it, so the replay must see the same size at the same frame.
    if (Screen::width() != width_ || Screen::height() != height_) {
        width_ = Screen::width();
        height_ = Screen::height();
        Recording::Entry entry;
        entry.isScreen = true;
        entry.width = width_;
        entry.height = height_;
        Push(std::move(entry));
    }
    recording_.frameSeconds.push_back(seconds);
    engine_.RunFrame(seconds);
    justRan_ = true;
    const long long frames = static_cast<long long>(recording_.frameSeconds.size());
    if (checkpointFrames_ > 0 && frames % checkpointFrames_ == 0) {
        std::string error;
        if (!recording_.Save(checkpointFile_, &error)) Log::Warning("recording: " + error);
    }
}

void RecordingSession::NoteFocusLoss() {
    Recording::Entry entry;
    entry.isFocusLoss = true;
    Push(std::move(entry));
}

void RecordingSession::CheckpointEvery(const std::filesystem::path& file, long long frames) {
    checkpointFile_ = file;
    checkpointFrames_ = frames;
}

bool RecordingSession::Finish(const std::filesystem::path& file, std::string* error) {
    Detach();
    recording_.finalHash = HashGameState(engine_);
    return recording_.Save(file, error);
}

}  // namespace kv
