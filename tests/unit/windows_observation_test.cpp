// What lets the Windows bench see the DLL: the variable directory answered only to the bench's
// own request, and the names it gives the DirectSound buffers, which carry none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/virtual_sound.h"
#include "module/seam.h"
#include "module/seam_services.h"
#include "sound/sound.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova {
namespace {

// The simulator sends its own services (install, tick, draw, kill and the rest) with whatever
// extra word: the module must not touch the word's target unless the bench's mark and size are
// there, and then writes the seam's address only.
TEST(DirectoryRequest, answers_only_the_benchs_marked_request) {
    struct Case {
        const char* what;
        uint32_t service;
        uint32_t mark;
        uint32_t size;
        bool answered;
    } cases[] = {
        {"the bench's request", seam::kDirectoryService, seam::kDirectoryRequestMark, sizeof(seam::DirectoryRequest), true},
        {"a simulator service", 6, seam::kDirectoryRequestMark, sizeof(seam::DirectoryRequest), false},
        {"kill", 12, seam::kDirectoryRequestMark, sizeof(seam::DirectoryRequest), false},
        {"no mark", seam::kDirectoryService, 0, sizeof(seam::DirectoryRequest), false},
        {"another size", seam::kDirectoryService, seam::kDirectoryRequestMark, 8, false},
    };
    for (const Case& c : cases) {
        seam::DirectoryRequest request{c.mark, c.size, nullptr};
        bool answered = module::answer_directory_request(c.service, reinterpret_cast<uintptr_t>(&request));
        EXPECT_EQ(answered, c.answered) << c.what;
        EXPECT_EQ(request.seam, c.answered ? kestova_host_seam() : nullptr) << c.what;
        EXPECT_EQ(request.mark, c.mark) << c.what;
    }
    EXPECT_FALSE(module::answer_directory_request(seam::kDirectoryService, 0));
}

class UnnamedBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = std::filesystem::current_path();
        dir_ = std::filesystem::path(::testing::TempDir()) / "unnamed_buffers";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Sound");
        std::filesystem::current_path(dir_);
    }
    void TearDown() override { std::filesystem::current_path(before_); }

    void provide(const char* name) { std::ofstream(dir_ / "Sound" / (std::string("zK37_") + name + ".wav")) << "x"; }
    // A buffer the size the cockpit makes for `row`, at 22050 bytes a second, with no name.
    std::string create(const sound::SoundRow& row) {
        seam::SoundFormat format{1, 1, 22050, 22050, 1, 8};
        void* b = device_.create(format, 22050 * row.tenths / 10, nullptr);
        return b ? device_.buffers().back().name : "(none)";
    }
    const sound::SoundRow& row_of(sound::SoundId id) { return sound::row(id); }

    bench::VirtualSound device_{[] { return uint64_t{0}; }, nullptr};
    std::filesystem::path before_, dir_;
};

TEST_F(UnnamedBuffers, are_the_next_catalogue_sounds_whose_file_is_there_and_length_fits) {
    for (const char* name : {"Switch_Flip", "Switch_Turn", "Checklist_Prestart_01", "Radio_Noise"}) provide(name);
    device_.open();
    EXPECT_EQ(create(row_of(sound::Switch_Flip)), "Switch_Flip");
    // Switch_Push has no file: the cockpit skips it, and so does the naming.
    EXPECT_EQ(create(row_of(sound::Switch_Turn)), "Switch_Turn");
    // The length tells a checklist phrase from a click, and the search goes on from there.
    EXPECT_EQ(create(row_of(sound::Checklist_Prestart_01)), "Checklist_Prestart_01");
    EXPECT_EQ(create(row_of(sound::Radio_Noise_COM1)), "Radio_Noise");
    EXPECT_EQ(create(row_of(sound::Radio_Noise_COM2)), "Radio_Noise#2");
    // A new device (the next install) starts from the top of the catalogue again.
    device_.open();
    EXPECT_EQ(create(row_of(sound::Switch_Flip)), "Switch_Flip#2");
}

}  // namespace
}  // namespace kestova
