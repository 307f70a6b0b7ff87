#include "bench/settings_seed.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace kestova::bench {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

std::string with_setting(const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const std::string want_section = lower(section), want_key = lower(key), entry = key + "=" + value;
    bool in_section = false;
    size_t section_end = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string t = trimmed(lines[i]);
        if (!t.empty() && t.front() == '[') {
            if (in_section) break;
            in_section = t.back() == ']' && lower(trimmed(t.substr(1, t.size() - 2))) == want_section;
            if (in_section) section_end = i + 1;
            continue;
        }
        if (!in_section) continue;
        size_t eq = t.find('=');
        if (eq != std::string::npos && lower(trimmed(t.substr(0, eq))) == want_key) {
            lines[i] = entry;
            section_end = std::string::npos;
            in_section = false;
            goto done;
        }
        if (!t.empty()) section_end = i + 1;
    }
    if (section_end != std::string::npos) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(section_end), entry);
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
done:
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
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
