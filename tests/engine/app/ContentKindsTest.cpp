// The content checks that belong to engine modules beyond the scene loader:
// the key map in config.json and rail lines inside scenes and prefabs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/Reflection.h"
#include "support/RunProgram.h"

namespace kv {
namespace {
namespace fs = std::filesystem;

// Gives each test a fresh temporary content directory, fills it with small JSON files and checks
// the text of the errors that come back. Errors() runs the validator over that directory, while
// BootError() starts an Engine on the same files, so one test can hold the two against each other.
// Both read what is on disk when they are called, so a test writes its files first and may
// overwrite them between calls.
class ContentKinds : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::MakeTempDir();
        // An ofstream creates no folders, so these must exist before the first Write() into them.
        fs::create_directories(fs::path(dir_) / "scenes");
        fs::create_directories(fs::path(dir_) / "prefabs" / "lines");
        // The list names the scene "Line", so each test has to write scenes/Line.json itself.
        Write("scenes.json", R"({"scenes": ["Line"]})");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // next call reads it. Writing the same path again replaces the old content.
        std::ofstream(fs::path(dir_) / rel) << text;
    }
    std::string Errors() {
        std::string all;
        // One line per error; an empty result means the validator found nothing to report.
        for (const ContentError& e : ContentValidator::Check(dir_)) all += e.ToString() + "\n";
        return all;
    }
    // What the game says when it refuses to start on this content ("" = it starts).
    std::string BootError() {
        EngineOptions options;
        options.contentDir = dir_;
        options.logToFile = false;
        Engine engine(options);
        std::string error;
        const bool booted = engine.Boot(&error);
        // Runs whether or not the boot succeeded, so type statics touched by this engine do not
        // carry over into the next one in the same process.
        TypeRegistry::Get().ResetStatics();
        return booted ? "" : error;
    }
    std::string dir_;
};

constexpr const char* kJoined =
    R"({"type": "RailTrack", "pieces": [{"kind": "straight", "length": 40},
        {"kind": "arc", "radius": 300, "angle": 10}, {"kind": "scurve", "length": 30, "offset": 4}]})";
// The first straight is 40 long but the second is placed at z = 45, which leaves 5 open between
// them.
constexpr const char* kGap =
    R"({"type": "RailTrack", "pieces": [{"kind": "straight", "length": 40},
        {"kind": "straight", "length": 10, "at": [0, 0, 45], "heading": 0, "name": "bridge"}]})";

TEST_F(ContentKinds, ALineThatJoinsUpPasses) {
    Write("scenes/Line.json",
          std::string(R"({"name": "Line", "objects": [{"name": "Track", "components": [)") +
              kJoined + "]}]}");
    EXPECT_EQ(Errors(), "");
}

TEST_F(ContentKinds, AGapNamesTheSceneTheObjectAndThePiece) {
    Write(
        "scenes/Line.json",
        std::string(
            R"({"name": "Line", "objects": [{"name": "World", "children": [{"name": "Track", "components": [)") +
            kGap + "]}]}]}");
    const std::string errors = Errors();
    EXPECT_NE(errors.find("scenes/Line.json"), std::string::npos) << errors;
    // A nested object is named by its path from the scene's root, with a slash between parent and
    // child.
    EXPECT_NE(errors.find("World/Track"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bridge"), std::string::npos) << errors;
}

TEST_F(ContentKinds, PrefabLinesAreCheckedToo) {
    // The scene is empty, so the bad rail line can only be found by looking through the prefabs.
    Write("scenes/Line.json", R"({"name": "Line", "objects": []})");
    Write("prefabs/lines/Siding.json",
          std::string(R"({"name": "Siding", "root": {"name": "Siding", "components": [)") + kGap +
              "]}}");
    EXPECT_NE(Errors().find("prefabs/lines/Siding.json"), std::string::npos);
}

// Sizes far past any scene: a heading of 1e30 used to hang the loader and the
// validator for good (the angle wrap added a turn at a time and could not make
// progress); sizes like 3.4e38 overflowed the physics' integer cells.
TEST_F(ContentKinds, SizesOutsideSaneRangesAreRefusedNamingObjectAndField) {
    struct Case {
        const char* what;
        std::string component;
        const char* field;  // must appear in the message
    };
    // Each entry spoils one value. The placed piece, for example, sits at z = 40, just where the
    // 40 long straight ends, so its heading is the odd thing about it and not a gap.
    const Case cases[] = {
        {"a layout heading of 1e30",
         R"({"type": "RailTrack", "heading": 1e30, "pieces": [{"kind": "straight", "length": 40}]})",
         "heading"},
        {"a placed piece's heading of -1e30",
         R"({"type": "RailTrack", "pieces": [{"kind": "straight", "length": 40},
             {"kind": "straight", "length": 10, "at": [0, 0, 40], "heading": -1e30}]})",
         "heading"},
        {"a straight of 1e30 metres",
         R"({"type": "RailTrack", "pieces": [{"kind": "straight", "length": 1e30}]})", "length"},
        {"an arc of radius 3.4e38",
         R"({"type": "RailTrack", "pieces": [{"kind": "arc", "radius": 3.4e38, "angle": 10}]})",
         "radius"},
        {"a start 1e30 away",
         R"({"type": "RailTrack", "start": [1e30, 0, 0], "pieces": [{"kind": "straight", "length": 4}]})",
         "start"},
        {"a collider of 3.4e38 metres", R"({"type": "BoxCollider", "size": [3.4e38, 1, 1]})",
         "size"},
        {"a speed of 3.4e38", R"({"type": "TrainMovementScript", "_fMaxSpeedOfTrain": 3.4e38})",
         "_fMaxSpeedOfTrain"},
    };
    for (const Case& c : cases) {
        Write(
            "scenes/Line.json",
            R"({"name": "Line", "objects": [{"name": "World", "children": [{"name": "Track", "components": [)" +
                c.component + "]}]}]}");
        const std::string errors = Errors();
        // Checks the exact prefix: file, then object path, each followed by a colon.
        EXPECT_NE(errors.find("scenes/Line.json: World/Track: "), std::string::npos)
            << c.what << "\n"
            << errors;
        EXPECT_NE(errors.find(c.field), std::string::npos) << c.what << "\n" << errors;
        EXPECT_NE(errors.find("out of range"), std::string::npos) << c.what << "\n" << errors;
    }
}

// Content the game could not run: refused by --validate and by the game alike.
TEST_F(ContentKinds, AnEmptySceneListAndAPatternManagerWithoutPatternsAreErrors) {
    Write("scenes/Line.json",
          R"({"name": "Line", "objects": [{"name": "Chain", "components": [
              {"type": "PatternManager", "PatternsGeneration": "Queue", "Patterns": []}]}]})");
    std::string errors = Errors();
    EXPECT_NE(errors.find("Chain: component PatternManager"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no patterns"), std::string::npos) << errors;
    // The BootError() after << is evaluated only when the expectation fails, so a passing test
    // boots the engine once here.
    EXPECT_NE(BootError().find("no patterns"), std::string::npos) << BootError();

    // The faulty scene stays on disk. The checks below search for their own words, so further
    // errors do not disturb them.
    Write("scenes.json", R"({"scenes": []})");
    errors = Errors();
    EXPECT_NE(errors.find("scenes.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("lists no scenes"), std::string::npos) << errors;
    EXPECT_NE(BootError().find("lists no scenes"), std::string::npos) << BootError();
}

TEST_F(ContentKinds, ConfigKeysAndSectionsAreChecked) {
    Write("scenes/Line.json", R"({"name": "Line", "objects": []})");
    // "Spcae" is no key name, and the error must point to it by its dotted path, keys.brake.
    Write("config.json", R"({"keys": {"brake": "Spcae"}, "sound": {}})");
    const std::string errors = Errors();
    EXPECT_NE(errors.find("keys.brake"), std::string::npos) << errors;
    EXPECT_NE(errors.find("sound: unknown section"), std::string::npos) << errors;
}

}  // namespace
}  // namespace kv
