// The content validator: every .json file must be claimed by a kind and pass
// its check; the report lists every error and a closing count line.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Value.h"
#include "engine/scene/ContentValidator.h"
#include "fixtures/LoaderFixture.h"

namespace kvtest {
namespace {

// Runs the content validator over small content folders and compares its return value and printed
// report, mostly to the letter. Run walks a folder, hands files to the kinds whose patterns claim
// them, and writes the errors followed by the count; it returns 0 when there are none and 1
// otherwise. The last two tests cover adding a kind from outside and the pattern rules that decide
// which files it claims.
TEST(ValidatorTest, TheFixtureContentPasses) {
    std::ostringstream out;
    EXPECT_EQ(kv::ContentValidator::Run(LoaderFixtureContent(), out), 0) << out.str();
    EXPECT_EQ(out.str(), "5 files checked, 0 errors\n");
}

TEST(ValidatorTest, PrintsEveryErrorThenTheCountAndFails) {
    // Three different failures: a file no kind claims, a value of the wrong type, and broken JSON.
    // The syntax error must not keep the remaining files from being checked.
    TempContent content(
        {{"notes/todo.json", "{}"},
         {"scenes/Alpha.json", R"({"name": "Alpha", "objects": [{"name": "A", "tag": 3}]})"},
         {"prefabs/trains/Broken.json", "{\"name\": \"Broken\",\n\"root\": }"}},
        true);
    std::ostringstream out;
    // The result is a status, not a count: three errors still give 1. The report is ordered by
    // path, not by the order in which the files are listed above.
    EXPECT_EQ(kv::ContentValidator::Run(content.root(), out), 1);
    EXPECT_EQ(
        out.str(),
        "content/notes/todo.json: no validator knows this file\n"
        "content/prefabs/trains/Broken.json: line 2, column 9: syntax error while parsing value - "
        "unexpected '}'; expected '[', '{', or a literal\n"
        "content/scenes/Alpha.json: A: \"tag\": expected string, got int\n"
        "7 files checked, 3 errors\n");
}

TEST(ValidatorTest, AMissingSceneListOrFolderIsAnError) {
    TempContent empty({});
    std::ostringstream out;
    // The absent scenes.json counts as an error though no file was checked, so an empty folder
    // cannot pass.
    EXPECT_EQ(kv::ContentValidator::Run(empty.root(), out), 1);
    EXPECT_EQ(out.str(), "content/scenes.json: file not found\n0 files checked, 1 errors\n");

    std::ostringstream none;
    EXPECT_EQ(kv::ContentValidator::Run(empty.root() / "nowhere", none), 1);
    EXPECT_NE(none.str().find("content folder not found"), std::string::npos);
}

TEST(ValidatorTest, OtherModulesPlugInTheirOwnKinds) {
    // A kind for a folder only this test uses, so other tests' content is unaffected.
    kv::ContentValidator::RegisterKind(
        "loadertracks/*.json",
        [](const kv::ContentFile& file, std::vector<kv::ContentError>& errors) {
            // Find gives null when the key is absent, so that is tested before IsArray.
            const kv::Value* pieces = file.document->Find("pieces");
            if (!pieces || !pieces->IsArray())
                errors.push_back(
                    {file.displayName, "", "\"pieces\"", "expected a list of track pieces"});
        });
    // Bad.json misspells the key, so the check finds no pieces. Lost.json has good content but
    // sits a folder deeper, which a single * does not reach, so no kind claims it.
    TempContent content({{"loadertracks/Good.json", R"({"pieces": []})"},
                         {"loadertracks/Bad.json", R"({"piece": []})"},
                         {"loadertracks/deeper/Lost.json", R"({"pieces": []})"}},
                        true);
    std::ostringstream out;
    EXPECT_EQ(kv::ContentValidator::Run(content.root(), out), 1);
    // The kind left the second error field empty, and the report skips it: the file name is
    // followed directly by "pieces", whereas an error inside an object also names that object.
    EXPECT_EQ(out.str(),
              "content/loadertracks/Bad.json: \"pieces\": expected a list of track pieces\n"
              "content/loadertracks/deeper/Lost.json: no validator knows this file\n"
              "8 files checked, 2 errors\n");
}

TEST(ValidatorTest, PatternsMatchWithinOrAcrossPathSegments) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"config.json", "config.json", true},
        {"config.json", "other/config.json", false},
        {"tracks/*.json", "tracks/Level_1.json", true},
        {"tracks/*.json", "tracks/old/Level_1.json", false},
        {"tracks/*.json", "tracks/Level_1.json.bak", false},
        {"scenes/*.json", "scenes.json", false},
        {"prefabs/**.json", "prefabs/Convoy.json", true},
        {"prefabs/**.json", "prefabs/trains/Train_0.json", true},
        {"prefabs/**.json", "scenes/prefabs/x.json", false},
        {"tracks/Level_*.json", "tracks/Level_2.json", true},
        {"tracks/Level_*.json", "tracks/Bonus_2.json", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::ContentValidator::Matches(c.pattern, c.path), c.matches)
            << c.pattern << " vs " << c.path;
}

}  // namespace
}  // namespace kvtest
