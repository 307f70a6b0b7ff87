// The bench's sound set in the simulator folder: put there once, kept by the runs that follow,
// replaced where it no longer is the set's own file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/sound_files.h"

namespace kestova {
namespace {

namespace fs = std::filesystem;

// Identifies one particular directory entry. The change time is compared rather than the
// modification time, because the latter can be set at will, as the copy cases below do.
struct Stamp {
    ino_t inode;
    long ctime_s, ctime_ns;
    bool operator==(const Stamp&) const = default;
};

Stamp stamp(const fs::path& p) {
    struct stat s {};
    // lstat describes the link itself; stat would follow it and report the source file, which
    // stays the same even when the link is made again.
    lstat(p.c_str(), &s);
    return {s.st_ino, static_cast<long>(s.st_ctim.tv_sec), static_cast<long>(s.st_ctim.tv_nsec)};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns.
void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class SoundFiles : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // This member must stay declared before the two paths built from it, as members are
    // initialised in declaration order.
    fs::path dir = fs::temp_directory_path() / ("kestova_sound_files_" + std::to_string(::getpid()));
    fs::path set = dir / "set", into = dir / "work" / "Sound";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(set);
        write(set / "zK37_Switch_Flip.wav", "RIFF flip");
        write(set / "zK37_Gear_Horn.wav", "RIFF horn, longer");
        write(set / "notes.txt", "not a sound");
    }
    void TearDown() override { fs::remove_all(dir); }
    void provide() {
        std::string error;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(bench::provide_sounds(set, into, error)) << error;
    }
};

TEST_F(SoundFiles, a_second_run_keeps_the_set_in_place_and_only_wav_files_are_provided) {
    provide();
    EXPECT_EQ(fs::read_symlink(into / "zK37_Switch_Flip.wav"), fs::absolute(set / "zK37_Switch_Flip.wav"));
    EXPECT_FALSE(fs::exists(into / "notes.txt"));
    const Stamp before = stamp(into / "zK37_Switch_Flip.wav");
    usleep(2000);  // a link made again would carry a later change time
    provide();
    EXPECT_EQ(stamp(into / "zK37_Switch_Flip.wav"), before);
}

TEST_F(SoundFiles, what_is_not_the_sets_own_file_is_replaced_and_a_faithful_copy_is_kept) {
    const fs::path flip = into / "zK37_Switch_Flip.wav";
    const fs::path source = fs::absolute(set / "zK37_Switch_Flip.wav");
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each puts its
        // own kind of file at the target.
        void (*place)(const fs::path& target, const fs::path& source, const fs::path& other);
        bool kept;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const fs::path& t, const fs::path&, const fs::path& other) { fs::create_symlink(other, t); }, false},
        {"a link to nothing",
         [](const fs::path& t, const fs::path& s, const fs::path&) { fs::create_symlink(s.string() + ".gone", t); }, false},
        {"a copy of another size",
         [](const fs::path& t, const fs::path&, const fs::path&) { write(t, "RIFF"); }, false},
        {"a copy of the same size from another time",
         [](const fs::path& t, const fs::path& s, const fs::path&) {
             // The copy has the right size and bytes, so the hour's difference in modification
             // time is the sole reason to replace it.
             fs::copy_file(s, t);
             fs::last_write_time(t, fs::last_write_time(s) - std::chrono::hours(1));
         },
         false},
        {"a copy of the same size and time (where links cannot be made)",
         [](const fs::path& t, const fs::path& s, const fs::path&) {
             fs::copy_file(s, t);
             // A fresh copy does not reliably carry the source's time, so it is set explicitly to
             // make size and time both match.
             fs::last_write_time(t, fs::last_write_time(s));
         },
         true},
    };
    for (const Case& c : cases) {
        // Starting from an empty folder matters: create_symlink and copy_file fail when the target
        // already exists.
        fs::remove_all(into);
        fs::create_directories(into);
        c.place(flip, source, fs::absolute(set / "zK37_Gear_Horn.wav"));
        const Stamp placed = stamp(flip);
        // Lets the clock move on, so that a file made again would show a different change time
        // from the one just recorded.
        usleep(2000);
        provide();
        if (c.kept) {
            EXPECT_EQ(stamp(flip), placed) << c.what;
        } else {
            // read_symlink throws on a regular file, so this also proves that a rejected copy was
            // turned into a link.
            EXPECT_EQ(fs::read_symlink(flip), source) << c.what;
        }
        // Opening follows a link, so the same check covers the kept copy and the replaced files.
        std::ifstream in(flip, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RIFF flip") << c.what;
    }
}

}  // namespace
}  // namespace kestova
