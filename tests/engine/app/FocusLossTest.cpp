// Focus-loss listeners: who hears that the window went to the background.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FocusLoss.h"

namespace {

TEST(FocusLoss, EveryListenerHearsItUntilItIsForgotten) {
    std::vector<int> heard;
    const int a = kv::FocusLoss::Listen([&] { heard.push_back(1); });
    const int b = kv::FocusLoss::Listen([&] { heard.push_back(2); });
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    kv::FocusLoss::Notify();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    kv::FocusLoss::Forget(a);
    kv::FocusLoss::Forget(a);  // twice, and unknown ids, are harmless
    kv::FocusLoss::Forget(0);
    kv::FocusLoss::Notify();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
    kv::FocusLoss::Forget(b);
}

TEST(FocusLoss, AListenerForgottenByAnEarlierOneInTheSameRoundIsSkipped) {
    int later = 0, added = 0;
    int second = 0;
    int third = 0;
    const int first = kv::FocusLoss::Listen([&] {
        kv::FocusLoss::Forget(second);  // a pause that ends the scene
        third = kv::FocusLoss::Listen([&] { ++added; });
    });
    second = kv::FocusLoss::Listen([&] { ++later; });
    const int before = kv::FocusLoss::ListenerCount();
    kv::FocusLoss::Notify();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(added, 0);  // joins from the next round on
    EXPECT_EQ(kv::FocusLoss::ListenerCount(), before);
    kv::FocusLoss::Forget(first);
    kv::FocusLoss::Notify();
    EXPECT_EQ(added, 1);
    kv::FocusLoss::Forget(third);
}

TEST(FocusLoss, AnEmptyListenerIsRefused) {
    const int before = kv::FocusLoss::ListenerCount();
    EXPECT_EQ(kv::FocusLoss::Listen({}), 0);
    EXPECT_EQ(kv::FocusLoss::ListenerCount(), before);
}

}  // namespace
