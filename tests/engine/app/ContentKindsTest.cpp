// The content checks that belong to engine modules beyond the scene loader:
// the key map in config.json and rail lines inside scenes and prefabs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/ContentValidator.h"
#include "support/RunProgram.h"

namespace kv {
namespace {
namespace fs = std::filesystem;

class ContentKinds : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::MakeTempDir();
        fs::create_directories(fs::path(dir_) / "scenes");
        fs::create_directories(fs::path(dir_) / "prefabs" / "lines");
        Write("scenes.json", R"({"scenes": ["Line"]})");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(fs::path(dir_) / rel) << text;
    }
    std::string Errors() {
        std::string all;
        for (const ContentError& e : ContentValidator::Check(dir_)) all += e.ToString() + "\n";
        return all;
    }
    std::string dir_;
};

constexpr const char* kJoined =
    R"({"type": "RailTrack", "pieces": [{"kind": "straight", "length": 40},
        {"kind": "arc", "radius": 300, "angle": 10}, {"kind": "scurve", "length": 30, "offset": 4}]})";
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
    EXPECT_NE(errors.find("World/Track"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bridge"), std::string::npos) << errors;
}

TEST_F(ContentKinds, PrefabLinesAreCheckedToo) {
    Write("scenes/Line.json", R"({"name": "Line", "objects": []})");
    Write("prefabs/lines/Siding.json",
          std::string(R"({"name": "Siding", "root": {"name": "Siding", "components": [)") + kGap +
              "]}}");
    EXPECT_NE(Errors().find("prefabs/lines/Siding.json"), std::string::npos);
}

TEST_F(ContentKinds, ConfigKeysAndSectionsAreChecked) {
    Write("scenes/Line.json", R"({"name": "Line", "objects": []})");
    Write("config.json", R"({"keys": {"brake": "Spcae"}, "sound": {}})");
    const std::string errors = Errors();
    EXPECT_NE(errors.find("keys.brake"), std::string::npos) << errors;
    EXPECT_NE(errors.find("sound: unknown section"), std::string::npos) << errors;
}

}  // namespace
}  // namespace kv
