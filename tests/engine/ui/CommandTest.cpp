// Button commands: where a clicked button's command string goes, and what
// happens when nobody is there to take it.

#include <functional>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

namespace {

using kv::GameObject;
using kvtest::UiFixture;
using Commands = std::vector<std::string>;

// Keeps the commands in order of arrival, so a test can tell which object was reached and how many
// times.
class MenuDispatcher : public kv::Component {
public:
    Commands got;
    void OnButtonClick(std::string command) { got.push_back(command); }
};
KV_REGISTER_COMPONENT(MenuDispatcher) {
    t.Method("OnButtonClick", &MenuDispatcher::OnButtonClick);
    t.CommandDispatcher("OnButtonClick");
}

// Canvas > Panel > Play (the button); a Manager object outside the canvas.
struct Menu {
    // The objects behind the pointers below live in this fixture's world, so a test that destroys
    // one must not follow its pointer afterwards.
    UiFixture f;
    GameObject* canvas;
    GameObject* panel;
    GameObject* play;
    GameObject* manager;
    Menu() {
        canvas = f.Canvas("GameUI");
        panel = f.world.CreateObject("Panel", canvas);
        // The box runs from 540 to 740 and from 360 to 440, which puts its centre at (640, 400),
        // the point tapped below.
        play = f.ButtonBox("Play", panel, {540, 360, 200, 80}, "BTN_PLAY");
        manager = f.world.CreateObject("Manager");
    }
    MenuDispatcher* On(GameObject* o) { return o->AddComponent<MenuDispatcher>(); }
    kv::Button& button() { return *play->GetComponent<kv::Button>(); }
};

TEST(ButtonCommand, GoesToTheFirstListenerInOrder) {
    struct Case {
        const char* what;
        std::function<void(Menu&)> arrange;
        const char* receiver;  // object whose dispatcher must get it
    };
    // Most cases place a second listener that a wrong search order would pick, so the receiver
    // shows which rule won. Each case gets a fresh Menu, so no listener carries over.
    const Case cases[] = {
        {"the named target, even with a listener nearer",
         [](Menu& m) {
             m.On(m.manager);
             m.On(m.panel);
             m.button().target = m.manager;
         },
         "Manager"},
        {"the button's own object first",
         [](Menu& m) {
             m.On(m.play);
             m.On(m.panel);
         },
         "Play"},
        {"a parent up the chain",
         [](Menu& m) {
             m.On(m.panel);
             m.On(m.manager);
             // The canvas's own choice is set too and has a working dispatcher, yet the parent
             // chain must win over it.
             m.canvas->GetComponent<kv::Canvas>()->commandTarget = m.manager;
         },
         "Panel"},
        {"a disabled dispatcher is passed over",
         [](Menu& m) {
             m.On(m.panel)->setEnabled(false);
             // The canvas is the panel's parent, so the search has to go on upwards past the
             // disabled dispatcher instead of ending there.
             m.On(m.canvas);
         },
         "GameUI"},
        {"the canvas's listener when the chain has none",
         [](Menu& m) {
             // The manager is outside the canvas, so walking up from the button never meets it;
             // the canvas has to name it.
             m.On(m.manager);
             m.canvas->GetComponent<kv::Canvas>()->commandTarget = m.manager;
         },
         "Manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        c.arrange(m);
        std::string why;
        ASSERT_TRUE(m.f.ui.Click(*m.play, &why)) << why;
        // A real finger's tap goes the same way.
        m.f.Tap({640, 400});
        for (GameObject* o : {m.play, m.panel, m.canvas, m.manager}) {
            auto* d = o->GetComponent<MenuDispatcher>();
            if (!d) continue;
            const bool expected = o->name() == c.receiver;
            // Two entries for the receiver, one from Click and one from the tap. Any other
            // dispatcher must have none, so a command sent to several listeners fails too.
            const Commands want = expected ? Commands{"BTN_PLAY", "BTN_PLAY"} : Commands{};
            EXPECT_EQ(d->got, want) << o->name();
        }
    }
}

TEST(ButtonCommand, ACommandThatReachesNobodyIsAFailedClick) {
    Menu m;
    const std::size_t before = kv::Log::TotalLines();
    std::string why;
    EXPECT_FALSE(m.f.ui.Click(*m.play, &why));
    EXPECT_EQ(why, "command BTN_PLAY reached no listener");
    bool logged = false;
    // Level, object path and command must meet in a single line; spread over several lines they
    // would not count.
    for (const auto& line : kv::Log::LinesSince(before))
        logged |= line.level == kv::LogLevel::Warning &&
                  line.text.find("GameUI/Panel/Play") != std::string::npos &&
                  line.text.find("BTN_PLAY") != std::string::npos;
    EXPECT_TRUE(logged);

    // A named target that is gone is not replaced by whoever is nearest.
    m.On(m.panel);
    // The panel now has a listener that would get the command if no target were named, so its
    // empty list below shows there was no fallback.
    m.button().target = m.manager;
    m.f.world.Destroy(m.manager);
    m.f.world.EndFrame();
    EXPECT_FALSE(m.f.ui.Click(*m.play, &why));
    EXPECT_TRUE(m.panel->GetComponent<MenuDispatcher>()->got.empty());
}

TEST(ButtonCommand, QuietButtonsAndLockedButtons) {
    Menu m;
    MenuDispatcher* d = m.On(m.panel);
    int clicks = 0;
    m.button().onClick = [&] { ++clicks; };
    m.button().command.clear();  // a button that only animates
    // With no command to deliver there is nobody to miss, so the click succeeds although no
    // listener is asked, and onClick still runs.
    EXPECT_TRUE(m.f.ui.Click(*m.play));
    EXPECT_EQ(clicks, 1);
    m.button().command = "BTN_PLAY";
    m.button().interactable = false;  // a locked level: the tap is taken, nothing happens
    EXPECT_TRUE(m.f.ui.Click(*m.play));
    // Still 1 from the first click: a locked button reports success but skips onClick as well as
    // the command.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(d->got.empty());
    EXPECT_FALSE(m.button().isPressed);
}

}  // namespace
