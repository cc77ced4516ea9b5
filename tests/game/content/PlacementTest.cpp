// Every component the game registers is somewhere a player meets it: in a
// shipped scene or prefab, or added by the game's code while it runs. A
// component built and tested but placed nowhere is a feature nobody sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    "TrainWheels",          // the older wheel follower; WheelSpin turns them by the car's own roll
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

// ---- pop-up panels

bool HasType(const kv::Value& object, const std::string& type) {
    if (const kv::Value* comps = object.Find("components"))
        for (const kv::Value& c : comps->AsArray())
            if (const kv::Value* t = c.Find("type"); t && t->AsString() == type) return true;
    return false;
}

bool AnyBelow(const kv::Value& object, const std::string& type) {
    if (const kv::Value* children = object.Find("children"))
        for (const kv::Value& child : children->AsArray())
            if (HasType(child, type) || AnyBelow(child, type)) return true;
    return false;
}

// An object hidden when its scene starts: inactive, or its canvas switched off.
bool StartsHidden(const kv::Value& object) {
    if (const kv::Value* active = object.Find("active"); active && !active->AsBool()) return true;
    if (const kv::Value* comps = object.Find("components"))
        for (const kv::Value& c : comps->AsArray()) {
            const kv::Value* type = c.Find("type");
            const kv::Value* enabled = c.Find("enabled");
            if (type && type->AsString() == "Canvas" && enabled && !enabled->AsBool()) return true;
        }
    return false;
}

// A pop-up panel: something that starts hidden and holds controls, shown over
// the screen by a command. Each is "scene: path".
void CollectPopUps(const kv::Value& object, const std::string& scene, const std::string& path,
                   std::vector<std::pair<std::string, const kv::Value*>>* out) {
    const std::string here = path.empty() ? object.Find("name")->AsString()
                                          : path + "/" + object.Find("name")->AsString();
    if (StartsHidden(object) && !HasType(object, "Button") && AnyBelow(object, "Button"))
        out->emplace_back(scene + ": " + here, &object);
    if (const kv::Value* children = object.Find("children"))
        for (const kv::Value& child : children->AsArray()) CollectPopUps(child, scene, here, out);
}

// Hidden panels with controls that are not pop-ups, or animate their own way.
bool NotAnAnimatedPopUp(const std::string& where) {
    // The menu's pages fill the screen and replace each other; they are not
    // laid over anything.
    static const std::regex kMenuPage(R"(^GameUI: MenuCanvas/[A-Za-z]+Page$)");
    if (std::regex_match(where, kMenuPage)) return true;
    static const std::set<std::string> kOthers = {
        // The garage's controls come up once its camera has arrived: a screen.
        "TrainSelectionPage: GarageUI",
        // The launch bonus pop-ups grow in with their own scale effect.
        "Boot: LaunchCanvas/Welcomepopup",
        "Boot: LaunchCanvas/Welcomebackpoup",
    };
    if (kOthers.count(where)) return true;
    // The tutorial's hint backdrop stops game time while it is up; its
    // pointing hand is what moves, and the instruction handler drives it.
    return where.size() > 23 &&
           where.compare(where.size() - 23, 23, "InstructionCanvas/InsBG") == 0;
}

TEST(Placement, EveryPopUpPanelPlaysItsElementsInAndOut) {
    std::vector<std::unique_ptr<kv::Value>> docs;
    std::vector<std::pair<std::string, const kv::Value*>> popUps;
    for (const auto& entry : fs::directory_iterator(kSource / "content" / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        docs.push_back(
            std::make_unique<kv::Value>(kv::Value::ParseJson(ReadFile(entry.path()), &error)));
        ASSERT_TRUE(error.empty()) << entry.path() << ": " << error;
        for (const kv::Value& o : docs.back()->Find("objects")->AsArray())
            CollectPopUps(o, entry.path().stem().string(), "", &popUps);
    }
    std::set<std::string> seen;
    for (const auto& [where, panel] : popUps) {
        seen.insert(where);
        if (NotAnAnimatedPopUp(where)) continue;
        EXPECT_TRUE(HasType(*panel, "ButtonAnims")) << where << " has no ButtonAnims";
        EXPECT_TRUE(HasType(*panel, "MoveUIBase") || AnyBelow(*panel, "MoveUIBase"))
            << where << " has no animated element (MoveUIBase)";
    }
    // The survey finds the pop-ups a player meets, so a change to what counts
    // as one cannot quietly empty it.
    for (const char* known :
         {"GameUI: MenuCanvas/LevelPage/LevelDetails", "Boot: AdManager/RatePrompt",
          "FreeMode-Unlimited: PausePopUp", "Game_levels: LevelComplete",
          "MultiPlayerMode: ShareCanvas", "TutorialMode: TutorialComplete"})
        EXPECT_TRUE(seen.count(known)) << known << " is not found as a pop-up";
}

}  // namespace
}  // namespace kovalane
