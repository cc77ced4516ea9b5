// The F1 key help: which keys it takes from the game, and that it lists the
// bindings as they are now.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/platform/HelpOverlay.h"
#include "engine/input/KeyMap.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::HelpOverlay;
using kv::Key;
using kv::KeyMap;

TEST(HelpOverlay, F1OpensAndClosesAndEscapeClosesWithoutGoingBack) {
    const KeyMap keys = KeyMap::Defaults();
    HelpOverlay help;
    struct Press {
        Key key;
        bool down;
        bool taken;    // the game must not hear it
        bool showing;  // afterwards
    };
    const Press script[] = {
        {Key::Escape, true, false, false},  // closed: Escape is the game's back key
        {Key::Escape, false, false, false},
        {Key::F1, true, true, true},
        {Key::F1, false, true, true},
        {Key::W, true, false, true},  // the game's own keys still reach it
        {Key::W, false, false, true},
        {Key::Escape, true, true, false},   // closes the help, not the page
        {Key::Escape, false, true, false},  // and its release is the help's too
        {Key::Escape, true, false, false},  // then Escape is back again
        {Key::Escape, false, false, false},
        {Key::F1, true, true, true},
        {Key::F1, false, true, true},
        {Key::F1, true, true, false},
        {Key::Unknown, true, false, false},
    };
    int step = 0;
    for (const Press& p : script) {
        EXPECT_EQ(help.OnKey(p.key, p.down, keys), p.taken) << "step " << step;
        EXPECT_EQ(help.showing(), p.showing) << "step " << step;
        ++step;
    }
}

TEST(HelpOverlay, FollowsTheKeysAsBoundNow) {
    KeyMap keys = KeyMap::Defaults();
    keys.Rebind("help", {Key::H});
    keys.Rebind("back", {Key::Backspace});
    keys.Rebind("brake", {});
    keys.Bind("throttle_up", Key::Up);  // as the run adds its arrow keys
    HelpOverlay help;
    EXPECT_FALSE(help.OnKey(Key::F1, true, keys));
    EXPECT_TRUE(help.OnKey(Key::H, true, keys));
    EXPECT_TRUE(help.showing());
    EXPECT_FALSE(help.OnKey(Key::Escape, true, keys));
    EXPECT_TRUE(help.OnKey(Key::Backspace, true, keys));
    EXPECT_FALSE(help.showing());

    const auto rows = HelpOverlay::Rows(keys);
    auto find = [&](const std::string& what) {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const HelpOverlay::Row& r) { return r.what == what; });
        return it == rows.end() ? std::string("(missing)") : it->keys;
    };
    EXPECT_EQ(find("throttle up / down"), "W, Up / S");
    EXPECT_EQ(find("brake (hold)"), "-");
    EXPECT_EQ(find("show or hide this help"), "H");
    EXPECT_EQ(find("back (the phone's back button)"), "Backspace");
    EXPECT_EQ(find("junction left / right"), "Q / E");
    EXPECT_EQ(find("scroll the level list"), "Wheel");
}

TEST(HelpOverlay, DrawsInsideTheWindowOnlyWhileShowing) {
    const KeyMap keys = KeyMap::Defaults();
    HelpOverlay help;
    kv::UiDrawList list;
    help.Draw(list, 1280, 800, keys);
    EXPECT_TRUE(list.commands.empty());
    help.OnKey(Key::F1, true, keys);
    for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{800, 1280}, std::pair{640, 360}}) {
        list.Clear();
        help.Draw(list, w, h, keys);
        ASSERT_FALSE(list.commands.empty());
        int texts = 0;
        for (const kv::UiDrawCommand& c : list.commands) {
            EXPECT_GE(c.rect.x, 0) << w << "x" << h;
            EXPECT_GE(c.rect.y, 0) << w << "x" << h;
            EXPECT_LE(c.rect.x + c.rect.z, float(w) + 0.01f) << w << "x" << h;
            EXPECT_LE(c.rect.y + c.rect.w, float(h) + 0.01f) << w << "x" << h;
            if (c.kind == kv::UiDrawCommand::Kind::Text) {
                ++texts;
                EXPECT_GT(c.fontSize, 6) << c.text;
            }
        }
        // A title, two columns per row and the closing line.
        EXPECT_EQ(texts, int(HelpOverlay::Rows(keys).size()) * 2 + 2);
    }
    help.Hide();
    list.Clear();
    help.Draw(list, 1280, 800, keys);
    EXPECT_TRUE(list.commands.empty());
}

}  // namespace
