#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace kv {
namespace {

struct LogTest : ::testing::Test {
    // The scene name outlives a test, so it is cleared to keep the tag off later lines.
    void TearDown() override { Log::SetSceneName(""); }
};

TEST_F(LogTest, LinesCarryLevelAndSceneAndAreReadBackInOrder) {
    const std::size_t from = Log::TotalLines();
    Log::Info("before any scene");
    Log::SetSceneName("Depot");
    Log::Warning("brake worn");
    Log::Error("derailed");
    const auto lines = Log::LinesSince(from);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[info] before any scene");
    EXPECT_EQ(lines[1].text, "[warning] [Depot] brake worn");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "[error] [Depot] derailed");
    // The starting number is inclusive: of three lines, from + 2 gives the last one.
    EXPECT_EQ(Log::LinesSince(from + 2).size(), 1u);
    EXPECT_TRUE(Log::LinesSince(Log::TotalLines()).empty());
}

TEST_F(LogTest, HistoryStaysBoundedAndCountsWhatFellOut) {
    const std::size_t from = Log::TotalLines();
    for (int i = 0; i < 25000; ++i) Log::Debug("tick " + std::to_string(i));
    EXPECT_EQ(Log::TotalLines(), from + 25000);
    const auto kept = Log::LinesSince(from);
    EXPECT_LT(kept.size(), 25000u);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().text, "[debug] tick 24999");
    // Asking from a line that fell out gives what is left, from the oldest kept.
    const auto last = Log::LinesSince(from + 24990);
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last.front().text, "[debug] tick 24990");

    Log::ClearHistory();
    EXPECT_TRUE(Log::LinesSince(from).empty());
    // Clearing drops the text only, so a position noted earlier still works with LinesSince.
    EXPECT_EQ(Log::TotalLines(), from + 25000) << "sequence numbers keep counting";
    Log::Info("after");
    EXPECT_EQ(Log::LinesSince(from + 25000).size(), 1u);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Names and keys from files end up in log lines: an escape sequence in one
// must reach the terminal as text, not as a command.
TEST(LogText, ControlCharactersAreShownEscaped) {
    const std::size_t from = Log::TotalLines();
    Log::Warning("scene '\x1b]0;owned\x07' not found\tsee below\nnext");
    const std::vector<LogLine> lines = Log::LinesSince(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.find('\x1b'), std::string::npos);
    EXPECT_NE(lines[0].text.find("\\x1b]0;owned\\x07"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("\tsee below\nnext"), std::string::npos)
        << "tabs and line breaks only lay text out";
}

}  // namespace
}  // namespace kv
