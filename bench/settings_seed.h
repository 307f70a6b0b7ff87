// The settings file as a scenario finds it when the panel loads. Every run with a work folder
// starts from no settings file (as a first flight does), unless --keep-settings; the scenario's
// leading `settings SECTION KEY VALUE` lines then write the keys it wants to start from.
#pragma once

#include <string>
#include <vector>

#include "bench/scenario.h"

namespace kestova::bench {

inline constexpr const char* kSettingsFile = "Gauges/Kestova.ini";

// Sets KEY in [SECTION] of an INI text: replaces the key's value where the section has it, else
// adds the key at the end of the section, else adds the section. Names match without regard to case.
std::string with_setting(const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value);

// Writes the scenario's `settings` lines into the settings file in the current folder.
bool seed_settings(const std::vector<Action>& actions, std::string& error);

}  // namespace kestova::bench
