/*
 * Folds a scenario's settings actions into the text of the settings file and writes the result
 * back once, after the last of them. Each action edits the text the one before it left, so the
 * last value given for a key stays.
 */
#include "bench/settings_seed.h"

#include <fstream>
#include <sstream>

#include "state/ini_file.h"

namespace kestova::bench {

// The module's own writer, so that a seeded file is laid out exactly as the cockpit writes it.
std::string with_setting(const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value) {
    std::string out = text;
    ini::set(out, section, key, value);
    return out;
}

bool seed_settings(const std::vector<Action>& actions, std::string& error) {
    std::string text;
    bool any = false;
    {
        std::ifstream in(kSettingsFile, std::ios::binary);
        std::stringstream s;
        if (in) s << in.rdbuf();
        text = s.str();
    }
    for (const Action& a : actions) {
        if (a.verb != "settings") continue;
        text = with_setting(text, a.args[0], a.args[1], a.args[2]);
        any = true;
    }
    // Without a settings action the file is not opened for writing, so it is neither created nor
    // truncated.
    if (!any) return true;
    std::ofstream out(kSettingsFile, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = std::string("cannot write ") + kSettingsFile;
        return false;
    }
    return true;
}

}  // namespace kestova::bench
