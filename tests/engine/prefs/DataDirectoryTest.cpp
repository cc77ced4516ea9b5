// Where the profile goes, and that the directories made for it are owner-only
// whatever the umask.

#include <gtest/gtest.h>
#include <pwd.h>

#include <optional>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace {

// Checks how the data directory is chosen from a flag, XDG_DATA_HOME and HOME, then how it is
// created, and lastly that opening a store creates it too. The environment and the umask belong to
// the whole process, so they are changed only through scoped guards. The creation tests work in
// temporary directories and look at mode bits or error text.
struct ResolveCase {
    const char* name;
    std::string flag;
    std::optional<std::string> xdgDataHome;  // nullopt: unset
    std::optional<std::string> home;
    std::string expected;
};

class DataDirectoryResolution : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirectoryResolution, PicksTheRightPlace) {
    const ResolveCase& c = GetParam();
    // Both variables are set or unset for each case, so the result does not depend on the
    // environment the tests run in.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ResolveDataDirectory(c.flag), std::filesystem::path(c.expected));
}

// The flag is used exactly as given, even when relative. A relative or empty XDG_DATA_HOME counts
// as unset, so "xdg" with /home/p falls through to /home/p/.local/share/kovalane. The
// application's own directory name is added to the XDG and HOME results but not to the flag.
INSTANTIATE_TEST_SUITE_P(
    Prefs, DataDirectoryResolution,
    ::testing::Values(
        ResolveCase{"FlagWins", "/srv/game data", "/xdg", "/home/p", "/srv/game data"},
        ResolveCase{"RelativeFlagKeptAsGiven", "saves/one", "/xdg", "/home/p", "saves/one"},
        ResolveCase{"XdgDataHome", "", "/xdg", "/home/p", "/xdg/kovalane"},
        ResolveCase{"RelativeXdgIgnored", "", "xdg", "/home/p", "/home/p/.local/share/kovalane"},
        ResolveCase{"EmptyXdgIgnored", "", "", "/home/p", "/home/p/.local/share/kovalane"},
        ResolveCase{"UnsetXdgUsesHome", "", std::nullopt, "/home/p",
                    "/home/p/.local/share/kovalane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectory, WithoutHomeTheAccountsHomeIsUsed) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const passwd* account = getpwuid(getuid());
    // A user id may have no account entry, for which getpwuid returns null, and without an
    // absolute home there is no path to expect.
    if (!account || !account->pw_dir || account->pw_dir[0] != '/') {
        GTEST_SKIP() << "this account has no home directory";
    }
    EXPECT_EQ(ResolveDataDirectory(""),
              std::filesystem::path(account->pw_dir) / ".local/share/kovalane");
}

class DataDirectoryUmask : public ::testing::TestWithParam<mode_t> {};

// The system removes the umask bits from the mode a directory is created with: 0700 under 0277
// comes out as 0500, in which an ordinary user could not create the next level. Each level
// therefore needs its mode put right before the one below it is made.
TEST_P(DataDirectoryUmask, CreatesMissingParentsOwnerOnly) {
    TempDir dir;
    const auto target = dir / "a" / "b" / "kovalane";
    std::string error;
    {
        // The temporary directory is made before the mask applies, and the mask is lifted before
        // the modes are read.
        ScopedUmask mask(GetParam());
        ASSERT_TRUE(EnsureDataDirectory(target, &error)) << error;
    }
    for (const auto& p : {dir / "a", dir / "a" / "b", target}) {
        EXPECT_EQ(FileMode(p), 0700u) << p;
    }
}

// The number in the name is decimal, so 0022 appears as Umask18.
INSTANTIATE_TEST_SUITE_P(Prefs, DataDirectoryUmask, ::testing::Values(0000, 0022, 0077, 0277, 0777),
                         [](const auto& info) { return "Umask" + std::to_string(info.param); });

TEST(DataDirectory, ExistingDirectoryIsAcceptedAndLeftAsItIs) {
    TempDir dir;
    const auto existing = dir / "mine";
    std::filesystem::create_directory(existing);
    // Set explicitly, since the mode from create_directory depends on the umask.
    chmod(existing.c_str(), 0755);
    std::string error;
    EXPECT_TRUE(EnsureDataDirectory(existing, &error)) << error;
    // A trailing slash leaves an empty last component, which must not count as one more directory
    // to make.
    EXPECT_TRUE(EnsureDataDirectory(existing.string() + "/", &error)) << error;
    EXPECT_EQ(FileMode(existing), 0755u);
}

TEST(DataDirectory, RefusesPathsThroughOrOntoARegularFile) {
    TempDir dir;
    WriteBytes(dir / "file", "x");
    // The target is the file itself, then one and two levels below it. The error has to name the
    // file in the way, not just the path asked for.
    for (const auto& target : {dir / "file", dir / "file" / "kovalane", dir / "file" / "a" / "b"}) {
        std::string error;
        EXPECT_FALSE(EnsureDataDirectory(target, &error)) << target;
        EXPECT_NE(error.find((dir / "file").string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(EnsureDataDirectory("", &error));
    EXPECT_FALSE(error.empty());
}

TEST(DataDirectory, OpeningAStoreCreatesItsDirectory) {
    TempDir dir;
    // Two missing levels, so Open has to create the parent as well.
    const auto target = dir / "new" / "kovalane";
    auto store = PreferenceStore::Open(target);
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(FileMode(target), 0700u);
    EXPECT_EQ(store->FilePath(), target / "profile.db");
}

}  // namespace
}  // namespace kv::test
