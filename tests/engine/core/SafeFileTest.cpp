// Files from outside are read only when they are regular files of a sane size,
// and files the game makes are made fresh, never through a planted link.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/services/ServicesConfig.h"

namespace kv {
namespace {
namespace fs = std::filesystem;

// A fresh folder per test, deleted with its contents when the test's scope ends, also after a
// failed assertion.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string name = (fs::temp_directory_path() / "kv-safefile-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer and the name is only
        // final afterwards.
        if (mkdtemp(name.data())) dir = name;
    }
    ~Scratch() {
        // The overload with an error code does not throw for file system errors, which suits a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(ReadRegularFile, RefusesWhatWouldHangOrNeverEnd) {
    Scratch s;
    // Opening a FIFO for reading normally blocks until someone writes, and nobody does here.
    ASSERT_EQ(mkfifo((s.dir / "fifo").c_str(), 0600), 0);
    // Twice the limit of 1024 that is passed below.
    std::ofstream(s.dir / "big") << std::string(2048, 'x');
    std::ofstream(s.dir / "small") << "{}";
    struct Case {
        fs::path path;
        ReadResult result;
        // Text the error must contain. An empty one matches everything, so the Missing and Ok rows
        // check only the result.
        const char* message;
    };
    const Case cases[] = {
        {s.dir / "fifo", ReadResult::Refused, "not a regular file"},  // a hang here is the fault
        {"/dev/zero", ReadResult::Refused, "not a regular file"},
        {"/dev/urandom", ReadResult::Refused, "not a regular file"},
        {s.dir, ReadResult::Refused, "not a regular file"},
        {s.dir / "big", ReadResult::Refused, "2048 bytes, more than the 1024"},
        {s.dir / "missing", ReadResult::Missing, ""},
        {s.dir / "small", ReadResult::Ok, ""},
    };
    for (const Case& c : cases) {
        // The starting text is a marker: if a refused read touched the output, it would be gone.
        std::string text = "untouched", error;
        EXPECT_EQ(ReadRegularFile(c.path, 1024, &text, &error), c.result) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
        if (c.result == ReadResult::Refused) {
            // rfind from position 0 can match only at the start, so this asks whether the error
            // begins with the path.
            EXPECT_EQ(error.rfind(c.path.string(), 0), 0u) << "names the file: " << error;
            EXPECT_EQ(text, "untouched");
        }
    }
}

TEST(WriteNewFile, NeverOpensWhatIsAlreadyThere) {
    Scratch s;
    std::ofstream(s.dir / "victim") << "mine";
    fs::create_symlink(s.dir / "victim", s.dir / "link");
    fs::create_symlink(s.dir / "nothing-yet", s.dir / "dangling");
    std::string error;
    // A plain file, a link to it and a link to nothing. The last is the subtle one: an existence
    // check that follows links reports it as absent, and an ordinary create would then make its
    // target.
    for (const char* name : {"victim", "link", "dangling"})
        EXPECT_FALSE(WriteNewFile(s.dir / name, "theirs", 0600, &error)) << name;
    EXPECT_FALSE(fs::exists(s.dir / "nothing-yet")) << "a dangling link was followed";
    std::ifstream in(s.dir / "victim");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine");
    // With no umask the file shows exactly the mode it was created with. Under 077, say, a wrong
    // 0666 would also end up as 0600 and pass. The mask belongs to the whole process, so it is put
    // back straight after.
    const mode_t old = umask(0);
    EXPECT_TRUE(WriteNewFile(s.dir / "fresh", "ours", 0600, &error)) << error;
    umask(old);
    struct stat st;
    ASSERT_EQ(stat((s.dir / "fresh").c_str(), &st), 0);
    // Masking with 0777 drops the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A player's config.json that is a FIFO used to hang start-up.
TEST(ReadRegularFile, AConfigThatIsAFifoIsNamedAndSkipped) {
    Scratch s;
    ASSERT_EQ(mkfifo((s.dir / "config.json").c_str(), 0600), 0);
    // Marks the place in the log, so only lines from this load are searched.
    const std::size_t from = Log::TotalLines();
    const ServicesConfig config = LoadServicesConfig({}, s.dir);
    // The unreadable config counts as absent and the default stays.
    EXPECT_EQ(config.opener, ServicesConfig().opener);
    bool named = false;
    for (const LogLine& line : Log::LinesSince(from))
        named = named || line.text.find("config.json: not a regular file") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace kv
