#include "bench/sound_files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace kestova::bench {
namespace {

// A link to the same file, or a copy of the same size and time, from an earlier run: a scenario
// run after another in the same work folder keeps the set it has.
bool already_in_place(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (ec) return false;
    if (fs::is_symlink(status)) return fs::read_symlink(target, ec) == source && !ec;
    if (!fs::is_regular_file(status)) return false;
    const auto size = fs::file_size(source, ec);
    if (ec || fs::file_size(target, ec) != size || ec) return false;
    const auto time = fs::last_write_time(source, ec);
    return !ec && fs::last_write_time(target, ec) == time && !ec;
}

}  // namespace

bool provide_sounds(const fs::path& from, const fs::path& into, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        error = "no sound folder " + from.string();
        return false;
    }
    fs::create_directories(into, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".wav") continue;
        fs::path target = into / e.path().filename();
        const fs::path source = fs::absolute(e.path());
        if (already_in_place(source, target)) continue;
        fs::remove(target, ec);
        ec.clear();
        fs::create_symlink(source, target, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec);
            // The copy carries the original's time, so that the next run knows it for the same file.
            if (!ec) {
                const auto time = fs::last_write_time(e.path(), ec);
                if (!ec) fs::last_write_time(target, time, ec);
            }
        }
        if (ec) {
            error = "cannot put " + e.path().string() + " into " + into.string() + ": " + ec.message();
            return false;
        }
    }
    if (ec) {
        error = "cannot read " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace kestova::bench
