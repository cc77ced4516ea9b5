// Hit testing: what a finger at a point touches, front to back. Later
// siblings and children lie on top of earlier ones, canvases with a higher
// sort order on top of lower ones; only raycast targets count, and disabled
// canvases, inactive objects and clipped-away content are never hit.

#include <functional>

#include "UiTestSupport.h"

namespace {

using kv::GameObject;
using kv::Vec2;
using kvtest::UiFixture;

// The HUD (order 0, made last) lies under a pop-up canvas (order 5, made first).
//   HUD:   Back (whole screen, no raycast) > Panel (100..500 x 100..400) > Icon (child of
//          Panel, 150..250 x 150..250) ; Over (sibling after Panel, 400..600 x 300..500);
//          Label (text with raycast off, 300..400 x 150..250)
//   Popup: Card (900..1100 x 600..700)
struct Scene {
    UiFixture f;
    GameObject* popup;
    GameObject* hud;
    GameObject *back, *panel, *icon, *over, *label, *card;

    Scene() {
        popup = f.Canvas("Popup", 5);
        card = f.Box("Card", popup, {900, 600, 200, 100});
        hud = f.Canvas("Hud", 0);
        back = f.Box("Back", hud, {0, 0, 1280, 800});
        back->GetComponent<kv::Image>()->raycastTarget = false;
        panel = f.Box("Panel", hud, {100, 100, 400, 300});
        icon = f.Box("Icon", panel, {50, 50, 100, 100});
        over = f.Box("Over", hud, {400, 300, 200, 200});
        label = f.Element("Label", panel, {0, 0}, {200, 50}, {100, 100}, {0, 0});
        label->AddComponent<kv::Text>()->text = "coins";
        f.ui.Layout(1280, 800);
    }
};

TEST(HitTest, FrontToBackOrder) {
    struct Case {
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{200, 200}, "Icon"},   // a child lies on its parent
        {{120, 120}, "Panel"},  // the parent where the child is not
        {{450, 350}, "Over"},   // a later sibling lies on an earlier one
        {{350, 200}, "Panel"},  // the label lets the finger through
        {{1000, 650}, "Card"},  // the pop-up canvas
        {{700, 700}, ""},       // only the background, which takes no fingers
        {{-5, 200}, ""},        // outside the window
    };
    Scene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(s.f.HitName(c.at), c.expected);
    }
}

TEST(HitTest, WhatStopsBeingHittable) {
    struct Case {
        const char* what;
        Vec2 at;
        std::function<void(Scene&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"raycast off falls through",
         {200, 200},
         [](Scene& s) { s.icon->GetComponent<kv::Image>()->raycastTarget = false; },
         "Panel"},
        {"raycast on for a text",
         {350, 200},
         [](Scene& s) { s.label->GetComponent<kv::Text>()->raycastTarget = true; },
         "Label"},
        {"inactive object", {450, 350}, [](Scene& s) { s.over->SetActive(false); }, "Panel"},
        {"inactive parent hides its children",
         {200, 200},
         [](Scene& s) { s.panel->SetActive(false); },
         ""},
        {"disabled image",
         {200, 200},
         [](Scene& s) { s.icon->GetComponent<kv::Image>()->setEnabled(false); },
         "Panel"},
        {"disabled canvas",
         {1000, 650},
         [](Scene& s) { s.popup->GetComponent<kv::Canvas>()->setEnabled(false); },
         ""},
        {"a background moved to the end of its siblings covers them",
         {200, 200},
         [](Scene& s) {
             s.back->GetComponent<kv::Image>()->raycastTarget = true;
             s.back->SetParent(nullptr, false);
             s.back->SetParent(s.hud, false);  // now the last child
         },
         "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.change(s);
        EXPECT_EQ(s.f.HitName(c.at), c.expected);
    }
}

TEST(HitTest, SortOrderBeatsCreationOrderAndTreeOrderBreaksTies) {
    UiFixture f;
    GameObject* high = f.Canvas("High", 3);
    f.Box("HighBox", high, {0, 0, 100, 100});
    GameObject* low = f.Canvas("Low", 1);
    f.Box("LowBox", low, {0, 0, 100, 100});
    EXPECT_EQ(f.HitName({50, 50}), "HighBox");

    low->GetComponent<kv::Canvas>()->sortOrder = 3;  // a tie: the later root wins
    EXPECT_EQ(f.HitName({50, 50}), "LowBox");
    // Re-enabling the first canvas does not move it up: order comes from the scene.
    high->GetComponent<kv::Canvas>()->setEnabled(false);
    high->GetComponent<kv::Canvas>()->setEnabled(true);
    EXPECT_EQ(f.HitName({50, 50}), "LowBox");
}

TEST(HitTest, NestedCanvasIsAGroupOfItsParent) {
    UiFixture f;
    GameObject* top = f.Canvas("Top", 9);
    GameObject* under = f.Canvas("Under", 0);
    f.Box("UnderBox", under, {0, 0, 100, 100});
    GameObject* group = f.world.CreateObject("Group", top);
    group->AddComponent<kv::Canvas>()->sortOrder = -50;  // ignored: it sits in Top
    f.Box("GroupBox", group, {0, 0, 100, 100});
    EXPECT_EQ(f.HitName({50, 50}), "GroupBox");
    group->GetComponent<kv::Canvas>()->setEnabled(false);
    EXPECT_EQ(f.HitName({50, 50}), "UnderBox");
    EXPECT_FALSE(f.ui.IsClickable(*group->children()[0]));
}

TEST(HitTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* needle = f.Element("Needle", hud, {0.5f, 0.5f}, {0, 0}, {200, 10});
    needle->AddComponent<kv::Image>();
    needle->transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(f.HitName({640, 480}), "Needle");  // along the turned needle
    EXPECT_EQ(f.HitName({720, 400}), "");        // where it would be unturned
    needle->transform().localScale = {0, 0, 1};  // shrunk to nothing
    EXPECT_EQ(f.HitName({640, 400}), "");
}

TEST(HitTest, ScrolledOutContentIsClippedAway) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* view = f.Box("View", hud, {100, 100, 200, 200});
    auto* scroll = view->AddComponent<kv::ScrollView>();
    GameObject* content = f.Element("Content", view, {0, 1}, {0, 0}, {200, 600}, {0, 1});
    scroll->content = content;
    f.Box("Row0", content, {0, 500, 200, 100});  // visible: the top of the view
    f.Box("Row4", content, {0, 300, 200, 100});  // just below the view
    EXPECT_EQ(f.HitName({150, 250}), "Row0");
    EXPECT_EQ(f.HitName({150, 50}), "");  // Row4 lies here, outside the view
    kv::UiDrawList list;
    f.ui.BuildDrawList(list);
    for (const auto& c : list.commands)
        if (c.rect.y < 100) {
            EXPECT_GT(c.clip.z, 0) << "content below the view carries its clip";
        }
}

}  // namespace
