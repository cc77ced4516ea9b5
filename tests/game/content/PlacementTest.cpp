// Every component the game registers is somewhere a player meets it: in a
// shipped scene or prefab, or added by the game's code while it runs. A
// component built and tested but placed nowhere is a feature nobody sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Reflection.h"

namespace kovalane {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = KV_SOURCE_DIR;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void CollectTypes(const kv::Value& object, std::set<std::string>* types) {
    if (const kv::Value* comps = object.Find("components"))
        for (const kv::Value& c : comps->AsArray())
            if (const kv::Value* type = c.Find("type")) types->insert(type->AsString());
    if (const kv::Value* children = object.Find("children"))
        for (const kv::Value& child : children->AsArray()) CollectTypes(child, types);
    if (const kv::Value* objects = object.Find("objects"))
        for (const kv::Value& o : objects->AsArray()) CollectTypes(o, types);
    if (const kv::Value* root = object.Find("root")) CollectTypes(*root, types);  // a prefab
}

// Types the game's own code matches with a regex over its sources.
std::set<std::string> ScanGameSources(const std::regex& pattern) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

// Kept on purpose outside every scene, each for its reason.
const std::set<std::string> kNotPlacedOnPurpose = {
    "testmenu",             // advert test buttons for development builds
    "ClickEventManager",    // no behaviour: the screen-wide listener never names a button to it
    "SoundTextureChanger",  // the older sound button; the settings page's toggle replaced it
    "TitlePageHandler",     // the launch goes through the splash; a title scene is optional
};

// Types still to be laid on the lines by their generators. Remove a name as
// it is placed: the test below fails once a listed type is placed, so the
// list only shrinks (today it is empty: the road traffic is on the lines).
const std::set<std::string> kAwaitingPlacement = {};

struct Placement {
    std::set<std::string> placed;  // in a scene or prefab file
    std::set<std::string> byCode;  // added by the game at run time
    std::set<std::string> game;    // every component type the game registers
};

Placement Survey() {
    Placement p;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "content")) {
        if (entry.path().extension() != ".json") continue;
        const std::string rel = entry.path().lexically_relative(kSource / "content").string();
        if (rel.rfind("scenes", 0) != 0 && rel.rfind("prefabs", 0) != 0) continue;
        std::string error;
        const kv::Value doc = kv::Value::ParseJson(ReadFile(entry.path()), &error);
        EXPECT_TRUE(error.empty()) << rel << ": " << error;
        CollectTypes(doc, &p.placed);
    }
    p.byCode = ScanGameSources(std::regex(R"(AddComponent<\s*([A-Za-z_][A-Za-z0-9_]*)\s*>)"));
    for (const std::string& name : ScanGameSources(
             std::regex(R"(KV_REGISTER_COMPONENT\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*\))"))) {
        const kv::TypeInfo* info = kv::TypeRegistry::Get().Find(name);
        if (info && info->isComponent) p.game.insert(name);
    }
    return p;
}

TEST(Placement, EveryGameComponentIsInAShippedSceneOrMadeByTheGame) {
    const Placement p = Survey();
    ASSERT_GT(p.game.size(), 80u) << "the survey found the game's component types";
    for (const std::string& name : p.game) {
        const bool reached = p.placed.count(name) || p.byCode.count(name);
        if (kNotPlacedOnPurpose.count(name) || kAwaitingPlacement.count(name)) continue;
        EXPECT_TRUE(reached) << name << " is registered but sits in no scene or prefab, and "
                             << "no code adds it";
    }
}

TEST(Placement, TheListsOfUnplacedTypesNameOnlyUnplacedGameTypes) {
    const Placement p = Survey();
    for (const auto* list : {&kNotPlacedOnPurpose, &kAwaitingPlacement})
        for (const std::string& name : *list) {
            EXPECT_TRUE(p.game.count(name)) << name << " is not a component type of the game";
            EXPECT_FALSE(p.placed.count(name)) << name << " is placed now: take it off its list";
        }
}

// The parts the menu and the runs were missing until now, by name, so a
// regenerated scene cannot drop them unnoticed.
TEST(Placement, TheMenuAndEveryRunCarryTheirPopUpAnimationsAndAchievements) {
    for (const char* scene :
         {"GameUI", "FreeMode-Unlimited", "Game_levels", "MultiPlayerMode", "TutorialMode"}) {
        std::set<std::string> types;
        std::string error;
        CollectTypes(
            kv::Value::ParseJson(
                ReadFile(kSource / "content" / "scenes" / (std::string(scene) + ".json")), &error),
            &types);
        ASSERT_TRUE(error.empty()) << scene << ": " << error;
        EXPECT_TRUE(types.count("AchivementHandler")) << scene;
        if (std::string(scene) == "GameUI") {
            for (const char* t :
                 {"AchievementsPage", "LeaderboardPage", "PrizeHandler", "AutoScale"})
                EXPECT_TRUE(types.count(t)) << scene << " " << t;
        } else {
            for (const char* t : {"MoveUIBase", "ButtonAnims", "TimerForLevels", "glowingA",
                                  "dollerrotation", "BestRunRecorder", "LevelEnabler"})
                EXPECT_TRUE(types.count(t)) << scene << " " << t;
        }
    }
    std::set<std::string> boot;
    std::string error;
    CollectTypes(
        kv::Value::ParseJson(ReadFile(kSource / "content" / "scenes" / "Boot.json"), &error),
        &boot);
    for (const char* t : {"rate", "DontDestroy", "DontDestroyOnLoad", "SpriteScaleController"})
        EXPECT_TRUE(boot.count(t)) << "Boot " << t;
}

}  // namespace
}  // namespace kovalane
