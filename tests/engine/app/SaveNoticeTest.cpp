/*
 * Steps one notice through hand-picked clock times and checks that a first failed save puts up a
 * message, which is drawn, expires and does not come back.
 */
#include <gtest/gtest.h>

#include "engine/app/internal/SaveNotice.h"
#include "engine/ui/UiDrawList.h"

namespace kv {
namespace {

TEST(SaveNotice, TellsThePlayerOnceForAFewSeconds) {
    SaveNotice n;
    UiDrawList list;
    n.Update(true, "", 0);
    n.Draw(list, 1280, 800);
    EXPECT_TRUE(list.commands.empty());
    n.Update(false, "the disk is full", 1.0);
    EXPECT_TRUE(n.showing());
    EXPECT_EQ(n.text(), "Progress cannot be saved: the disk is full");
    n.Draw(list, 1280, 800);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].text, n.text());
    // The notice went up at 1.0 and lasts eight seconds: 8.9 is inside, 9.0 is already out, even
    // though the failure is still reported.
    n.Update(false, "the disk is full", 8.9);
    EXPECT_TRUE(n.showing());
    n.Update(false, "the disk is full", 9.0);
    EXPECT_FALSE(n.showing());
    SaveNotice worded;
    // A reason that already starts with the prefix must not get it twice.
    worded.Update(false, "Progress cannot be saved: read-only folder", 0);
    EXPECT_EQ(worded.text(), "Progress cannot be saved: read-only folder");
    n.Update(true, "", 20);    // saving again...
    n.Update(false, "x", 30);  // ...and failing again: already told
    EXPECT_FALSE(n.showing());
}

}  // namespace
}  // namespace kv
