// The colour-blind signal aid on the game's real signal prefabs: with the
// player's choice on, the lit aspect carries its shape and the approaching
// player reads it in words; with it off, no shape or word ever shows and the
// lamps, glows and volumes go exactly as they always did.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Prefabs.h"
#include "engine/services/ServicesConfig.h"
#include "engine/ui/Text.h"
#include "game/track/AITrainSignalHandler.h"
#include "game/track/TrainSignalAid.h"
#include "game/track/TrainSignalController.h"
#include "game/track/TrainSignalHandler.h"

namespace kovalane::track_testing {
namespace {

namespace fs = std::filesystem;

// Drives the real signal prefabs through their aspects twice, once with the aid on and once with
// it off. At each step a check compares the visible shapes and words with the expected ones and
// records the lamps, glows and exit volume as a short string; the two recordings must match at the
// end, which shows that the aid only adds to the signal. The content directory is built once per
// process and deleted at exit. AidSetting changes the process-wide configuration, so it has to be
// created after the harness has booted.
struct RemovedAtExit {
    fs::path dir;
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor at exit would end the process. An empty path means nothing was built.
    ~RemovedAtExit() {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

// Returns a content root made of the empty fixture plus the real track prefabs. The first call
// builds it and later calls reuse the same directory.
std::string ContentWithTrackPrefabs() {
    static RemovedAtExit cleanup;
    // The process id keeps test processes running side by side out of each other's directory.
    const fs::path dir =
        fs::path(KV_BINARY_DIR) / ("signal-aid-content-" + std::to_string(::getpid()));
    if (cleanup.dir.empty()) {
        // Recorded before any copying, so a directory left half built by a failed copy is still
        // removed at exit. The stored path also marks the content as built.
        cleanup.dir = dir;
        fs::remove_all(dir);
        // The parent must exist before the prefab copy below, since a recursive copy creates only
        // the last level of its target.
        fs::create_directories(dir / "prefabs");
        fs::copy(fs::path(KV_TESTS_DIR) / "support/fixtures/empty-content", dir,
                 fs::copy_options::recursive);
        fs::copy(fs::path(KV_CONTENT_DIR) / "prefabs/track", dir / "prefabs/track",
                 fs::copy_options::recursive);
    }
    return dir.string();
}

// The player's choice, as the engine loaded it from their config; put back after.
class AidSetting {
public:
    // Changes one field of a copy of the whole configuration, so the other settings stay as the
    // boot loaded them. Declared after the harness, it is destroyed first and restores the old
    // values while the engine is still up.
    explicit AidSetting(bool on) : saved_(kv::ServicesConfig::Current()) {
        kv::ServicesConfig c = saved_;
        c.signalShapes = on;
        kv::ServicesConfig::SetCurrent(c);
    }
    ~AidSetting() { kv::ServicesConfig::SetCurrent(saved_); }

private:
    kv::ServicesConfig saved_;
};

struct Block {
    kv::GameObject* root;
    // A missing path fails the test with its name and counts as inactive, so a renamed prefab
    // child is reported instead of dereferenced.
    bool Active(const char* path) const {
        kv::GameObject* o = root->FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    // A hidden board counts as no words, even if its text component still holds the last message.
    std::string Words() const {
        if (!Active("SignalWords")) return "";
        return root->FindChild("SignalWords")->GetComponentInChildren<kv::Text>(true)->text;
    }
    // What the game itself shows, aid or not.
    std::string GameState(const char* lampA, const char* lampB) const {
        // Builds lamp A, lamp B, red glow, green glow, then E for an enabled exit volume or e for
        // a disabled one. A red signal with its lamp and glow lit and the exit volume on reads
        // 1010E.
        std::string s;
        for (const char* p : {lampA, lampB, "Post/RedGlow", "Post/GreenGlow"})
            s += Active(p) ? '1' : '0';
        s += root->FindChild("ExitVolume")->GetComponent<kv::BoxCollider>()->enabled() ? 'E' : 'e';
        return s;
    }
};

// The extra frame lets the prefab's components start before a test touches them.
kv::GameObject* Place(EngineHarness& h, const char* id) {
    std::string error;
    kv::GameObject* o = kv::InstantiatePrefab(id, nullptr, &error);
    EXPECT_NE(o, nullptr) << error;
    h.Frames(1);
    return o;
}

struct Step {
    const char* what;
    std::string shapes;  // which of the shapes show: "R", "G", "Y" or ""
    std::string words;
};

// Letters follow the order of the list, so two shapes lit together give a string such as RG and
// fail any single-letter expectation.
std::string Shapes(const Block& b, const std::vector<std::pair<char, const char*>>& shapes) {
    std::string s;
    for (const auto& [letter, path] : shapes)
        if (b.Active(path)) s += letter;
    return s;
}

TEST(SignalAid, ABlockShowsItsAspectByShapeAndInWordsOnlyWhenAsked) {
    std::vector<std::string> gameWithAid, gameWithout;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "aid on" : "aid off");
        EngineHarness h(ContentWithTrackPrefabs());
        AidSetting aid(on);  // after the boot, which loads the player's config
        Block b{Place(h, "track/Signal")};
        auto* signal = b.root->FindChild("AlertVolume")->GetComponent<TrainSignalHandler>();
        ASSERT_NE(signal, nullptr);
        const std::vector<std::pair<char, const char*>> shapes = {{'R', "Post/RedShape"},
                                                                  {'G', "Post/GreenShape"}};
        std::vector<std::string>& game = on ? gameWithAid : gameWithout;
        // With the aid off every step expects empty strings, but the game state is recorded in
        // both runs so they can be compared step by step.
        auto check = [&](const Step& s) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(Shapes(b, shapes), on ? s.shapes : "");
            EXPECT_EQ(b.Words(), on ? s.words : "");
            game.push_back(b.GameState("Post/RedLamp", "Post/GreenLamp"));
        };
        check({"at the start: red and lit", "R", ""});
        signal->SetSignalToRed();  // the player reaches the alert volume
        check({"the player approaches", "R", "Red signal: stop"});
        kv::GameObject* other = h.Make("AITrain");
        other->setTag("Obstacle");
        kv::TriggerEvent atClearing;
        atClearing.other = other;
        b.root->FindChild("ClearingVolume")
            ->GetComponent<AITrainSignalHandler>()
            ->OnTriggerEnter(atClearing);
        check({"the other train cleared it", "G", "Green signal: go"});
        // Long enough for the go words to be withdrawn. The six-second wait further down shows
        // that the stop words are not on such a timer.
        h.Seconds(5.5);
        check({"the glow and the words are gone, the circle stays", "G", ""});
        signal->_AITrainSignalReset();
        check({"reset: unlit, nothing to show", "", ""});
        // The player had approached before the reset, so the absence of words here shows that the
        // reset also forgets that approach.
        signal->SetSignalToGreen();
        check({"cleared before the player came: no words", "G", ""});
        signal->SetSignalToRed();
        check({"then the player approaches", "R", "Red signal: stop"});
        h.Seconds(6);
        check({"red words stay while it is red", "R", "Red signal: stop"});
    }
    EXPECT_EQ(gameWithAid, gameWithout) << "the aid changed what the signal itself does";
}

TEST(SignalAid, ATimedPostShowsWhatItsArmShows) {
    std::vector<std::string> gameWithAid, gameWithout;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "aid on" : "aid off");
        EngineHarness h(ContentWithTrackPrefabs());
        AidSetting aid(on);  // after the boot, which loads the player's config
        Block b{Place(h, "track/TimedSignal")};
        auto* post = b.root->FindChild("Post")->GetComponent<TrainSignalController>();
        ASSERT_NE(post, nullptr);
        // Shortens the wait for green to two seconds, so the 2.5 seconds below are sure to pass
        // it.
        post->mf_TargetTime = 2;
        const std::vector<std::pair<char, const char*>> shapes = {
            {'R', "Post/RedShape"}, {'G', "Post/GreenShape"}, {'Y', "Post/YellowShape"}};
        std::vector<std::string>& game = on ? gameWithAid : gameWithout;
        auto check = [&](const Step& s) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(Shapes(b, shapes), on ? s.shapes : "");
            EXPECT_EQ(b.Words(), on ? s.words : "");
            // This post has a single indicator, which is passed for both lamp places to fill the
            // same five-character record.
            game.push_back(b.GameState("Post/Indicator", "Post/Indicator"));
        };
        check({"at the start: red", "R", ""});
        post->SetSignaltoRed();
        check({"shown red to the player", "R", "Red signal: stop"});
        h.Seconds(2.5);
        check({"the timer turned it green", "G", "Green signal: go"});
        h.Seconds(5.5);
        check({"the go words leave with the glow", "G", ""});
    }
    EXPECT_EQ(gameWithAid, gameWithout);

    // A post that starts yellow wears the chevron.
    EngineHarness h(ContentWithTrackPrefabs());
    AidSetting aid(true);
    std::string error;
    // Instantiated directly because Place runs a frame, and the yellow aspect has to be set before
    // the controller starts.
    kv::GameObject* o = kv::InstantiatePrefab("track/TimedSignal", nullptr, &error);
    ASSERT_NE(o, nullptr) << error;
    o->FindChild("Post")->GetComponent<TrainSignalController>()->mCurrentSignal =
        e_TRAIN_SIGNAL::Yellow;
    h.Frames(1);
    Block b{o};
    EXPECT_EQ(
        Shapes(b, {{'R', "Post/RedShape"}, {'G', "Post/GreenShape"}, {'Y', "Post/YellowShape"}}),
        "Y");
}

}  // namespace
}  // namespace kovalane::track_testing
