// Every text the game draws on a panel, a bar or a button must stand out from
// what it is drawn on: a white name on the High-Speed train's near-white bar
// could not be read at all. The check reads the interface's own draw list, so
// it sees the colours as they are drawn, in order, with translucent backings
// laid over whatever lies under them (the 3D view counts as a mid grey).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/internal/UiSystem.h"
#include "game/core/GlobalVariables.h"
#include "support/EngineHarness.h"

namespace {

using kovalane::GlobalVariables;
using kv::GameObject;
using kv::UiDrawCommand;
using kv::Vec4;
using kv::testing::EngineHarness;

// Large text on its backing, as the usual guidance for legibility has it;
// every caption of the game is 20 reference pixels or more.
constexpr float kMinimumContrast = 3.0f;

float Linear(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Vec4& c) {
    return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}
float Contrast(const Vec4& a, const Vec4& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool Holds(const UiDrawCommand& shape, float x, float y) {
    const Vec4& r = shape.rect;
    if (x < r.x || y < r.y || x > r.x + r.z || y > r.y + r.w) return false;
    if (shape.clip.z > 0 && (x < shape.clip.x || x > shape.clip.x + shape.clip.z ||
                             y < shape.clip.y || y > shape.clip.y + shape.clip.w))
        return false;
    return true;
}

// A flat backing: a shape that fills its rectangle, unturned (icons, stars,
// hands and arrows leave most of theirs empty).
bool IsBacking(const UiDrawCommand& c) {
    if (c.kind != UiDrawCommand::Kind::Shape || c.rotationDegrees != 0 || c.fillAmount < 1)
        return false;
    return c.shape == kv::UiShape::Rectangle || c.shape == kv::UiShape::RoundedRectangle ||
           c.shape == kv::UiShape::Circle;
}

struct Problem {
    std::string text;
    float contrast;
};

/// Texts of the list whose colour is too close to the colour under them.
std::vector<Problem> LowContrastTexts(const kv::UiDrawList& list) {
    std::vector<Problem> out;
    const auto& cmds = list.commands;
    for (size_t k = 0; k < cmds.size(); ++k) {
        const UiDrawCommand& t = cmds[k];
        if (t.kind != UiDrawCommand::Kind::Text || t.text.empty() || t.color.w < 0.5f) continue;
        const float x = t.rect.x + t.rect.z * 0.5f, y = t.rect.y + t.rect.w * 0.5f;
        // What lies under the text's centre, composited back to front.
        Vec4 under(0.5f, 0.5f, 0.5f, 1);
        float cover = 0;
        for (size_t j = 0; j < k; ++j) {
            const UiDrawCommand& s = cmds[j];
            if (!IsBacking(s) || !Holds(s, x, y)) continue;
            const float a = s.color.w;
            under = Vec4(under.x * (1 - a) + s.color.x * a, under.y * (1 - a) + s.color.y * a,
                         under.z * (1 - a) + s.color.z * a, 1);
            cover = cover + a * (1 - cover);
        }
        if (cover < 0.5f) continue;  // over the 3D view: its outline and shadow carry it
        const float c = Contrast(t.color, under);
        if (c < kMinimumContrast) out.push_back({t.text, c});
    }
    return out;
}

std::string Describe(const std::vector<Problem>& problems) {
    std::ostringstream s;
    for (const Problem& p : problems) s << "\n  \"" << p.text << "\" contrast " << p.contrast;
    return s.str();
}

class Contrast : public ::testing::Test {
protected:
    EngineHarness h{KV_CONTENT_DIR};

    void Open(const char* scene) {
        ASSERT_TRUE(kv::Scenes::Load(scene)) << scene;
        h.Frames(3);
    }
    void Expect(const std::string& what) {
        for (const auto& [w, hgt] : {std::pair{1280, 800}, std::pair{800, 480}}) {
            kv::UiDrawList list;
            h.engine().ui().BuildDrawList(list, w, hgt);
            const std::vector<Problem> problems = LowContrastTexts(list);
            EXPECT_TRUE(problems.empty())
                << what << " at " << w << "x" << hgt << ":" << Describe(problems);
        }
    }
};

// The check itself: a white title on a near-white bar is caught, on a dark
// bar it passes, and a text over the bare 3D view is left to its shadow.
TEST(ContrastCheck, FindsLightOnLightAndPassesDarkBackings) {
    auto shape = [](Vec4 colour) {
        UiDrawCommand c;
        c.kind = UiDrawCommand::Kind::Shape;
        c.shape = kv::UiShape::RoundedRectangle;
        c.rect = Vec4(0, 0, 200, 60);
        c.color = colour;
        return c;
    };
    auto text = [](Vec4 colour) {
        UiDrawCommand c;
        c.kind = UiDrawCommand::Kind::Text;
        c.rect = Vec4(20, 10, 160, 40);
        c.text = "High-Speed";
        c.color = colour;
        return c;
    };
    const Vec4 white(1, 1, 1, 1), nearWhite(0.94f, 0.94f, 0.96f, 1), navy(0.08f, 0.1f, 0.14f, 1);
    kv::UiDrawList list;
    list.commands = {shape(nearWhite), text(white)};
    EXPECT_EQ(LowContrastTexts(list).size(), 1u);
    list.commands = {shape(navy), text(white)};
    EXPECT_TRUE(LowContrastTexts(list).empty());
    list.commands = {shape(nearWhite), text(navy)};
    EXPECT_TRUE(LowContrastTexts(list).empty());
    list.commands = {text(white)};
    EXPECT_TRUE(LowContrastTexts(list).empty()) << "nothing under it but the 3D view";
    // A dark bar at a fifth of full strength over a white panel is still white.
    list.commands = {shape(white), shape(Vec4(0.08f, 0.1f, 0.14f, 0.2f)), text(white)};
    EXPECT_EQ(LowContrastTexts(list).size(), 1u);
}

TEST_F(Contrast, EveryMenuPage) {
    Open("GameUI");
    GameObject* canvas = h.world().FindByPath("MenuCanvas", true);
    ASSERT_NE(canvas, nullptr);
    std::vector<GameObject*> pages;
    for (GameObject* c : canvas->children())
        if (c->name().find("Page") != std::string::npos) pages.push_back(c);
    ASSERT_GE(pages.size(), 5u);
    for (GameObject* page : pages) {
        for (GameObject* other : pages) other->SetActive(other == page);
        Expect("menu " + page->name());
    }
    GameObject* details = h.world().FindByPath("MenuCanvas/LevelPage/LevelDetails", true);
    ASSERT_NE(details, nullptr);
    for (GameObject* other : pages) other->SetActive(other->name() == "LevelPage");
    details->SetActive(true);
    Expect("menu LevelDetails");
}

// Each train's card in the garage, its header in the train's own colour.
TEST_F(Contrast, EveryTrainCardInTheGarage) {
    Open("TrainSelectionPage");
    GameObject* cards = h.world().FindByPath("GarageUI/Cards", true);
    ASSERT_NE(cards, nullptr);
    ASSERT_GE(cards->children().size(), 7u);
    for (GameObject* card : cards->children()) {
        for (GameObject* other : cards->children()) other->SetActive(other == card);
        Expect("garage " + card->name());
    }
}

// Every pop-up and the HUD of each driving scene, each canvas on its own.
TEST_F(Contrast, EveryDrivingScreenAndPopUp) {
    for (const char* scene : {"Game_levels", "FreeMode-Unlimited", "MultiPlayerMode", "Boot"}) {
        GlobalVariables::isMultiPlayerMode = std::string(scene) == "MultiPlayerMode";
        Open(scene);
        std::vector<kv::Canvas*> roots;
        for (kv::Canvas* c : h.world().FindObjectsOfType<kv::Canvas>(true)) {
            bool nested = false;
            for (GameObject* p = c->gameObject().parent(); p; p = p->parent())
                if (p->GetComponent<kv::Canvas>()) nested = true;
            if (!nested) roots.push_back(c);
        }
        for (kv::Canvas* shown : roots) {
            std::vector<std::pair<GameObject*, bool>> was;
            for (kv::Canvas* c : roots) {
                was.push_back({&c->gameObject(), c->gameObject().activeSelf()});
                c->setEnabled(c == shown);
            }
            shown->gameObject().SetActive(true);
            Expect(std::string(scene) + " " + shown->gameObject().name());
            for (auto& [o, active] : was) o->SetActive(active);
        }
    }
}

}  // namespace
