#pragma once
// Records a run as it is played: listens to the engine's input state and notes
// every frame the driver runs through it.

#include <filesystem>
#include <string>

#include "engine/app/internal/Recording.h"
#include "engine/core/Forward.h"
#include "engine/input/internal/InputEvent.h"

namespace kv {

class RecordingSession : public InputObserver {
public:
    /// Starts listening to `engine`'s input. `header` holds the seed, scene,
    /// settings and config; the profile and screen size are read here, so start
    /// the session after Boot and StartScene and before the first frame.
    RecordingSession(Engine& engine, Recording header);
    ~RecordingSession() override;
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    /// Runs one engine frame of `seconds` and notes it. The driver begins the
    /// next input frame right after (InputState::BeginFrame), as every driver
    /// does; that begin is implied in the file, any other one is recorded.
    void RunFrame(double seconds);

    /// Notes that the window went to the background, just before the game hears it.
    void NoteFocusLoss();

    /// Also writes the recording so far to `file` every `frames` frames, so a
    /// run that crashes still leaves all but its last moments behind.
    void CheckpointEvery(const std::filesystem::path& file, long long frames);

    /// Stops listening, stores the state hash and writes the file.
    bool Finish(const std::filesystem::path& file, std::string* error);

    const Recording& recording() const { return recording_; }
    void OnInput(const InputEvent& event) override;

private:
    void Detach();
    void Push(Recording::Entry entry);

    Engine& engine_;
    InputState* input_;
    Recording recording_;
    bool justRan_ = false;
    std::filesystem::path checkpointFile_;
    long long checkpointFrames_ = 0;
    int width_, height_;
};

}  // namespace kv
