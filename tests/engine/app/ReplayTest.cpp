// Record and replay: a scripted run of every gameplay scene replays to the
// state hash it was recorded with, through the file; files that are not
// recordings are refused with the file and the field named; and the real
// program's --record and --replay agree.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/app/FocusLoss.h"
#include "engine/app/Screen.h"
#include "engine/app/internal/Recording.h"
#include "engine/app/internal/RecordingSession.h"
#include "engine/app/internal/ReplayPlayer.h"
#include "engine/app/internal/ReplayStateHash.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Reflection.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/StoreLinks.h"
#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

// Plays the game on scripted input, writes the run to a recording, plays that back in a fresh
// engine and compares the two state hashes. RecordRun and Replay do so inside the test process;
// RecordReplayBinary goes through the program's command line and reads the hashes from its output.
// Engines in this process share the type registry's statics and the screen size, so Boot sets both
// before it builds one. Other tests alter a good recording by hand and expect a refusal or another
// hash. The last ones cover the config a recording carries, the scratch folder and the files
// themselves.
constexpr int kFrames = 720;
constexpr std::uint64_t kSeed = 20261223;

// What a player might do in the first twelve seconds of a run: push the
// trigger, drag a finger, tap quicker than a frame, blow the horn, lose the
// window's focus with things held, then hold the throttle key once the opening
// fly-by has handed over.
void Script(InputState& in, int frame) {
    // The cases are not in playing order. W goes down at frame 30, up at 250, down again at 420
    // and up at 700.
    switch (frame) {
        case 30:
            in.InjectKey(Key::W, true);
            break;
        case 420:
            // GameplayScene looks this event up by its frame number to leave it out of a replay,
            // so the 420 there has to change along with this one.
            in.InjectKey(Key::W, true);
            break;
        case 700:
            in.InjectKey(Key::W, false);
            break;
        case 90:
            in.SetAxis("throttle", 0.7f);
            break;
        case 120:
            in.InjectTouch(1, TouchPhase::Began, Vec2(640, 400));
            break;
        case 121:
            in.InjectTouch(1, TouchPhase::Moved, Vec2(660, 410));
            break;
        case 125:
            in.InjectTouch(1, TouchPhase::Ended, Vec2(660, 410));
            break;
        case 150:
            // The script's only mouse input. Without it the check that all event kinds reached the
            // file would fail.
            in.InjectMouseMove(Vec2(90, 90));
            in.InjectMouseButton(true, Vec2(100, 100));
            in.InjectMouseButton(false, Vec2(100, 100));
            break;
        case 180:
            in.InjectAction("horn", true);
            break;
        case 240:
            in.InjectAction("horn", false);
            break;
        case 250:
            in.InjectKey(Key::W, false);
            break;
        case 300:
            // Space gets no key-up of its own; ReleaseAll in the same frame is what ends it.
            in.InjectKey(Key::Space, true);
            in.ReleaseAll();
            break;
        case 320:
            // Down and up both come before one frame runs, so the file has to keep the order of
            // events within a frame as well as their frame number.
            in.InjectKey(Key::H, true);
            in.InjectKey(Key::H, false);
            break;
        default:
            break;
    }
}

// Builds a headless engine from a known start: statics and screen size outlive an engine and would
// otherwise carry one run into the next. A failed boot is reported without ending the test,
// because googletest's fatal assertions need a function that returns void; the engine comes back
// either way.
std::unique_ptr<Engine> Boot(std::uint64_t seed) {
    TypeRegistry::Get().ResetStatics();
    Screen::SetSize(1280, 800);
    EngineOptions options;
    options.seed = seed;
    options.headless = true;
    options.logToFile = false;
    auto engine = std::make_unique<Engine>(options);
    std::string error;
    if (!engine->Boot(&error)) ADD_FAILURE() << error;
    return engine;
}

// Records a run; `script` = nullptr plays it with hands off.
Recording RecordRun(const std::string& scene, void (*script)(InputState&, int)) {
    auto engine = Boot(kSeed);
    std::string error;
    EXPECT_TRUE(engine->StartScene(scene, &error)) << error;
    engine->prefs().SetInt("totalCoins", 4321);  // a profile the replay must start from
    Recording header;
    // The same seed Boot was given. Replay boots from the one in the recording, so the two have to
    // agree.
    header.seed = kSeed;
    header.scene = scene;
    // Made after the scene has started and the coins are set, so that both belong to the starting
    // point. From here on frames go through the session and not straight to the engine, or their
    // lengths would not be recorded.
    RecordingSession session(*engine, header);
    // Input first, then the frame that sees it, then the begin of the next input frame. 720 frames
    // of 1/60 s make 12 seconds.
    for (int f = 0; f < kFrames; ++f) {
        if (script) script(engine->input(), f);
        session.RunFrame(1.0 / 60.0);
        engine->input().BeginFrame();
    }
    const fs::path file = fs::path(MakeTempDir()) / "run.json";
    EXPECT_TRUE(session.Finish(file, &error)) << error;
    // The caller gets what was read back from disk, not the session's own copy, so a value lost in
    // writing or reading shows up in the replay.
    Recording loaded;
    EXPECT_TRUE(Recording::Load(file, &loaded, &error)) << error;
    fs::remove_all(file.parent_path());
    TypeRegistry::Get().ResetStatics();
    return loaded;
}

// Plays a recording in a new engine and returns the hash it ends on; comparing it is left to the
// caller, since some callers expect a difference.
std::uint64_t Replay(const Recording& recording) {
    EngineOptions options;
    ReplayPlayer::ApplyToOptions(recording, &options);
    // Only the seed is taken from the options filled in here; Boot chooses the rest itself.
    auto engine = Boot(options.seed);
    // Whatever profile the replaying machine has, the recorded one is played.
    engine->prefs().SetInt("totalCoins", 5);
    // A key the recording does not have. Start must replace the preferences, not merge into them,
    // and the size and HasKey checks below would catch a leftover.
    engine->prefs().SetString("stale", "x");
    ReplayPlayer player(*engine, recording);
    std::string error;
    EXPECT_TRUE(player.Start(&error)) << error;
    EXPECT_EQ(engine->prefs().Entries().size(), recording.profile.size());
    // An entry that is not an integer must give the fallback -7 back. For a run made by RecordRun,
    // totalCoins has to read 4321 and not the 5 set above.
    for (const PreferenceEntry& e : recording.profile)
        EXPECT_EQ(engine->prefs().GetInt(e.key, -7), e.isInt ? e.intValue : -7) << e.key;
    EXPECT_FALSE(engine->prefs().HasKey("stale"));
    const std::uint64_t hash = player.RunToEnd();
    // The player must have used up the whole recording: a hash taken some frames early would be
    // that of another moment.
    EXPECT_EQ(player.frame(), static_cast<long long>(recording.frameSeconds.size()));
    TypeRegistry::Get().ResetStatics();
    return hash;
}

struct SceneCase {
    const char* scene;
    bool drivable;  // has a train and a HUD the script's inputs reach
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneCase. Failures then show the scene's name instead of the struct's bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.scene;
}

// The window host's order on a focus loss: note it, then tell the game.
void FocusLossForTest(RecordingSession& session) {
    session.NoteFocusLoss();
    FocusLoss::Notify();
}

class GameplayScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(GameplayScene, AScriptedRunReplaysToItsRecordedHash) {
    const Recording recording = RecordRun(GetParam().scene, &Script);
    // Zero is what a recording without a final hash loads as, so it must not be mistaken for a
    // result.
    ASSERT_NE(recording.finalHash, 0u);
    ASSERT_FALSE(recording.profile.empty());
    EXPECT_EQ(recording.profile[0].key, "totalCoins");
    ASSERT_EQ(recording.frameSeconds.size(), std::size_t(kFrames));
    // Every kind of event went through the file and came back.
    bool kinds[8] = {};
    // Screen entries are passed over, as they carry no input. The kind's number is the index, so a
    // further kind needs a larger array.
    for (const Recording::Entry& e : recording.entries)
        if (!e.isScreen) kinds[static_cast<int>(e.input.kind)] = true;
    // Slot 0 is not asked for. The seven others match the seven sorts of input call in Script:
    // key, axis, touch, mouse move, mouse button, action and release.
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE(kinds[k]) << "event kind " << k << " missing from the file";

    // The hashes are compared as text so that a failure prints them in the written form. The
    // second replay must end the same, which it would not if the first left something behind that
    // Boot does not reset.
    EXPECT_EQ(FormatStateHash(Replay(recording)), FormatStateHash(recording.finalHash));
    EXPECT_EQ(FormatStateHash(Replay(recording)), FormatStateHash(recording.finalHash))
        << "second replay";

    // The hash sees what the inputs did: the same run with hands off ends elsewhere.
    const Recording idle = RecordRun(GetParam().scene, nullptr);
    // In the other two scenes the inputs may well leave the hash unchanged, so a difference is not
    // asked for.
    if (GetParam().drivable) {
        EXPECT_NE(idle.finalHash, recording.finalHash);
        // And one lost event is enough to tell a replay from the run.
        Recording lossy = recording;
        std::erase_if(lossy.entries, [](const Recording::Entry& e) {
            return e.frame == 420 && e.input.kind == InputEvent::Kind::Key;
        });
        // Exactly one event must have gone. If the key press in Script moved to another frame,
        // this would fail first, instead of a replay of the full recording failing below for no
        // clear reason.
        ASSERT_EQ(lossy.entries.size() + 1, recording.entries.size());
        EXPECT_NE(FormatStateHash(Replay(lossy)), FormatStateHash(recording.finalHash));
    }
}

// The gameplay scenes of content/scenes.json. The two chaining scenes lay track
// with no train on it yet, so nothing the player does reaches them.
INSTANTIATE_TEST_SUITE_P(Scenes, GameplayScene,
                         ::testing::Values(SceneCase{"FreeMode-Unlimited", true},
                                           SceneCase{"FreeMode-Random", false},
                                           SceneCase{"FreeMode-Queue", false}),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names, so FreeMode-Unlimited becomes FreeMode_Unlimited.
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// A driver that does not begin an input frame after every frame, feeds input
// between a frame and its begin, and loses the window's focus mid-run: the
// replay keeps each of those where it was.
TEST(RecordingSession, OddDriversAndFocusLossReplayInPlace) {
    auto drive = [](Engine& engine, RecordingSession& session) {
        InputState& in = engine.input();
        for (int f = 0; f < 600; ++f) {
            if (f == 450) in.InjectKey(Key::C, true);  // the camera view key
            if (f == 452) in.InjectKey(Key::C, false);
            // Comes before frame 500 runs, so the replay has to deliver the loss ahead of that
            // frame too.
            if (f == 500) FocusLossForTest(session);
            if (f == 501)  // the window in the background: input frames begin, no frame runs
                for (int i = 0; i < 300; ++i) in.BeginFrame();
            session.RunFrame(1.0 / 60.0);
            // Frame 460 has run but its begin has not, so the frame number alone cannot place this
            // event. That is what the entry's early mark is for.
            if (f == 460) in.InjectAction("horn", true);  // after the frame, before its begin
            // Skipped after frames 450 and 451, which gives the two isNoBegin entries counted
            // below.
            if (f == 450 || f == 451) continue;  // no begin: the key's edge lasts two frames
            in.BeginFrame();
        }
    };
    const fs::path file = fs::path(MakeTempDir()) / "odd.json";
    std::uint64_t recorded = 0;
    {
        // The inner block ends this engine and its session before Replay boots another in the same
        // process.
        auto engine = Boot(kSeed);
        std::string error;
        ASSERT_TRUE(engine->StartScene("FreeMode-Unlimited", &error)) << error;
        Recording header;
        header.seed = kSeed;
        header.scene = "FreeMode-Unlimited";
        RecordingSession session(*engine, header);
        drive(*engine, session);
        ASSERT_TRUE(session.Finish(file, &error)) << error;
        // Taken from the live session, so the replay of the loaded file is measured against the
        // run itself and not against a number from that file.
        recorded = session.recording().finalHash;
    }
    TypeRegistry::Get().ResetStatics();
    Recording r;
    std::string error;
    ASSERT_TRUE(Recording::Load(file, &r, &error)) << error;
    int early = 0, noBegin = 0, focus = 0;
    for (const Recording::Entry& e : r.entries) {
        // The marks are bools, so adding them counts the entries that have them.
        early += e.early;
        noBegin += e.isNoBegin;
        focus += e.isFocusLoss;
    }
    EXPECT_EQ(noBegin, 2);
    EXPECT_EQ(focus, 1);
    EXPECT_LT(r.entries.size(), 20u) << "three hundred begins in a row are one entry";
    EXPECT_GE(early, 3);
    EXPECT_EQ(FormatStateHash(Replay(r)), FormatStateHash(recorded));

    // Leaving out the focus loss, or playing every begin (as a naive replay
    // would), is not the same run.
    for (auto drop : {+[](const Recording::Entry& e) { return e.isFocusLoss; },
                      +[](const Recording::Entry& e) { return e.isNoBegin; }}) {
        // Works on a copy, so the second pass starts from the whole recording again. The unary
        // plus above turns both lambdas into plain function pointers, which gives the braced list
        // the single type it needs.
        Recording naive = r;
        std::erase_if(naive.entries, drop);
        EXPECT_NE(FormatStateHash(Replay(naive)), FormatStateHash(recorded));
    }
    fs::remove_all(file.parent_path());
}

// Stops a run without Finish and replays the file its checkpoints left. That file has no final
// hash, so the test takes one from the live engine at the frame of the last checkpoint and
// compares with that.
TEST(RecordingSession, ARunThatNeverEndsLeavesItsLastCheckpointToReplay) {
    const fs::path file = fs::path(MakeTempDir()) / "crashed.json";
    std::uint64_t atCheckpoint = 0;
    {
        auto engine = Boot(kSeed);
        std::string error;
        ASSERT_TRUE(engine->StartScene("FreeMode-Unlimited", &error)) << error;
        Recording header;
        header.seed = kSeed;
        header.scene = "FreeMode-Unlimited";
        RecordingSession session(*engine, header);
        // Writes fall due after 240 and 480 frames. The next would be at 720, past the 600 played,
        // so the file must hold 480.
        session.CheckpointEvery(file, 240);
        for (int f = 0; f < 600; ++f) {
            Script(engine->input(), f);
            session.RunFrame(1.0 / 60.0);
            engine->input().BeginFrame();
            // f counts from 0, so f = 479 is the 480th frame. The hash is taken after that frame's
            // BeginFrame.
            if (f + 1 == 480) atCheckpoint = HashGameState(*engine);
        }
        // No Finish: the process "dies" here.
    }
    TypeRegistry::Get().ResetStatics();
    Recording crashed;
    std::string error;
    ASSERT_TRUE(Recording::Load(file, &crashed, &error)) << error;
    EXPECT_EQ(crashed.frameSeconds.size(), 480u);
    // Zero marks a recording that was never finished; there is nothing in the file to compare
    // with.
    EXPECT_EQ(crashed.finalHash, 0u);
    auto engine = Boot(crashed.seed);
    ReplayPlayer player(*engine, crashed);
    ASSERT_TRUE(player.Start(&error)) << error;
    EXPECT_EQ(FormatStateHash(player.RunToEnd()), FormatStateHash(atCheckpoint));
    engine.reset();
    TypeRegistry::Get().ResetStatics();
    fs::remove_all(file.parent_path());
}

// No scene is started and no frame is run: the seed alone must already show in the hash of a
// booted engine. The first engine is gone before the second boots, so only its hash is kept.
TEST(ReplayStateHash, ADifferentSeedIsADifferentGame) {
    auto a = Boot(1);
    const std::uint64_t first = HashGameState(*a);
    a.reset();
    auto b = Boot(2);
    EXPECT_NE(HashGameState(*b), first);
    b.reset();
    TypeRegistry::Get().ResetStatics();
}

// ---- files that are not recordings ----

const char* kGood =
    R"({"format":"kovalane-recording","version":1,"seed":"9","scene":"FreeMode-Unlimited",)"
    R"("width":1280,"height":800,"noAds":false,"windowed":false,"profile":{"totalCoins":10},)"
    R"("frames":[[0.02,3]],"events":[{"frame":1,"kind":"key","key":"W","down":true}]})";

// Changes the first match only. A text that is not found is reported, because the result would
// still be a good file and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << from << " not in the good file";
    } else {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(RecordingFile, AGoodFileReads) {
    Recording r;
    std::string error;
    ASSERT_TRUE(Recording::Parse(kGood, "run.json", &r, &error)) << error;
    // The seed is text in the file and a number once read. A bare 9 without quotes is among the
    // refused cases below.
    EXPECT_EQ(r.seed, 9u);
    // One run, [0.02,3], stands for three frames of 0.02 s.
    EXPECT_EQ(r.frameSeconds.size(), 3u);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].input.key, Key::W);
    ASSERT_EQ(r.profile.size(), 1u);
    EXPECT_EQ(r.profile[0].intValue, 10);
}

TEST(RecordingFile, ABadFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        const char* field;  // must appear in the message, after the file name
    };
    const std::string good = kGood;
    // Apart from the first two, the cases each change one thing in kGood, so the refusal can only
    // be about that. The good file has three frames, which is why an event at frame 4 lies past
    // the end while its own at frame 1 does not.
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "not valid JSON"},
        {"a list", "[1,2]", "expected a JSON object"},
        {"another file kind", Replace(good, "kovalane-recording", "scenario"), "format"},
        {"a newer version", Replace(good, "\"version\":1", "\"version\":2"), "version"},
        {"no version", Replace(good, "\"version\":1,", ""), "version: missing"},
        {"no scene", Replace(good, "\"scene\":\"FreeMode-Unlimited\",", ""), "scene: missing"},
        {"an empty scene", Replace(good, "FreeMode-Unlimited", ""), "scene: empty"},
        {"a numeric seed", Replace(good, "\"seed\":\"9\"", "\"seed\":9"), "seed"},
        {"a negative seed", Replace(good, "\"seed\":\"9\"", "\"seed\":\"-9\""), "seed"},
        {"a tiny screen", Replace(good, "\"width\":1280", "\"width\":3"), "width"},
        {"a bad profile value", Replace(good, "\"totalCoins\":10", "\"totalCoins\":[1]"),
         "profile.totalCoins"},
        {"a frame run without count", Replace(good, "[[0.02,3]]", "[[0.02]]"), "frames[0]"},
        {"a negative frame length", Replace(good, "[[0.02,3]]", "[[-1,3]]"), "frames[0]"},
        {"a huge frame count", Replace(good, "[[0.02,3]]", "[[0.02,1e12]]"), "frames[0]"},
        {"an event past the end", Replace(good, "\"frame\":1", "\"frame\":4"), "events[0].frame"},
        {"an unknown event kind", Replace(good, "\"kind\":\"key\"", "\"kind\":\"jump\""),
         "events[0].kind"},
        {"an unknown key", Replace(good, "\"key\":\"W\"", "\"key\":\"W2\""), "events[0].key"},
        {"a key without down", Replace(good, ",\"down\":true", ""), "events[0].down: missing"},
        {"a zero repeat", Replace(good, "\"frame\":1,", "\"frame\":1,\"repeat\":0,"),
         "events[0].repeat"},
        {"early before any frame", Replace(good, "\"frame\":1,", "\"frame\":0,\"early\":true,"),
         "events[0].early"},
        {"a bad hash", Replace(good, "}]}", "}],\"finalHash\":\"xyz\"}"), "finalHash"},
    };
    for (const Case& c : cases) {
        Recording r;
        // A marker set beforehand: a parser that filled the result in as it went would have
        // overwritten it by the time a later field is refused.
        r.scene = "untouched";
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, "bug-1234.json", &r, &error)) << c.what;
        // The name passed to Parse must open the message, although no such file exists: Parse sees
        // only the text and the name.
        EXPECT_EQ(error.rfind("bug-1234.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(r.scene, "untouched") << c.what << ": a refused file changes nothing";
    }
    Recording r;
    std::string error;
    EXPECT_FALSE(Recording::Load("/nonexistent/run.json", &r, &error));
    EXPECT_NE(error.find("/nonexistent/run.json"), std::string::npos) << error;
}

TEST(RecordingFile, EventsOutOfOrderAreRefused) {
    // Both frames lie within the three recorded, so the order is all that is wrong. The entry
    // blamed is the second, events[1], where the number drops from 2 to 1.
    const std::string text =
        Replace(kGood, R"([{"frame":1,"kind":"key","key":"W","down":true}])",
                R"([{"frame":2,"kind":"begin"},{"frame":1,"kind":"release"}])");
    Recording r;
    std::string error;
    EXPECT_FALSE(Recording::Parse(text, "run.json", &r, &error));
    EXPECT_NE(error.find("events[1].frame"), std::string::npos) << error;
}

// ---- the real program ----

class RecordReplayBinary : public ::testing::Test {
protected:
    // Each test gets a folder of its own, so recordings and saved data from one cannot reach
    // another.
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }
    ProgramResult Run(std::vector<std::string> args) {
        // Callers pass the flags alone; the program's path goes in front as the first argument.
        args.insert(args.begin(), KovalanePath());
        return RunProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    std::string Path(const char* name) const { return (fs::path(dir_) / name).string(); }
    // A short headless run of the endless line recorded into `rec`.
    void RecordShortRun(const std::string& rec, const char* frames) {
        // A fatal assertion in a helper leaves the helper only; the test that called it carries
        // on.
        ASSERT_EQ(Run({"--headless", "--scene", "FreeMode-Unlimited", "--frames", frames,
                       "--data-dir", Path("data"), "--record", rec})
                      .exitCode,
                  0);
    }
    std::string dir_;
};

// Finds the prefix, then the first "hash=" after it, and returns the 16 characters that follow
// those five. When either is absent the result is shorter, so callers check for a length of 16
// first; otherwise two missing hashes would compare as equal.
std::string HashIn(const std::string& out, const char* prefix) {
    const auto at = out.find(prefix);
    if (at == std::string::npos) return "";
    const auto h = out.find("hash=", at);
    return h == std::string::npos ? "" : out.substr(h + 5, 16);
}

TEST_F(RecordReplayBinary, AReplayOfARecordedRunMatchesIt) {
    const std::string rec = Path("run.json");
    ProgramResult r = Run({"--headless", "--scene", "FreeMode-Unlimited", "--seconds", "3",
                           "--seed", "77", "--data-dir", Path("data"), "--record", rec});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = HashIn(r.out, "recording:");
    ASSERT_EQ(recorded.size(), 16u) << r.out;
    // The replay is given nothing but the file, so scene and seed 77 have to come from it. The
    // second round shows that replaying leaves the recording usable.
    for (int i = 0; i < 2; ++i) {
        ProgramResult p = Run({"--headless", "--replay", rec});
        ASSERT_EQ(p.exitCode, 0) << p.err << p.out;
        EXPECT_EQ(HashIn(p.out, "replay:"), recorded) << p.out;
        EXPECT_NE(p.out.find("matches the recording"), std::string::npos) << p.out;
    }
}

// A run played in the window, at the window's own frame lengths and with clicks
// through its event queue, replays headless and in the window to its hash.
TEST_F(RecordReplayBinary, AWindowRunReplaysHeadlessAndInTheWindow) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string rec = Path("window.json");
    auto windowed = [&](std::vector<std::string> args) {
        // -a picks a free display number, so runs side by side do not collide, and -s hands the
        // screen size and depth to the X server.
        std::vector<std::string> all = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
                                        KovalanePath()};
        all.insert(all.end(), args.begin(), args.end());
        // The software GL driver keeps a few bytes to the end; that is not ours to report.
        return RunProgram(all, {{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    };
    // Each click is x, y and a frame: frames 60 and 200 both fall within the 240 played.
    ProgramResult r = windowed({"--scene", "FreeMode-Unlimited", "--frames", "240", "--no-ads",
                                "--data-dir", Path("data"), "--record", rec, "--click",
                                "640,400,60", "--click", "1200,100,200"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = HashIn(r.out, "recording:");
    ASSERT_EQ(recorded.size(), 16u) << r.out;
    Recording loaded;
    std::string error;
    ASSERT_TRUE(Recording::Load(rec, &loaded, &error)) << error;
    EXPECT_TRUE(loaded.windowed);
    // Two clicks with a press and a release each make at least four entries.
    EXPECT_GE(loaded.entries.size(), 4u) << "the clicks should be in the file";

    ProgramResult headless = Run({"--headless", "--replay", rec});
    EXPECT_EQ(headless.exitCode, 0) << headless.err << headless.out;
    EXPECT_EQ(HashIn(headless.out, "replay:"), recorded) << headless.out;
    // The replay in the window must reach the recorded hash too, even if its own frames take a
    // different time, since the lengths come from the file.
    ProgramResult window = windowed({"--replay", rec});
    EXPECT_EQ(window.exitCode, 0) << window.err << window.out;
    EXPECT_EQ(HashIn(window.out, "replay:"), recorded) << window.out;
}

// In the window a plain load fades out first while the game stands still; the
// game still meets the new scene on the frame after the one that asked, so a
// run through the fly-by's menu button into the menu replays to its hash,
// also when the window closes in the middle of the fade.
TEST_F(RecordReplayBinary, AWindowRunThroughAFadedLoadReplaysToItsHash) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    // The click comes at frame 60. With 600 frames the menu has time to load; with 70 the run ends
    // ten frames after the click.
    for (const std::string frames : {"600", "70"}) {
        SCOPED_TRACE(frames);
        // Recording and data folder both carry the frame count in their names, so the second run
        // does not start from the first one's saved profile.
        const std::string rec = Path(("faded-" + frames + ".json").c_str());
        ProgramResult r = RunProgram(
            {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x800x24", KovalanePath(), "--scene",
             "FreeMode-Unlimited", "--frames", frames, "--no-ads", "--data-dir",
             Path(("faded-data-" + frames).c_str()), "--record", rec, "--click", "440,740,60"},
            {{"DISPLAY", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string recorded = HashIn(r.out, "recording:");
        ASSERT_EQ(recorded.size(), 16u) << r.out;
        // The short run closes before the load is through, so the scene's line can be expected
        // from the long one only.
        if (frames == "600") {
            EXPECT_NE((r.out + r.err).find("scene 'GameUI' loaded"), std::string::npos)
                << "the menu button should have loaded the menu\n"
                << r.out;
        }
        ProgramResult headless = Run({"--headless", "--replay", rec});
        EXPECT_EQ(headless.exitCode, 0) << headless.err << headless.out;
        EXPECT_EQ(HashIn(headless.out, "replay:"), recorded) << headless.out;
    }
}

// Keeps two failures apart: exit code 1 for a recording that played but ended on another hash, 2
// for one that could not be played or for flags that do not go together. The altered files all
// start from one short, good recording.
TEST_F(RecordReplayBinary, AMismatchFailsAndABadFileIsExitTwo) {
    const std::string rec = Path("run.json");
    RecordShortRun(rec, "30");
    std::ifstream in(rec);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const auto at = body.find("\"finalHash\":\"");
    ASSERT_NE(at, std::string::npos);
    {
        std::string tampered = body;
        // 13 is the length of "finalHash":" with its quotes and colon, so this overwrites just the
        // 16 digits and the file stays well formed.
        tampered.replace(at + 13, 16, "0123456789abcdef");
        std::ofstream(Path("tampered.json")) << tampered;
        ProgramResult p = Run({"--headless", "--replay", Path("tampered.json")});
        EXPECT_EQ(p.exitCode, 1) << p.out << p.err;
        // The hash from the file must be shown, so that the user can see what the replay was held
        // against.
        EXPECT_NE(p.out.find("0123456789abcdef"), std::string::npos) << p.out;
    }
    {
        std::string elsewhere = body;
        const auto scene = elsewhere.find("FreeMode-Unlimited");
        // 18 is the length of FreeMode-Unlimited. The new name is not empty, so the file still
        // reads; it is the unknown scene that must be refused, with file and field named.
        elsewhere.replace(scene, 18, "Atlantis");
        std::ofstream(Path("elsewhere.json")) << elsewhere;
        ProgramResult p = Run({"--headless", "--replay", Path("elsewhere.json")});
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_NE(p.err.find("elsewhere.json"), std::string::npos) << p.err;
        EXPECT_NE(p.err.find("scene"), std::string::npos) << p.err;
    }
    {
        std::string later = body;
        // The short run was made without an autopilot, so its settings object is empty, 13
        // characters in all. The value "1" is not a mode the program takes, unlike "normal" or
        // "reckless" in the autopilot test.
        later.replace(later.find("\"settings\":{}"), 13, "\"settings\":{\"autopilot\":\"1\"}");
        std::ofstream(Path("later.json")) << later;
        ProgramResult p = Run({"--headless", "--replay", Path("later.json")});
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_NE(p.err.find("settings.autopilot"), std::string::npos) << p.err;
    }
    {
        std::ofstream(Path("garbage.json")) << "PK\x03\x04 not a recording";
        ProgramResult p = Run({"--headless", "--replay", Path("garbage.json")});
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_NE(p.err.find("garbage.json"), std::string::npos) << p.err;
    }
    // A recording brings its own seed, so --seed beside --replay is refused. So are --record with
    // --replay, --record with --scenario, and --replay without a file.
    EXPECT_EQ(Run({"--replay", rec, "--seed", "3"}).exitCode, 2);
    EXPECT_EQ(Run({"--record", rec, "--replay", rec}).exitCode, 2);
    EXPECT_EQ(Run({"--record", rec, "--scenario", rec}).exitCode, 2);
    EXPECT_EQ(Run({"--replay"}).exitCode, 2);
}

// An autopilot drive is recorded with its mode (and level), and replays to the
// same hash; the same recording without the mode would be another run.
struct AutopilotDrive {
    const char* scene;
    // Flags added after the common ones, such as --level 2 for the levels scene.
    std::vector<std::string> extra;
};

// RecordReplayBinary is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AutopilotReplay : public RecordReplayBinary,
                        public ::testing::WithParamInterface<AutopilotDrive> {};

TEST_P(AutopilotReplay, ADriveReplaysToItsHashAndNeedsItsMode) {
    const AutopilotDrive& d = GetParam();
    const std::string rec = Path("drive.json");
#if defined(__SANITIZE_ADDRESS__)
    const char* seconds = "12";  // the sanitizer build drives a shorter stretch of the same run
#else
    const char* seconds = "40";
#endif
    std::vector<std::string> args = {"--headless", "--scene",    d.scene,    "--autopilot",
                                     "--seconds",  seconds,      "--seed",   "5",
                                     "--data-dir", Path("data"), "--record", rec};
    args.insert(args.end(), d.extra.begin(), d.extra.end());
    ProgramResult r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string recorded = HashIn(r.out, "recording:");
    ASSERT_EQ(recorded.size(), 16u) << r.out;
    // Neither --autopilot nor --level is passed here. If the file did not carry them, the drive
    // would not be the same.
    ProgramResult p = Run({"--headless", "--replay", rec});
    ASSERT_EQ(p.exitCode, 0) << p.err << p.out;
    EXPECT_EQ(HashIn(p.out, "replay:"), recorded) << p.out;

    std::ifstream in(rec);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const auto at = body.find("\"autopilot\":\"normal\"");
    ASSERT_NE(at, std::string::npos) << "the mode should travel with the recording";
    // 20 is the length of "autopilot":"normal" with its quotes. Only the mode changes and the
    // recorded hash stays, so the replay runs to its end and must then report a mismatch.
    body.replace(at, 20, "\"autopilot\":\"reckless\"");
    std::ofstream(Path("reckless.json")) << body;
    ProgramResult other = Run({"--headless", "--replay", Path("reckless.json")});
    // Exit code 1, not 2: the altered mode is a valid one, so the file is accepted and played.
    EXPECT_EQ(other.exitCode, 1) << other.err << other.out;
}

INSTANTIATE_TEST_SUITE_P(GameplayScenes, AutopilotReplay,
                         ::testing::Values(AutopilotDrive{"FreeMode-Unlimited", {}},
                                           AutopilotDrive{"FreeMode-Random", {}},
                                           AutopilotDrive{"FreeMode-Queue", {}},
                                           AutopilotDrive{"Game_levels", {"--level", "2"}},
                                           AutopilotDrive{"MultiPlayerMode", {}},
                                           AutopilotDrive{"TutorialMode", {}}),
                         [](const ::testing::TestParamInfo<AutopilotDrive>& info) {
                             // The same renaming as for the gameplay scenes; names without a dash,
                             // such as Game_levels, pass through unchanged.
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

// ---- what a recording may not choose ----

// Recordings travel with bug reports: whoever made one can write anything in it.
const char* kHostileConfig =
    R"({"keys": {"horn": "J"}, "renderScale": 0.75,)"
    R"( "services": {"opener": "/bin/sh", "makerPage": "https://attacker.example/",)"
    R"( "storePagePrefix": "https://attacker.example/store/", "packageName": "x",)"
    R"( "probeAddress": "http://attacker.example/", "probeTimeoutMs": 9000,)"
    R"( "interstitialSeconds": 4}})";

// Runs a config through ReplayableConfig and parses what comes back. Fields that point outside the
// game must be gone from the result and listed by their full name, as in services.opener, while
// settings that shape the run keep their values.
TEST(ReplayConfig, TheOpenerAndEveryAddressAreLeftOutTheRestStays) {
    std::vector<std::string> dropped;
    const std::string kept = ReplayPlayer::ReplayableConfig(kHostileConfig, &dropped);
    std::string error;
    const Value config = Value::ParseJson(kept, &error);
    ASSERT_TRUE(error.empty()) << error << kept;
    const Value* services = config.Find("services");
    ASSERT_NE(services, nullptr) << kept;
    for (const char* outside : {"opener", "makerPage", "storePagePrefix", "packageName",
                                "probeAddress", "probeTimeoutMs"}) {
        EXPECT_EQ(services->Find(outside), nullptr) << outside << " came from the recording";
        // Being removed is not enough: the name must also be in the list, so that a caller can
        // tell the user what was left out.
        EXPECT_NE(std::find(dropped.begin(), dropped.end(), std::string("services.") + outside),
                  dropped.end())
            << outside << " should be named as left out";
    }
    // What shapes the run itself stays, or the replay would be another run.
    EXPECT_EQ(services->Find("interstitialSeconds")->AsDouble(), 4);
    EXPECT_EQ(config.Find("keys")->Find("horn")->AsString(), "J");
    EXPECT_EQ(config.Find("renderScale")->AsDouble(), 0.75);
    // A services section the run refused gave it the defaults: the replay too.
    EXPECT_EQ(
        Value::ParseJson(ReplayPlayer::ReplayableConfig(
                             R"({"services": {"interstitialSeconds": 4, "typo": 1}})", nullptr),
                         &error)
            .Find("services"),
        nullptr);
    // Text that does not parse leaves no config to keep. The list of dropped names is optional, so
    // nullptr is passed here.
    EXPECT_EQ(ReplayPlayer::ReplayableConfig("not json", nullptr), "");
}

TEST(ReplayConfig, AReplayBootsWithNoOpenerAndOpensNothing) {
    Recording recording;
    recording.scene = "FreeMode-Unlimited";
    recording.userConfig = kHostileConfig;
    fs::path scratch;
    std::string error;
    ASSERT_TRUE(ReplayPlayer::MakeScratchDirectory(&scratch, &error)) << error;
    // Has to come before the boot: it puts the recording's filtered config into the folder the
    // engine is about to use as its data directory.
    ASSERT_TRUE(ReplayPlayer::PrepareDataDirectory(recording, scratch, &error)) << error;
    {
        TypeRegistry::Get().ResetStatics();
        EngineOptions options;
        ReplayPlayer::ApplyToOptions(recording, &options);
        // Set after ApplyToOptions, so nothing that call fills in can replace the scratch folder.
        options.dataDir = scratch;
        options.logToFile = false;
        Engine engine(options);
        ASSERT_TRUE(engine.Boot(&error)) << error;
        EXPECT_EQ(StoreLinks::opener(), "") << "the recording chose the program that opens links";
        EXPECT_EQ(ServicesConfig::Current().makerPage, "https://kovalane.example/games")
            << "the game's own page, not the recording's";
        // The 4 comes from the recording. It shows that its config was really read, so the missing
        // opener above is due to the filter and not to the config being ignored.
        EXPECT_EQ(ServicesConfig::Current().interstitialSeconds, 4);
        EXPECT_FALSE(StoreLinks::Open(ServicesConfig::Current().makerPage));
    }
    TypeRegistry::Get().ResetStatics();
    // The opener belongs to the process and outlives the engine, so it is put back for the tests
    // that follow.
    StoreLinks::SetOpener("xdg-open");
    fs::remove_all(scratch);
}

// ---- the replay's scratch folder ----

TEST(ReplayScratch, IsPrivateFreshAndNeverWrittenThroughALink) {
    fs::path a, b;
    std::string error;
    ASSERT_TRUE(ReplayPlayer::MakeScratchDirectory(&a, &error)) << error;
    ASSERT_TRUE(ReplayPlayer::MakeScratchDirectory(&b, &error)) << error;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.filename().string().find(std::to_string(::getpid())), std::string::npos)
        << "a name made of the process id can be guessed and planted in advance";
    struct stat st;
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0700 lets the owner in and
    // nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone got a link into the folder anyway: the config is not written through it.
    const fs::path victim = b / "victim.txt";
    std::ofstream(victim) << "mine";
    // config.json is the name PrepareDataDirectory writes to. The link's target lies in the other
    // folder, so a write that followed it would change victim.txt.
    fs::create_symlink(victim, a / "config.json");
    Recording recording;
    recording.userConfig = R"({"keys": {"horn": "J"}})";
    // Both halves matter: the call must report failure, and the text read back below must still be
    // the old one.
    EXPECT_FALSE(ReplayPlayer::PrepareDataDirectory(recording, a, &error));
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine");
    // A folder not made for the replay (a link to one) is refused as well.
    fs::create_directory_symlink(b, a / "elsewhere");
    // The target is itself a folder made by MakeScratchDirectory, so the refusal can only be about
    // the path being a link.
    EXPECT_FALSE(ReplayPlayer::PrepareDataDirectory(recording, a / "elsewhere", &error));
    // remove_all deletes links without following them, so clearing the first folder does not touch
    // the second, which needs its own call.
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST_F(RecordReplayBinary, AReplayLeavesNoScratchFolderBehind) {
    const std::string rec = Path("run.json");
    RecordShortRun(rec, "20");
    // An empty folder made after the recording is finished. With TMPDIR pointing to it, whatever
    // is in there at the end was left by the replay.
    fs::create_directory(Path("tmp"));
    ProgramResult p = RunProgram({KovalanePath(), "--headless", "--replay", rec},
                                 {{"DISPLAY", ""}, {"TMPDIR", Path("tmp")}});
    EXPECT_EQ(p.exitCode, 0) << p.err;
    EXPECT_TRUE(fs::is_empty(Path("tmp"))) << "the scratch folder was left behind";
}

// ---- files the game creates, and files it reads ----

TEST_F(RecordReplayBinary, ARecordingIsNeverWrittenThroughAPlantedLink) {
    const std::string rec = Path("run.json");
    std::ofstream(Path("victim.txt")) << "mine";
    // The link sits at the recording's name with .part added, the name the recording is written
    // under before it is complete.
    fs::create_symlink(Path("victim.txt"), rec + ".part");
    ProgramResult r = Run({"--headless", "--scene", "FreeMode-Unlimited", "--frames", "20",
                           "--data-dir", Path("data"), "--record", rec});
    // Unlike the planted config.json above, this link does not stop the run: it has to give way
    // and the recording must still be written.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(Path("victim.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine") << "the recording was written through the link";
    // symlink_status looks at the link itself. A plain exists on the path would follow it and
    // answer for victim.txt.
    EXPECT_FALSE(fs::exists(fs::symlink_status(rec + ".part")));
    Recording loaded;
    std::string error;
    EXPECT_TRUE(Recording::Load(rec, &loaded, &error)) << error;
}

// Covers three things that open like files but cannot be read as one, then a regular file over the
// size limit. The refusal has to come from looking at the type and size, before any content is
// read.
TEST(RecordingFile, WhatIsNotARegularFileIsRefusedWithoutReadingIt) {
    const fs::path dir = MakeTempDir();
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Opening a FIFO for reading waits until someone writes to it, and /dev/zero has no end, so
    // trying to read either would not come back.
    for (const fs::path& file : {dir / "fifo.json", fs::path("/dev/zero"), dir}) {
        Recording r;
        std::string error;
        EXPECT_FALSE(Recording::Load(file, &r, &error)) << file;  // a hang here is the fault
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    {
        std::ofstream big(dir / "big.json", std::ios::binary);
        // Seeking past the end and writing one byte gives a file of kMaxFileBytes + 2 bytes
        // without writing all the rest. The block closes the stream, so the byte is on file before
        // Load looks at the size.
        big.seekp(static_cast<std::streamoff>(Recording::kMaxFileBytes) + 1);
        big << ' ';
    }
    Recording r;
    std::string error;
    EXPECT_FALSE(Recording::Load(dir / "big.json", &r, &error));
    EXPECT_NE(error.find("bytes, more than"), std::string::npos) << error;
    fs::remove_all(dir);
}

// A hundred million frames of one length (the most a file may ask for) are one
// run, not 800 MB of lengths.
TEST(RecordingFile, FrameLengthsAreKeptAsRuns) {
    const std::string text = Replace(kGood, "[[0.02,3]]", "[[0.02,3],[0.016,99999990],[0.02,2]]");
    Recording r;
    std::string error;
    ASSERT_TRUE(Recording::Parse(text, "long.json", &r, &error)) << error;
    // 3 + 99999990 + 2 frames.
    EXPECT_EQ(r.frameSeconds.size(), 99999995u);
    // The first and last runs have the same length but do not touch, so they stay two runs.
    EXPECT_EQ(r.frameSeconds.runs().size(), 3u);
    EXPECT_EQ(r.frameSeconds[0], 0.02);
    // The runs cover frames 0 to 2, 3 to 99999992, and 99999993 to 99999994. The lookups here sit
    // on either side of those borders.
    EXPECT_EQ(r.frameSeconds[3], 0.016);
    EXPECT_EQ(r.frameSeconds[99999992], 0.016);
    EXPECT_EQ(r.frameSeconds[99999993], 0.02);
    EXPECT_EQ(r.frameSeconds[1], 0.02) << "looking back after looking ahead";
    // Writing must keep the run as one pair as well, or the text would hold a hundred million
    // numbers.
    EXPECT_NE(r.ToText().find("[0.016,99999990]"), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
