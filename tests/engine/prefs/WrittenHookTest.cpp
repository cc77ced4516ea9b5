// The written hook: a platform whose files live in memory (the browser) copies
// the profile to lasting storage each time it is told. It must hear of every
// write that reached the file, so no coin is left only in memory, and of
// nothing else, so no copy is made of a file that did not change.

#include <gtest/gtest.h>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace {

class WrittenHook : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetWrittenHook([this] { ++told; });
    }
    void TearDown() override {
        PreferenceStore::SetWrittenHook({});
        PreferenceStore::SetWriteFailureForTesting(false);
    }
    int told = 0;
};

TEST_F(WrittenHook, HearsOfTheNewFileAndOfEveryChangedValue) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(store->IsSaving());
    EXPECT_EQ(told, 1) << "the file made on opening";
    store->SetInt("totalCoins", 1000);
    store->SetString("TRAINS", "1#0#0");
    store->DeleteKey("TRAINS");
    EXPECT_EQ(told, 4);
    store->SetInt("totalCoins", 1000);  // the same value: nothing is written
    store->DeleteKey("absent");
    EXPECT_EQ(told, 4) << "only changes are written";
}

TEST_F(WrittenHook, IsQuietWhereNothingReachesAFile) {
    auto memory = PreferenceStore::InMemory();
    memory->SetInt("totalCoins", 5);
    EXPECT_EQ(told, 0);

    TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    const int afterOpen = told;
    PreferenceStore::SetWriteFailureForTesting(true);
    store->SetInt("totalCoins", 7);  // refused by the disk: the store turns to memory
    EXPECT_FALSE(store->IsSaving());
    store->SetInt("totalCoins", 8);
    EXPECT_EQ(told, afterOpen) << "a write the disk refused is not reported as written";
}

}  // namespace
}  // namespace kv::test
