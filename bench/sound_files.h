// Puts a sound set into the simulator folder the bench runs in.
#pragma once

#include <filesystem>
#include <string>

namespace kestova::bench {

// Links (or, where links are not possible, copies) every .wav file of `from` into `into`,
// replacing files of the same name; a link or copy an earlier run left there is kept.
bool provide_sounds(const std::filesystem::path& from, const std::filesystem::path& into, std::string& error);

}  // namespace kestova::bench
