// Every input the fuzzers once crashed on (fuzz/regressions/<target>/) and
// every seed (fuzz/corpus/<target>/) goes through the target's entry function
// again. An entry aborts on a broken invariant and the sanitizer build catches
// memory faults, so a fault that comes back fails here, in both builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        // Dot files (.keep) only hold an empty folder in git.
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunAll(const kvfuzz::FuzzTarget& target, const char* folder, int* count) {
    for (const fs::path& file :
         FilesIn(fs::path(KV_FUZZ_DIR) / folder / std::string(target.name))) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadBytes(file);
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0);
        ++*count;
    }
}

class FuzzRegressionTest : public ::testing::TestWithParam<kvfuzz::FuzzTarget> {};

TEST_P(FuzzRegressionTest, SavedCrashesAndSeedsRunClean) {
    int seeds = 0, crashes = 0;
    RunAll(GetParam(), "corpus", &seeds);
    RunAll(GetParam(), "regressions", &crashes);
    // An empty or misnamed seed folder would make this test pass without reading anything.
    EXPECT_GT(seeds, 0) << "no seeds in fuzz/corpus/" << GetParam().name;
}

TEST_P(FuzzRegressionTest, EmptyAndTinyInputsRunClean) {
    const std::string inputs[] = {"", std::string(1, '\0'), "{", "[]", "null", "#", "\xff\xfe"};
    for (const std::string& in : inputs)
        EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(in.data()), in.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(kvfuzz::AllFuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvtest
