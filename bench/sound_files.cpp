#include "bench/sound_files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace kestova::bench {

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
        fs::remove(target, ec);
        fs::create_symlink(fs::absolute(e.path()), target, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec);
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
