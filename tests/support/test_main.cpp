// Test entry: keeps the log quiet on stderr (tests read the history instead).
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    return RUN_ALL_TESTS();
}
