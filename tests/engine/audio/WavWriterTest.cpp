// Clips written as WAV files for listening: a header any player accepts,
// the samples as synthesised, and failures reported, never half a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/WavWriter.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder of its own, removed afterwards. The process number and
// test name in its path keep tests running side by side apart.
class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv_wav_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run that had the same process number and never reached
        // TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<unsigned char> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened gives an empty vector, so callers must check the size
        // before reading fields out of it.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // WAV numbers are stored lowest byte first. Joining them by shifts gives the same answer on
    // any machine: 44 AC 00 00 in hex becomes 0xAC44, or 44100. The caller makes sure that four
    // bytes exist from `at` on.
    static std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
        return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 |
               std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
    }
    static std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
        return std::uint16_t(b[at] | b[at + 1] << 8);
    }
    static std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
        // The tag has no terminating zero in the file, so the length of 4 is given.
        return std::string(reinterpret_cast<const char*>(&b[at]), 4);
    }

    fs::path dir_;
};

TEST_F(WavWriterTest, WritesAPlayableMonoPcmFileOfTheClip) {
    const kv::AudioClip& horn = *kv::ClipLibrary::Standard().Find("horn");
    const fs::path path = dir_ / "horn.wav";
    ASSERT_TRUE(kv::WriteClipWav("horn", path));

    const std::vector<unsigned char> b = Read(path);
    // The header is 12 bytes of RIFF, 24 of format and 8 of data heading, 44 together, then two
    // bytes per sample. A fatal check, because every read below relies on this size.
    ASSERT_EQ(b.size(), 44 + horn.samples.size() * 2);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 8 less than the file.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1) << "PCM";
    EXPECT_EQ(U16(b, 22), 1) << "mono";
    EXPECT_EQ(U32(b, 24), std::uint32_t(horn.sampleRate));
    EXPECT_EQ(U32(b, 28), std::uint32_t(horn.sampleRate) * 2) << "bytes per second";
    EXPECT_EQ(U16(b, 32), 2) << "bytes per frame";
    EXPECT_EQ(U16(b, 34), 16) << "bits per sample";
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), horn.samples.size() * 2);
    // First, inner and last sample together reveal a shifted, byte-swapped or cut-off body. The
    // cast restores the sign: 0xFFFF reads as -1.
    for (std::size_t i : {std::size_t(0), horn.samples.size() / 3, horn.samples.size() - 1})
        EXPECT_EQ(std::int16_t(U16(b, 44 + 2 * i)), horn.samples[i]) << "sample " << i;
}

TEST_F(WavWriterTest, WritesEveryClipIntoAFolderItCreates) {
    // Two levels that do not exist yet, so creating only the last one would fail.
    const fs::path folder = dir_ / "clips" / "all";
    const auto& clips = kv::ClipLibrary::Standard().clips();
    EXPECT_EQ(kv::WriteAllClipWavs(folder), int(clips.size()));
    for (const kv::AudioClip& clip : clips)
        EXPECT_EQ(fs::file_size(folder / (clip.name + ".wav")), 44 + clip.samples.size() * 2)
            << clip.name;
}

TEST_F(WavWriterTest, FailuresSayFalseAndLeaveNothingBehind) {
    EXPECT_FALSE(kv::WriteClipWav("no_such_clip", dir_ / "x.wav"));
    EXPECT_FALSE(fs::exists(dir_ / "x.wav"));

    // A folder where the file should be: the rename cannot replace it.
    fs::create_directories(dir_ / "taken.wav" / "inside");
    EXPECT_FALSE(kv::WriteClipWav("click", dir_ / "taken.wav"));
    // The data goes to a ".partial" file beside the target first; a failed rename must remove that
    // too.
    EXPECT_FALSE(fs::exists(dir_ / "taken.wav.partial"));

    // Writing a single clip does not create parent folders, unlike writing them all.
    EXPECT_FALSE(kv::WriteClipWav("click", dir_ / "missing" / "folder" / "click.wav"));

    kv::AudioClip empty;
    empty.name = "broken";
    // A sample rate of 0 cannot be played, so the writer refuses the clip.
    empty.sampleRate = 0;
    EXPECT_FALSE(kv::WavWriter::Write(empty, dir_ / "broken.wav"));
    EXPECT_FALSE(fs::exists(dir_ / "broken.wav"));
}

}  // namespace
