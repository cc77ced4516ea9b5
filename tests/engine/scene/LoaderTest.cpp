// The content loader: scene files become staged objects with every field set,
// references resolve by path after the whole file exists, prefab copies take
// their overrides, and a bad file gives one exact error naming where it is.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/internal/ContentJson.h"
#include "engine/scene/internal/SceneLoader.h"
#include "fixtures/LoaderFixture.h"

namespace kvtest {
namespace {

using kv::GameObject;

// Loads small content trees and checks both the objects that come out and the errors for files
// that cannot be built. The fixture tests load the scene Alpha into a SceneHost and inspect
// fields, references and prefab copies by path. The error tests drive SceneLoader directly on
// temporary content: BeginScene, RunToEnd, read the errors, then Discard. The last tests cover the
// content folder, document parsing and safe names, without building a scene.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() : host(LoaderFixtureContent()) {
        // The load is followed by EndFrame before a test looks anything up, so the tests start
        // from the finished scene.
        host.scenes.LoadScene("Alpha");
        host.scenes.EndFrame();
    }
    // Also used for Station/Lamp, which is inactive and must still be found.
    GameObject* Find(const char* path) { return host.world.FindByPath(path, true); }
    SceneHost host;
};

// The probe keeps copies of count and label taken in OnCreate. Checking those copies, not just the
// final fields, shows that the values were there before the call.
TEST_F(LoaderTest, ComponentsSeeEveryFieldAlreadySetInOnCreate) {
    GameObject* station = Find("Station");
    ASSERT_NE(station, nullptr);
    auto* probe = station->GetComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->created);
    EXPECT_EQ(probe->countAtCreate, 7);
    EXPECT_EQ(probe->labelAtCreate, "north");
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, kv::Vec3(1, 0, 0));
    EXPECT_EQ(probe->mood, LoaderMood::Busy);
    EXPECT_EQ(probe->stops, (std::vector<int>{1, 2, 3}));
    // References are resolved before any component of the file comes alive.
    EXPECT_TRUE(station->GetComponent<LoaderLinks>()->targetSetAtCreate);
}

TEST_F(LoaderTest, ObjectKeysSetNameTagLayerPoseAndActiveFlag) {
    GameObject* station = Find("Station");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->tag(), "Platform");
    EXPECT_EQ(station->layer(), 3);
    const kv::Transform& t = station->transform();
    EXPECT_EQ(t.localPosition, kv::Vec3(1, 2, 3));
    EXPECT_EQ(t.localScale, kv::Vec3(2, 2, 2));
    // The angle is compared with a tolerance because it is worked out from the stored rotation.
    EXPECT_NEAR(t.localEulerAngles().y, 90, 1e-3);

    GameObject* lamp = Find("Station/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->activeSelf());
    // Inactive objects are built with their fields but get no calls.
    auto* lampProbe = lamp->GetComponent<LoaderProbe>();
    EXPECT_EQ(lampProbe->count, 11);
    // The flag is set by OnCreate, so false here while count is already 11 separates being built
    // from being brought to life.
    EXPECT_FALSE(lampProbe->created);
    auto* derived = lamp->GetComponent<LoaderDerivedProbe>();
    ASSERT_NE(derived, nullptr);
    // The derived component's JSON may set fields registered on its base as well as its own.
    EXPECT_EQ(derived->baseValue, 4);  // a field declared on the base type
    EXPECT_EQ(derived->ownValue, 5);
}

TEST_F(LoaderTest, ReferencesResolveByPathAndByNameAnywhereInTheFile) {
    GameObject* station = Find("Station");
    auto* links = station->GetComponent<LoaderLinks>();
    EXPECT_EQ(links->target.get(), Find("HUD/Speed"));  // declared further down the file
    // A component reference is written as an object's path, and the loader picks the component of
    // the wanted type on that object.
    EXPECT_EQ(links->probe.get(), station->GetComponent<LoaderProbe>());
    // An ASSERT, because the next lines index the list. A null entry keeps its slot, so the size
    // is 2 and not 1.
    ASSERT_EQ(links->many.size(), 2u);
    EXPECT_EQ(links->many[0].get(), Find("Station/Lamp"));  // a single name, found anywhere
    EXPECT_EQ(links->many[1].get(), nullptr);               // null is empty
}

TEST_F(LoaderTest, PrefabCopyTakesItsOverridesAndKeepsItsOwnReferences) {
    GameObject* wagon = Find("Wagon_A");
    ASSERT_NE(wagon, nullptr);
    EXPECT_EQ(wagon->transform().localPosition, kv::Vec3(10, 0, 0));
    // The overriding 42 was already there in OnCreate, so overrides are applied before the copy
    // comes alive, not patched in afterwards.
    EXPECT_EQ(wagon->GetComponent<LoaderProbe>()->countAtCreate, 42);
    EXPECT_TRUE(Find("Wagon_A/Body/Door_1")->GetComponent<LoaderDoors>()->isOpen);
    // The two doors get different treatment in the same copy, which shows that an override reaches
    // only the object its path names.
    auto* door2 = Find("Wagon_A/Body/Door_2")->GetComponent<LoaderDoors>();
    EXPECT_FALSE(door2->isOpen);
    EXPECT_FLOAT_EQ(door2->width, 2);
    EXPECT_FALSE(door2->enabled()) << "a copy may switch a component off";
    EXPECT_TRUE(Find("Wagon_A/Body/Door_1")->GetComponent<LoaderDoors>()->enabled());
    // The prefab's paths are relative to its own root, whatever the copy is called.
    auto* links = wagon->GetComponent<LoaderLinks>();
    // Had the path been resolved against the whole scene, it would have needed the copy's name,
    // Wagon_A, in front.
    EXPECT_EQ(links->target.get(), Find("Wagon_A/Body/Door_1"));
    EXPECT_EQ(links->probe.get(), wagon->GetComponent<LoaderProbe>());
}

// Front and Back have the same kinds of parts but must not share values, hence the counts of 3 and
// 9.
TEST_F(LoaderTest, PrefabsInsidePrefabsAreBuiltWithTheirOwnOverrides) {
    GameObject* convoy = kv::InstantiatePrefab("Convoy");
    ASSERT_NE(convoy, nullptr);
    GameObject* front = convoy->FindChild("Front");
    GameObject* back = convoy->FindChild("Back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->GetComponent<LoaderProbe>()->count, 3);
    EXPECT_EQ(back->GetComponent<LoaderProbe>()->count, 9);
    // The convoy's own reference reaches down into Back, while Back's reference is resolved from
    // Back's root. Both end at the same door by different routes.
    EXPECT_EQ(convoy->GetComponent<LoaderLinks>()->target.get(), back->FindChild("Body/Door_1"));
    EXPECT_EQ(back->GetComponent<LoaderLinks>()->target.get(), back->FindChild("Body/Door_1"));
}

// One bad file per case, built into a scratch world: the first error must
// name the file, the object path and the field exactly.
struct BadFile {
    // Labels the case in the test output.
    const char* what;
    // Keys are paths below the content folder and values are the file texts. scenes.json is left
    // out because the test adds the same one for each case.
    std::map<std::string, std::string> files;
    // The complete text of the first error, compared for equality, so a change of wording in the
    // loader has to be repeated here.
    const char* error;
};

// Takes one or more objects separated by commas. The scene is named Bad because its name has to
// match its file, scenes/Bad.json, or that mismatch would be reported as well.
std::string Scene(const std::string& objects) {
    return R"({"name": "Bad", "objects": [)" + objects + "]}";
}

const BadFile kBadFiles[] = {
    {"field of the wrong type",
     {{"scenes/Bad.json",
       Scene(R"({"name": "GameManager", "children": [{"name": "Child", "components": [
                {"type": "LoaderProbe", "count": "seven"}]}]})")}},
     R"(content/scenes/Bad.json: GameManager/Child: component LoaderProbe, field "count": expected a number, got string)"},
    {"unknown field",
     {{"scenes/Bad.json",
       Scene(R"({"name": "A", "components": [{"type": "LoaderProbe", "cuont": 1}]})")}},
     R"(content/scenes/Bad.json: A: component LoaderProbe: unknown field "cuont")"},
    {"unknown component type",
     {{"scenes/Bad.json", Scene(R"({"name": "A", "components": [{"type": "NoSuchScript"}]})")}},
     R"(content/scenes/Bad.json: A: component NoSuchScript: unknown component type)"},
    {"misspelt object key",
     {{"scenes/Bad.json", Scene(R"({"name": "A", "positon": [0, 0, 0]})")}},
     R"(content/scenes/Bad.json: A: "positon": unknown key)"},
    {"object without a name",
     {{"scenes/Bad.json", Scene(R"({"name": "A", "children": [{"tag": "x"}]})")}},
     R"(content/scenes/Bad.json: A/children[0]: an object needs a "name")"},
    {"survivor below the top",
     {{"scenes/Bad.json",
       Scene(R"({"name": "A", "children": [{"name": "B", "survives": true}]})")}},
     R"(content/scenes/Bad.json: A/B: "survives": only root objects can survive loads)"},
    {"layer out of range",
     {{"scenes/Bad.json", Scene(R"({"name": "A", "layer": 40})")}},
     R"(content/scenes/Bad.json: A: "layer": layer must be 0..31, got 40)"},
    {"position of two numbers",
     {{"scenes/Bad.json", Scene(R"({"name": "A", "position": [1, 2]})")}},
     R"(content/scenes/Bad.json: A: "position": expected an array of 3 numbers, got [1,2])"},
    {"reference to a missing object",
     {{"scenes/Bad.json",
       Scene(
           R"({"name": "A", "components": [{"type": "LoaderLinks", "target": "HUD/Nowhere"}]})")}},
     R"(content/scenes/Bad.json: A: component LoaderLinks, field "target": no object 'HUD/Nowhere')"},
    {"reference to an object without that component",
     {{"scenes/Bad.json",
       Scene(
           R"({"name": "A", "components": [{"type": "LoaderLinks", "probe": "B"}]}, {"name": "B"})")}},
     R"(content/scenes/Bad.json: A: component LoaderLinks, field "probe": object 'B' has no LoaderProbe)"},
    {"JSON syntax error",
     {{"scenes/Bad.json", "{\"name\": \"Bad\",\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]}"}},
     "content/scenes/Bad.json: line 3, column 18: syntax error while parsing object key - "
     "unexpected '}'; "
     "expected string literal"},
    {"key given twice (the first would be lost)",
     {{"scenes/Bad.json",
       Scene(R"({"name": "A", "components": [{"type": "LoaderProbe", "count": 1, "count": 2}]})")}},
     R"(content/scenes/Bad.json: objects[0].components[0]: key "count" appears twice)"},
    {"key given twice in a big object (its keys are indexed)",
     {{"scenes/Bad.json",
       Scene(R"({"name": "A", "components": [{"type": "LoaderProbe", "count": 1, )"
             R"("a1": 0, "a2": 0, "a3": 0, "a4": 0, "a5": 0, "a6": 0, "a7": 0, "a8": 0, )"
             R"("a9": 0, "a10": 0, "a11": 0, "a12": 0, "a13": 0, "a14": 0, "a15": 0, )"
             R"("a16": 0, "a17": 0, "count": 2}]})")}},
     R"(content/scenes/Bad.json: objects[0].components[0]: key "count" appears twice)"},
    {"scene named unlike its file",
     {{"scenes/Bad.json", R"({"name": "Good", "objects": []})"}},
     R"(content/scenes/Bad.json: "name": must be "Bad", the file's name, got "Good")"},
    {"unknown prefab",
     {{"scenes/Bad.json", Scene(R"({"prefab": "trains/Nope", "name": "T"})")}},
     R"(content/scenes/Bad.json: T: "prefab": prefab 'trains/Nope' cannot be read: file not found)"},
    {"prefab id leaving the prefab folder",
     {{"scenes/Bad.json", Scene(R"({"prefab": "../scenes/Bad", "name": "T"})")}},
     R"(content/scenes/Bad.json: T: "prefab": prefab '../scenes/Bad' cannot be read: bad prefab id '../scenes/Bad')"},
    {"override of a missing object",
     {{"prefabs/P.json", R"({"name": "P", "root": {"name": "P"}})"},
      {"scenes/Bad.json",
       Scene(R"({"prefab": "P", "fields": {"Body:LoaderDoors": {"isOpen": true}}})")}},
     R"(content/scenes/Bad.json: P: fields "Body:LoaderDoors": prefab 'P' has no object 'Body')"},
    {"override of a missing component",
     {{"prefabs/P.json", R"({"name": "P", "root": {"name": "P"}})"},
      {"scenes/Bad.json",
       Scene(R"({"prefab": "P", "name": "Q", "fields": {":LoaderDoors": {"isOpen": true}}})")}},
     R"(content/scenes/Bad.json: Q: fields ":LoaderDoors": no component LoaderDoors on 'P')"},
    {"override field of the wrong type",
     {{"prefabs/P.json",
       R"({"name": "P", "root": {"name": "P", "components": [{"type": "LoaderDoors"}]}})"},
      {"scenes/Bad.json",
       Scene(R"({"prefab": "P", "fields": {":LoaderDoors": {"isOpen": "yes"}}})")}},
     R"(content/scenes/Bad.json: P: component LoaderDoors, field "isOpen": expected bool, got string)"},
    {"prefab that holds itself",
     {{"prefabs/A.json", R"({"name": "A", "root": {"name": "A", "children": [{"prefab": "B"}]}})"},
      {"prefabs/B.json", R"({"name": "B", "root": {"name": "B", "children": [{"prefab": "A"}]}})"},
      {"scenes/Bad.json", Scene(R"({"prefab": "A"})")}},
     R"(content/prefabs/B.json: B/A: "prefab": prefab holds itself: A -> B -> A)"},
};

TEST(LoaderErrorTest, EachBadFileGivesAnErrorNamingFileObjectAndField) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        // The table is const, so the files are copied before the scene list is added.
        auto files = c.files;
        files["scenes.json"] = R"({"scenes": ["Bad"]})";
        TempContent content(files);
        kv::ContentLibrary library(content.root());
        kv::World scratch;
        // The loader is given both the world and the library, so it is declared last and destroyed
        // first.
        kv::SceneLoader build(scratch, library);
        build.BeginScene("Bad");
        // RunToEnd reports failure through its result and leaves the details in errors().
        EXPECT_FALSE(build.RunToEnd());
        // Stops here if the list is empty, since front() on an empty list is undefined.
        ASSERT_FALSE(build.errors().empty());
        EXPECT_EQ(build.errors().front().ToString(), c.error);
        // Discard gives up the partly built objects and EndFrame closes the frame. Only after both
        // is the world expected to be empty.
        build.Discard();
        scratch.EndFrame();
        EXPECT_EQ(scratch.ObjectCount(), 0u) << "a failed build leaves nothing behind";
    }
}

// Two objects with three problems between them: one failing object must not stop the next from
// being checked.
TEST(LoaderErrorTest, EveryProblemOfAFileIsReportedNotJustTheFirst) {
    TempContent content({{"scenes.json", R"({"scenes": ["Bad"]})"},
                         {"scenes/Bad.json", Scene(R"({"name": "A", "layer": -1, "colour": 1},
                                                     {"name": "B", "components": [{"type": "Nope"}]})")}});
    kv::ContentLibrary library(content.root());
    kv::World scratch;
    kv::SceneLoader build(scratch, library);
    build.BeginScene("Bad");
    build.RunToEnd();
    // The errors are joined by line breaks with none at the end. Within A the unknown key comes
    // before the bad layer although the file has them the other way round, so the order is not
    // simply that of the text.
    EXPECT_EQ(build.ErrorText(),
              "content/scenes/Bad.json: A: \"colour\": unknown key\n"
              "content/scenes/Bad.json: A: \"layer\": layer must be 0..31, got -1\n"
              "content/scenes/Bad.json: B: component Nope: unknown component type");
    build.Discard();
}

TEST(ContentLibraryTest, TheContentFolderComesFromTheEnvironmentElseTheSourceTree) {
    const char* saved = std::getenv("KOVALANE_CONTENT");
    // The text has to be copied now, because the pointer from getenv may stop being valid once the
    // variable is changed. A missing variable gives null, which a std::string cannot be built
    // from.
    const std::string keep = saved ? saved : "";
    ::setenv("KOVALANE_CONTENT", "/tmp/elsewhere/content", 1);
    // When the variable is set its value is used as it stands; nothing in this test creates that
    // folder.
    EXPECT_EQ(kv::ContentLibrary::DefaultContentDir(),
              std::filesystem::path("/tmp/elsewhere/content"));
    ::unsetenv("KOVALANE_CONTENT");
    // The test program has no content folder beside it, so the source tree's is used.
    EXPECT_EQ(kv::ContentLibrary::DefaultContentDir(),
              std::filesystem::path(KV_SOURCE_DIR "/content"));
    // Puts the variable back for the tests that follow. If it was not set at the start, the
    // unsetenv above has already restored that state.
    if (saved) ::setenv("KOVALANE_CONTENT", keep.c_str(), 1);
}

// The deep file is 100000 nested arrays, far past the limit of 256. It has to end in an ordinary
// error instead of using up the call stack.
TEST(ContentLibraryTest, MembersKeepFileOrderAndAbsurdNestingIsRefused) {
    TempContent content({{"a.json", R"({"zeta": 1, "alpha": 2, "mid": 3})"},
                         {"deep.json", std::string(100000, '[') + std::string(100000, ']')}});
    kv::ContentLibrary library(content.root());
    std::string error;
    const kv::Value* a = library.Document("a.json", &error);
    ASSERT_NE(a, nullptr) << error;
    ASSERT_EQ(a->AsObject().size(), 3u);
    // The keys are deliberately out of alphabetical order: a sorted container would put alpha
    // first and zeta last.
    EXPECT_EQ(a->AsObject()[0].first, "zeta");
    EXPECT_EQ(a->AsObject()[2].first, "mid");
    // A refused document comes back as null, with the reason in error.
    EXPECT_EQ(library.Document("deep.json", &error), nullptr);
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
}

// The refused names climb out with "..", start at the root, contain an empty part, use a backslash
// or are empty. A name such as trains/Train_0, with a folder in it, stays allowed.
TEST(ContentLibraryTest, NamesThatWouldLeaveTheContentFolderAreRefused) {
    struct Case {
        const char* id;
        bool safe;
    } cases[] = {{"trains/Train_0", true},  {"Convoy", true},       {"../scenes/Alpha", false},
                 {"trains/../../x", false}, {"/etc/passwd", false}, {"trains/", false},
                 {"a//b", false},           {"a\\b", false},        {"", false}};
    for (const Case& c : cases) EXPECT_EQ(kv::ContentLibrary::IsSafeId(c.id), c.safe) << c.id;
    kv::ContentLibrary library(LoaderFixtureContent());
    // The plain name must work, so that the refusal on the next line is not just a missing file.
    EXPECT_TRUE(library.HasPrefab("trains/Wagon"));
    // This path would lead back to the same prefab, so it is the form of the name that is refused,
    // not where it ends up.
    EXPECT_FALSE(library.HasPrefab("../prefabs/trains/Wagon"));
    std::string error;
    // Scene names are held to the same rule as prefab names.
    EXPECT_EQ(library.SceneDocument("../scenes.json", &error), nullptr);
}

// A million keys in one object: checked for repeats each against every other,
// this takes a quarter of an hour and the test runs out of time.
TEST(ContentJson, AnObjectOfManyKeysParses) {
    // The text begins {"0":0,"1":1 and goes on to 999999. All keys differ, so the parser must look
    // through them all without finding a repeat.
    std::string text = "{";
    for (int i = 0; i < 1000000; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    std::string error;
    const kv::Value v = kv::internal::ParseContentJson(text, &error);
    ASSERT_TRUE(error.empty()) << error;
    // The full count shows that no key was dropped or merged on the way.
    EXPECT_EQ(v.Size(), 1000000u);
}

}  // namespace
}  // namespace kvtest
