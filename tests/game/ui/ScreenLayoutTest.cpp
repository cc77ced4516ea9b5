// Every screen of the game laid out on the window shapes players have, from
// the smallest phone to the widest: no text may sit across a control it is
// not written on, no text may be too small to read, and a pop-up that leaves
// the race running must leave the race's progress bar in view.
//
// A text's box here is its ink, not its element: the line's measured width
// placed by its alignment, and its font's line height, centred vertically,
// as the renderer draws it. A text inside a control (a button's caption, the
// marks on a slider) must lie wholly inside it or wholly outside it: a
// caption hanging over its own control's edge is the fault players see.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/internal/DebugOverlay.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UiSystem.h"
#include "game/core/GlobalVariables.h"
#include "support/EngineHarness.h"

namespace {

using kovalane::GlobalVariables;
using kv::GameObject;
using kv::Vec4;
using kv::testing::EngineHarness;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A capital letter shorter than this on the window is not read at a glance
// (the 20-pixel captions of the menu came out under 8 on the smallest phone).
constexpr float kReadableCapPixels = 8.5f;
// Edges that merely touch are not an overlap: rounding puts them a pixel in.
constexpr float kTouch = 1.0f;

struct Size {
    int w, h;
};
const Size kSizes[] = {{800, 480}, {1280, 800}, {1920, 1080}, {2400, 1080}};

bool Overlap(const Vec4& a, const Vec4& b) {
    return a.x + a.z - kTouch > b.x && b.x + b.z - kTouch > a.x && a.y + a.w - kTouch > b.y &&
           b.y + b.w - kTouch > a.y;
}

bool Inside(const Vec4& inner, const Vec4& outer) {
    return inner.x >= outer.x - kTouch && inner.y >= outer.y - kTouch &&
           inner.x + inner.z <= outer.x + outer.z + kTouch &&
           inner.y + inner.w <= outer.y + outer.w + kTouch;
}

std::string Str(const Vec4& r) {
    std::ostringstream s;
    s << "(" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " "
      << static_cast<int>(r.z) << "x" << static_cast<int>(r.w) << ")";
    return s.str();
}

bool IsAncestor(const GameObject* maybe, const GameObject* of) {
    for (const GameObject* p = of->parent(); p; p = p->parent())
        if (p == maybe) return true;
    return false;
}

const kv::FontAtlas& Font() {
    static kv::FontAtlas* font = [] {
        auto* f = new kv::FontAtlas;
        std::string error;
        if (!f->Load(kFontPath, &error)) ADD_FAILURE() << error;
        return f;
    }();
    return *font;
}

class ScreenLayout : public ::testing::Test {
protected:
    EngineHarness h{KV_CONTENT_DIR};

    void Open(const char* scene) {
        ASSERT_TRUE(kv::Scenes::Load(scene)) << scene;
        h.Frames(3);
    }

    /// Everything shown now, checked at every window shape. `layer` names the
    /// root canvas looked at; texts and controls of other canvases are not
    /// compared (a pop-up's backdrop hides the HUD behind it).
    void Check(const std::string& what, GameObject* layer) {
        kv::UiSystem& ui = h.engine().ui();
        for (const Size& size : kSizes) {
            ui.Layout(size.w, size.h);
            std::vector<GameObject*> controls, backings;
            std::vector<const kv::Text*> texts;
            Walk(layer, controls, backings, texts);
            for (const kv::Text* text : texts) {
                const GameObject& owner = text->gameObject();
                Vec4 box, local;
                if (!ui.WindowRect(owner, &box) || !ui.LocalRect(owner, &local) || local.z <= 0)
                    continue;
                const float scale = box.z / local.z;
                const float em = static_cast<float>(text->fontSize) * scale;
                const float cap = Font().Find(U'H').max.y * em / kv::FontAtlas::kBakeSize;
                const std::string where = what + " at " + std::to_string(size.w) + "x" +
                                          std::to_string(size.h) + ": " + owner.Path() + " \"" +
                                          text->text + "\"";
                EXPECT_GE(cap, kReadableCapPixels) << where << " capitals " << cap << " px";
                const Vec4 ink = Ink(*text, box, em);
                for (GameObject* control : controls) {
                    if (control == &owner) continue;
                    Vec4 c;
                    if (!ui.WindowRect(*control, &c)) continue;
                    if (IsAncestor(control, &owner)) {
                        EXPECT_TRUE(Inside(ink, c) || !Overlap(ink, c))
                            << where << " " << Str(ink) << " hangs over the edge of its own "
                            << control->Path() << " " << Str(c);
                    } else {
                        EXPECT_FALSE(Overlap(ink, c)) << where << " " << Str(ink) << " lies over "
                                                      << control->Path() << " " << Str(c);
                    }
                }
                // Nor over another group's backing panel: a caption belongs to
                // what its own parent holds, and a full-window dimmer is no panel.
                // A text on its own backing hides nothing more by lying over
                // what that backing already covers (a close button on a band).
                const bool onItsOwnBacking =
                    std::any_of(backings.begin(), backings.end(), [&](GameObject* b) {
                        Vec4 r;
                        return IsAncestor(b, &owner) && ui.WindowRect(*b, &r) && Inside(ink, r);
                    });
                for (GameObject* backing : backings) {
                    if (onItsOwnBacking) break;
                    if (IsAncestor(backing, &owner) || backing == &owner) continue;
                    if (owner.parent() && IsAncestor(owner.parent(), backing)) continue;
                    const bool partOfTheSameControl =
                        std::any_of(controls.begin(), controls.end(), [&](GameObject* c) {
                            return IsAncestor(c, &owner) && IsAncestor(c, backing);
                        });
                    if (partOfTheSameControl) continue;
                    Vec4 b;
                    if (!ui.WindowRect(*backing, &b) || b.z <= 0 || b.w <= 0) continue;
                    if (b.z >= float(size.w) - kTouch && b.w >= float(size.h) - kTouch) continue;
                    EXPECT_FALSE(Overlap(ink, b)) << where << " " << Str(ink) << " lies over "
                                                  << backing->Path() << " " << Str(b);
                }
            }
        }
    }

    /// Each pop-up canvas of the scene shown on its own, then the HUD alone.
    void CheckEveryCanvas(const std::string& scene) {
        std::vector<kv::Canvas*> roots;
        for (kv::Canvas* c : h.world().FindObjectsOfType<kv::Canvas>(true)) {
            bool nested = false;
            for (GameObject* p = c->gameObject().parent(); p; p = p->parent())
                if (p->GetComponent<kv::Canvas>()) nested = true;
            if (!nested && c->gameObject().activeInHierarchy()) roots.push_back(c);
        }
        ASSERT_FALSE(roots.empty()) << scene;
        std::vector<bool> was;
        for (kv::Canvas* c : roots) was.push_back(c->enabled());
        for (kv::Canvas* shown : roots) {
            for (kv::Canvas* c : roots) c->setEnabled(c == shown);
            Check(scene + " " + shown->gameObject().name(), &shown->gameObject());
        }
        for (size_t k = 0; k < roots.size(); ++k) roots[k]->setEnabled(was[k]);
    }

private:
    static Vec4 Ink(const kv::Text& text, const Vec4& box, float em) {
        const kv::Vec2 m = Font().MeasureText(text.text, em);
        const float w = m.x;
        float x = box.x + (box.z - w) * 0.5f;
        if (text.alignment == kv::UiTextAlign::Left) x = box.x;
        if (text.alignment == kv::UiTextAlign::Right) x = box.x + box.z - w;
        return Vec4(x, box.y + (box.w - m.y) * 0.5f, w, m.y);
    }

    void Walk(GameObject* o, std::vector<GameObject*>& controls, std::vector<GameObject*>& backings,
              std::vector<const kv::Text*>& texts) {
        if (!o->activeInHierarchy()) return;
        if (auto* c = o->GetComponent<kv::Canvas>(); c && !c->enabled()) return;
        auto* b = o->GetComponent<kv::Button>();
        auto* s = o->GetComponent<kv::Slider>();
        if ((b && b->enabled()) || (s && s->enabled())) controls.push_back(o);
        if (auto* i = o->GetComponent<kv::Image>(); i && i->enabled() && i->color.a > 0.3f)
            backings.push_back(o);
        if (auto* t = o->GetComponent<kv::Text>();
            t && t->enabled() && !t->text.empty() && t->color.a > 0.05f &&
            o->name() != "Shadow")  // a text's shadow is the text once more, two pixels off
            texts.push_back(t);
        for (GameObject* child : o->children()) Walk(child, controls, backings, texts);
    }
};

struct GameScene {
    const char* scene;
    bool race;
};

TEST_F(ScreenLayout, DrivingScreensAndTheirPopUps) {
    const GameScene scenes[] = {{"Game_levels", false},
                                {"FreeMode-Unlimited", false},
                                {"TutorialMode", false},
                                {"MultiPlayerMode", true}};
    for (const GameScene& s : scenes) {
        GlobalVariables::isMultiPlayerMode = s.race;
        Open(s.scene);
        CheckEveryCanvas(s.scene);
    }
}

TEST_F(ScreenLayout, EveryMenuPage) {
    Open("GameUI");
    GameObject* canvas = h.world().FindByPath("MenuCanvas", true);
    ASSERT_NE(canvas, nullptr);
    std::vector<GameObject*> pages;
    for (GameObject* c : canvas->children())
        if (c->name().size() > 4 && c->name().find("Page") != std::string::npos) pages.push_back(c);
    ASSERT_GE(pages.size(), 5u);
    for (GameObject* page : pages) {
        for (GameObject* other : pages) other->SetActive(other == page);
        Check("menu " + page->name(), canvas);
    }
    // A level's details open over the level list when its card is tapped.
    GameObject* details = h.world().FindByPath("MenuCanvas/LevelPage/LevelDetails", true);
    ASSERT_NE(details, nullptr);
    for (GameObject* other : pages) other->SetActive(other->name() == "LevelPage");
    details->SetActive(true);
    Check("menu LevelDetails", details);
}

// While the race looks for an opponent the race is already laid out behind
// the search panel; the progress bar must not disappear under it.
TEST_F(ScreenLayout, RaceSearchLeavesTheProgressBarInView) {
    GlobalVariables::isMultiPlayerMode = true;
    Open("MultiPlayerMode");
    GameObject* panel = h.world().FindByPath("ServerSearching/Panel", true);
    GameObject* bar = h.world().FindByPath("MapPanel/Bar", true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bar, nullptr);
    for (const char* root : {"ServerSearching", "MapPanel"})
        h.world().FindByPath(root, true)->GetComponent<kv::Canvas>()->setEnabled(true);
    for (const Size& size : kSizes) {
        h.engine().ui().Layout(size.w, size.h);
        Vec4 p, b;
        ASSERT_TRUE(h.engine().ui().WindowRect(*panel, &p)) << "search panel not laid out";
        ASSERT_TRUE(h.engine().ui().WindowRect(*bar, &b)) << "progress bar not laid out";
        EXPECT_FALSE(Overlap(p, b))
            << size.w << "x" << size.h << ": panel " << Str(p) << " covers the bar " << Str(b);
    }
}

// The F3 overlay is drawn over the HUD; the pause button in the top-left
// corner must stay in sight (and in reach) while it shows, with a tall list of
// the game's own lines too.
TEST_F(ScreenLayout, DebugOverlayLeavesThePauseButtonClear) {
    Open("Game_levels");
    GameObject* pause = h.world().FindByPath("GamePlayUICanvas/PauseButton", true);
    ASSERT_NE(pause, nullptr);
    kv::DebugOverlay overlay;
    overlay.setVisible(true);
    for (int k = 0; k < 12; ++k)
        kv::DebugOverlay::SetLine("line" + std::to_string(k), "a long line of state");
    for (const Size& size : kSizes) {
        h.engine().ui().Layout(size.w, size.h);
        Vec4 button;
        ASSERT_TRUE(h.engine().ui().WindowRect(*pause, &button));
        kv::UiDrawList list;
        overlay.Draw(list, kv::OverlayFrameInfo{1, 0, "Game_levels"}, kv::RenderStats{}, size.w,
                     size.h);
        ASSERT_FALSE(list.commands.empty());
        const Vec4 panel = list.commands.front().rect;
        EXPECT_FALSE(Overlap(panel, button))
            << size.w << "x" << size.h << ": overlay " << Str(panel) << " over the pause button "
            << Str(button);
        EXPECT_GT(panel.z, 240.f) << "the overlay has room to read";
        EXPECT_LE(panel.x + panel.z, static_cast<float>(size.w)) << "inside the window";
    }
    kv::DebugOverlay::ClearLines();
}

}  // namespace
