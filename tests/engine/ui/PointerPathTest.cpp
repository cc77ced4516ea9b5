// Fingers on elements: the order of down, up, click and drag calls; hold
// buttons; what a scripted Press, Release and Click reach (the same path as
// a finger), and what is "not clickable".

#include <functional>

#include "UiTestSupport.h"
#include "engine/scene/Reflection.h"

namespace {

using kv::GameObject;
using kv::PointerPhase;
using kv::Vec2;
using kvtest::UiFixture;
using Events = std::vector<std::string>;

// The press goes to the closest ancestor-or-self that takes pointers, so an icon drawn on a button
// needs no handler and does not block it.
TEST(PointerPath, TapGivesDownUpClickInOrderToTheNearestHandler) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* horn = f.Box("Horn", hud, {1000, 100, 128, 128});
    f.Record(horn);
    // In window pixels the glyph covers 1032..1096 by 132..196, so the tap at (1064, 164) hits its
    // centre and not the bare horn.
    GameObject* glyph = f.Box("Glyph", horn, {32, 32, 64, 64});  // no handler of its own
    (void)glyph;
    f.Tap({1064, 164});  // on the glyph: bubbles up to the horn
    EXPECT_EQ(f.events, (Events{"Horn.down", "Horn.up", "Horn.click"}));
}

// The element that took the down also gets the up, wherever the finger lifts, so a held control
// cannot stick. The click depends on where and how the finger lifts.
TEST(PointerPath, LiftedElsewhereIsUpWithoutClick) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* brake = f.Box("Brake", hud, {1000, 100, 128, 128});
    f.Record(brake);
    f.Finger(0, PointerPhase::Began, {1064, 164});
    f.Finger(0, PointerPhase::Moved, {600, 400});
    // (600, 400) lies outside the brake's 1000..1128 by 100..228, which is why the click is
    // missing.
    f.Finger(0, PointerPhase::Ended, {600, 400});
    EXPECT_EQ(f.events, (Events{"Brake.down", "Brake.up"}));

    f.events.clear();
    f.Finger(0, PointerPhase::Began, {1064, 164});
    // The position is still on the brake, so here it is the phase alone that withholds the click.
    f.Finger(0, PointerPhase::Cancelled, {1064, 164});  // the system took the touch
    EXPECT_EQ(f.events, (Events{"Brake.down", "Brake.up"}));
}

// Presses are kept per finger id: lifting finger 1 must clear only the element it holds.
TEST(PointerPath, HoldButtonsStayPressedAcrossFramesAndFingersAreSeparate) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* brake = f.ButtonBox("Brake", hud, {1000, 100, 128, 128});
    GameObject* horn = f.ButtonBox("Horn", hud, {1000, 300, 128, 128});
    auto* brakeButton = brake->GetComponent<kv::Button>();
    auto* hornButton = horn->GetComponent<kv::Button>();
    f.Finger(1, PointerPhase::Began, {1064, 164});
    // Half a second of frames with a resting finger. Step runs at the end of each one and must not
    // mistake a motionless finger for a lost one.
    for (int i = 0; i < 30; ++i) {
        f.Finger(1, PointerPhase::Stationary, {1064, 164});
        f.ui.Step(1.0 / 60);
    }
    EXPECT_TRUE(brakeButton->isPressed);
    f.Finger(2, PointerPhase::Began, {1064, 364});  // a second thumb on the horn
    EXPECT_TRUE(hornButton->isPressed);
    f.Finger(1, PointerPhase::Ended, {1064, 164});
    EXPECT_FALSE(brakeButton->isPressed);
    EXPECT_TRUE(hornButton->isPressed);
    EXPECT_EQ(f.ui.PointersDown(), 1);
}

// No finger event arrives between the canvas closing and the up, so Step itself has to find the
// unreachable element and lift its finger.
TEST(PointerPath, APanelClosingUnderAHeldFingerReleasesIt) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* brake = f.ButtonBox("Brake", hud, {1000, 100, 128, 128});
    f.Record(brake);
    f.Finger(0, PointerPhase::Began, {1064, 164});
    ASSERT_TRUE(brake->GetComponent<kv::Button>()->isPressed);
    hud->GetComponent<kv::Canvas>()->setEnabled(false);  // the pause pop-up takes over
    f.ui.Step(1.0 / 60);
    EXPECT_EQ(f.events, (Events{"Brake.down", "Brake.up"}));
    EXPECT_FALSE(brake->GetComponent<kv::Button>()->isPressed);
    EXPECT_EQ(f.ui.PointersDown(), 0);
    f.Finger(0, PointerPhase::Ended, {1064, 164});  // the late lift finds nothing to do
    // Step has already forgotten finger 0, so its Ended adds neither a second up nor a click to
    // the two events recorded.
    EXPECT_EQ(f.events.size(), 2u);
}

// A press on a row can still turn into a scroll. Once the view starts dragging, the row gets its
// up but no click.
TEST(PointerPath, DraggingInsideAScrollViewIsNoClick) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* view = f.Box("View", hud, {100, 100, 400, 400});
    auto* scroll = view->AddComponent<kv::ScrollView>();
    GameObject* content = f.Element("Content", view, {0, 1}, {0, 0}, {400, 1200}, {0, 1});
    scroll->content = content;
    // The content's top sits at the view's top, y = 500, and it is 1200 tall, so its bottom is at
    // -700. The row at 1000 therefore spans 300..500 in the window, and (300, 400) is its centre.
    GameObject* row = f.ButtonBox("Row", content, {0, 1000, 400, 200});
    f.Record(row);
    f.Record(view, true);  // hears the scroll view's drag calls beside it

    f.Finger(0, PointerPhase::Began, {300, 400});
    f.Finger(0, PointerPhase::Moved, {300, 405});  // inside the dead zone: still a tap
    f.Finger(0, PointerPhase::Ended, {300, 405});
    EXPECT_EQ(f.events, (Events{"Row.down", "Row.up", "Row.click"}));

    f.events.clear();
    f.Finger(0, PointerPhase::Began, {300, 400});
    f.Finger(0, PointerPhase::Moved, {300, 460});
    f.Finger(0, PointerPhase::Ended, {300, 460});
    // The row hears its up before the view hears the end of the drag, and the order is part of
    // what is checked.
    EXPECT_EQ(f.events, (Events{"Row.down", "View.begin", "View.drag", "Row.up", "View.end"}));
    // The full 60 pixels count, with no dead zone taken off. The earlier 5 pixel wobble left no
    // trace either, or this would read 65.
    EXPECT_NEAR(content->GetComponent<kv::RectTransform>()->anchoredPosition.y, 60, 1e-3);
}

// A down without a finite position is dropped, but a lift without one must still end the press, or
// the element would stay held.
TEST(PointerPath, BadFingersAreRefused) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* b = f.Box("B", hud, {0, 0, 100, 100});
    f.Record(b);
    f.Finger(0, PointerPhase::Began, {NAN, 50});
    EXPECT_TRUE(f.events.empty());
    // The same finger id works normally after the refused down: exactly one B.down follows, so the
    // bad event left no press behind.
    f.Finger(0, PointerPhase::Began, {50, 50});
    f.Finger(0, PointerPhase::Ended, {50, INFINITY});  // a lift we cannot place: no click
    EXPECT_EQ(f.events, (Events{"B.down", "B.up"}));
    // A second down on a finger whose lift was lost closes the first press.
    f.events.clear();
    f.Finger(0, PointerPhase::Began, {50, 50});
    // The first press is closed by an up without a click, although the finger is still over B,
    // because no real lift was seen.
    f.Finger(0, PointerPhase::Began, {50, 50});
    EXPECT_EQ(f.events, (Events{"B.down", "B.up", "B.down"}));
}

// A scripted press and the mouse can hold the same button at once. Each is a pointer of its own,
// so the button hears two downs and two separate lifts.
TEST(PointerPath, TheMouseAndScriptedFingersNeverMix) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* horn = f.ButtonBox("Horn", hud, {1000, 300, 128, 128});
    f.Record(horn);
    auto* button = horn->GetComponent<kv::Button>();
    constexpr int kMouse = -1;  // the input module's mouse finger
    ASSERT_TRUE(f.ui.Press(*horn));
    f.Finger(kMouse, PointerPhase::Began, {1064, 364});
    f.Finger(kMouse, PointerPhase::Ended, {1064, 364});  // lifts the mouse, not the script
    // One of the two holders has lifted, and the button must stay pressed until the other does
    // too.
    EXPECT_TRUE(button->isPressed);
    EXPECT_EQ(f.ui.PointersDown(), 1);
    ASSERT_TRUE(f.ui.Release(*horn));
    EXPECT_FALSE(button->isPressed);
    // The second down and the first up and click belong to the mouse. The last up and click come
    // from Release.
    EXPECT_EQ(f.events,
              (Events{"Horn.down", "Horn.down", "Horn.up", "Horn.click", "Horn.up", "Horn.click"}));
}

TEST(ScriptedPointer, PressReleaseAndClickTakeTheFingersPath) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* horn = f.ButtonBox("Horn", hud, {1000, 300, 128, 128});
    f.Record(horn);
    std::string why;
    ASSERT_TRUE(f.ui.Press(*horn, &why)) << why;
    EXPECT_TRUE(horn->GetComponent<kv::Button>()->isPressed);
    // Pressing again reports success but sends no second down, so the event list below has one
    // down for this pair of calls.
    EXPECT_TRUE(f.ui.Press(*horn, &why));  // already down: nothing more
    ASSERT_TRUE(f.ui.Release(*horn, &why)) << why;
    // Release is not forgiving in the same way: with nothing held it fails and gives the reason.
    EXPECT_FALSE(f.ui.Release(*horn, &why));
    EXPECT_EQ(why, "not pressed");
    ASSERT_TRUE(f.ui.Click(*horn, &why)) << why;
    EXPECT_EQ(f.events,
              (Events{"Horn.down", "Horn.up", "Horn.click", "Horn.down", "Horn.up", "Horn.click"}));
}

// Scripted calls name an element instead of a point, so clipping and whatever lies on top play no
// part. Only a finger has to get through the hit test.
TEST(ScriptedPointer, ReachesElementsScrolledOutOfViewOrHidden) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* view = f.Box("View", hud, {100, 100, 200, 200});
    auto* scroll = view->AddComponent<kv::ScrollView>();
    GameObject* content = f.Element("Content", view, {0, 1}, {0, 0}, {200, 2000}, {0, 1});
    scroll->content = content;
    // The content hangs from the view's top at y = 300 and is 2000 tall, so this row lies at
    // -1700..-1600, far below both the view and the window.
    GameObject* last = f.ButtonBox("Level10", content, {0, 0, 200, 100});
    f.Record(last);
    GameObject* cover = f.Box("Cover", hud, {0, 0, 1280, 800});  // a full-screen fade on top
    (void)cover;
    EXPECT_EQ(f.HitName({150, 150}), "Cover");
    ASSERT_TRUE(f.ui.Click(*last));
    EXPECT_EQ(f.events, (Events{"Level10.down", "Level10.up", "Level10.click"}));
}

// Each change breaks a different link between the button and a live canvas, and all must give the
// same refusal with no event delivered.
TEST(ScriptedPointer, NotClickableElementsReceiveNothing) {
    struct Case {
        const char* what;
        std::function<void(UiFixture&, GameObject* canvas, GameObject* button)> change;
    };
    const Case cases[] = {
        {"canvas disabled", [](UiFixture&, GameObject* c,
                               GameObject*) { c->GetComponent<kv::Canvas>()->setEnabled(false); }},
        {"element inactive", [](UiFixture&, GameObject*, GameObject* b) { b->SetActive(false); }},
        {"parent inactive",
         [](UiFixture&, GameObject*, GameObject* b) { b->parent()->SetActive(false); }},
        {"canvas object inactive",
         [](UiFixture&, GameObject* c, GameObject*) { c->SetActive(false); }},
        {"inner group canvas disabled",
         [](UiFixture&, GameObject*, GameObject* b) {
             // The panel had no canvas until now. The outer one stays enabled, so a single
             // disabled canvas anywhere on the way up is enough to refuse.
             b->parent()->AddComponent<kv::Canvas>()->setEnabled(false);
         }},
        {"under no canvas",
         [](UiFixture&, GameObject*, GameObject* b) { b->parent()->SetParent(nullptr, false); }},
        {"destroyed this frame",
         [](UiFixture& f, GameObject*, GameObject* b) { f.world.Destroy(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, since changes such as destroying or reparenting would carry
        // over into the next one.
        UiFixture f;
        GameObject* canvas = f.Canvas("Pause");
        GameObject* panel = f.world.CreateObject("Panel", canvas);
        GameObject* resume = f.ButtonBox("Resume", panel, {500, 300, 200, 80}, "Resume");
        f.Record(resume);
        c.change(f, canvas, resume);
        // These three share one signature and can be looped over as member pointers; Drag takes an
        // offset as well and is checked separately below. Release also answers "not clickable"
        // here, not "not pressed", so reachability is tested before the press is looked up.
        for (auto op : {&kv::UiSystem::Press, &kv::UiSystem::Release, &kv::UiSystem::Click}) {
            std::string why;
            EXPECT_FALSE((f.ui.*op)(*resume, &why));
            EXPECT_EQ(why, "not clickable");
        }
        std::string why;
        EXPECT_FALSE(f.ui.Drag(*resume, {0, 0}, &why));
        EXPECT_EQ(why, "not clickable");
        EXPECT_TRUE(f.events.empty());
        // In the last case the button has already been passed to Destroy, so these calls rely on
        // the object staying readable until later in the frame.
        EXPECT_FALSE(f.ui.IsClickable(*resume));
    }
}

// Release can fail and still have an effect: it returns false because the element is unreachable,
// yet it ends the press. No Step runs here, so the up comes from Release itself.
TEST(ScriptedPointer, ReleaseAfterThePanelClosedLiftsTheFingerAndSaysSo) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* brake = f.ButtonBox("Brake", hud, {1000, 100, 128, 128});
    f.Record(brake);
    ASSERT_TRUE(f.ui.Press(*brake));
    hud->GetComponent<kv::Canvas>()->setEnabled(false);
    std::string why;
    EXPECT_FALSE(f.ui.Release(*brake, &why));
    EXPECT_EQ(why, "not clickable");
    EXPECT_EQ(f.events, (Events{"Brake.down", "Brake.up"}));  // held no longer, no click
    EXPECT_EQ(f.ui.PointersDown(), 0);
}

// The picture is reachable, so the refusal is about missing handlers, and pressing and dragging
// each have their own reason.
TEST(ScriptedPointer, ElementsWithoutHandlersAreReported) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* picture = f.Box("Picture", hud, {0, 0, 100, 100});
    std::string why;
    EXPECT_FALSE(f.ui.Press(*picture, &why));
    EXPECT_EQ(why, "nothing on it takes pointers");
    EXPECT_FALSE(f.ui.Drag(*picture, {10, 10}, &why));
    EXPECT_EQ(why, "not draggable");
}

// A handler that tries to raise another pointer event while one is delivered.
class Reenter : public kv::Component, public kv::PointerHandler {
public:
    // Both pointers must be set before the first click arrives, since the handler uses them
    // unchecked.
    kv::UiSystem* ui = nullptr;
    GameObject* other = nullptr;
    // Starts true so that a false afterwards proves the handler ran and its nested call was
    // refused.
    bool result = true;
    std::string why;
    void OnPointerClick(const kv::PointerEventData&) override { result = ui->Click(*other, &why); }
};

// A nested call is turned away with a reason, not queued: B has still heard nothing once the outer
// tap is over.
TEST(ScriptedPointer, HandlersCannotReenterTheSystem) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* a = f.Box("A", hud, {0, 0, 100, 100});
    GameObject* b = f.Box("B", hud, {200, 0, 100, 100});
    f.Record(b);
    auto* r = a->AddComponent<Reenter>();
    r->ui = &f.ui;
    r->other = b;
    f.Tap({50, 50});
    EXPECT_FALSE(r->result);
    EXPECT_NE(r->why.find("busy"), std::string::npos);
    EXPECT_TRUE(f.events.empty());
}

}  // namespace

namespace {

TEST(UiFacade, ForwardsToTheCurrentSystemOrASafeDefault) {
    kvtest::UiFixture f;
    kv::GameObject* hud = f.Canvas("Hud");
    kv::GameObject* horn = f.ButtonBox("Horn", hud, {1000, 300, 128, 128});
    f.Record(horn);
    kv::Ui::SetCurrent(&f.ui);
    EXPECT_EQ(&kv::Ui::Current(), &f.ui);
    EXPECT_TRUE(kv::Ui::Click(*horn));
    // This also stops the facade from pointing at a system that goes away with this test's
    // fixture.
    kv::Ui::SetCurrent(nullptr);  // the default works on the current world
    EXPECT_NE(&kv::Ui::Current(), &f.ui);
    EXPECT_TRUE(kv::Ui::Press(*horn));
    // Succeeds only if the default system that took the Press is the one asked again, so its state
    // must last between calls.
    EXPECT_TRUE(kv::Ui::Release(*horn));
    EXPECT_EQ(f.events, (std::vector<std::string>{"Horn.down", "Horn.up", "Horn.click", "Horn.down",
                                                  "Horn.up", "Horn.click"}));
}

}  // namespace

namespace {

// A canvas carried by a scene object (a train's cab display): the scene
// object's own pointer handler is not part of the interface.
TEST(PointerPath, HandlersAboveTheCanvasAreNotReached) {
    kvtest::UiFixture f;
    kv::GameObject* train = f.world.CreateObject("Train");
    f.Record(train);
    // Built by hand, because this canvas has to sit under a scene object and not at the root.
    kv::GameObject* cab = f.world.CreateObject("CabDisplay", train);
    cab->AddComponent<kv::Canvas>();
    kv::GameObject* gauge = f.Box("Gauge", cab, {0, 0, 100, 100});
    f.Tap({50, 50});
    std::string why;
    // Were the search for a handler to go past the canvas, it would find the train's recorder and
    // this press would succeed.
    EXPECT_FALSE(f.ui.Press(*gauge, &why));
    EXPECT_EQ(why, "nothing on it takes pointers");
    EXPECT_TRUE(f.events.empty());
}

}  // namespace
