/*
 * Reads a panel file line by line into windows and the gauges placed in them. A section header
 * selects the window that the following keys fill, while window titles are collected aside and
 * matched to their sections once the whole file is read. A malformed header, entry or gauge number
 * stops the reading, but other unreadable values fall back to defaults. The config is added to,
 * not cleared, and after a failure it keeps what was read so far.
 */
#include "bench/panel_config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace kestova::bench {
namespace {

std::string trim(const std::string& s) {
    // The file is opened in binary mode, so a carriage return before the line end arrives here and
    // has to go too.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 may have; hence the
    // unsigned cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parse_int(const std::string& s, int& out) {
    std::string t = trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // Trailing text fails, so "12px" is no number. strtol saturates on overflow, so the range
    // check catches that as well. On failure out keeps its old value, which callers use as the
    // default.
    if (*end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::vector<PlacedGauge> PanelConfig::gauges() const {
    std::vector<PlacedGauge> all;
    for (const PanelWindow& w : windows) all.insert(all.end(), w.gauges.begin(), w.gauges.end());
    std::stable_sort(all.begin(), all.end(), [](const PlacedGauge& a, const PlacedGauge& b) { return a.line < b.line; });
    return all;
}

bool read_panel_config(const std::string& path, const std::string& module, PanelConfig& config,
                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read panel configuration";
        return false;
    }
    std::string line;
    int number = 0;
    PanelWindow* window = nullptr;
    std::vector<std::pair<std::string, std::string>> titles;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        size_t comment = t.find("//");
        // The comment is cut before the line is interpreted, so "//" ends a value too.
        if (comment != std::string::npos) t = trim(t.substr(0, comment));
        if (t.empty() || t[0] == ';') continue;
        auto bad = [&](const std::string& what) {
            error = path + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (t[0] == '[') {
            if (t.back() != ']') return bad("section header without ']'");
            std::string name = trim(t.substr(1, t.size() - 2));
            // Without a window, the keys of other sections are skipped rather than stored in the
            // previous window.
            window = nullptr;
            if (lower(name).rfind("window", 0) == 0 && lower(name) != "window titles") {
                config.windows.push_back(PanelWindow{name});
                // The next push_back may move the windows, so this pointer is used only until the
                // next section header.
                window = &config.windows.back();
            }
            continue;
        }
        size_t eq = t.find('=');
        if (eq == std::string::npos) return bad("expected key=value");
        std::string key = lower(trim(t.substr(0, eq))), value = trim(t.substr(eq + 1));
        if (!window) {
            if (key.rfind("window", 0) == 0) titles.emplace_back(key, value);
            continue;
        }
        if (key == "ident") {
            int ident;
            window->ident = parse_int(value, ident) ? ident : -1;
        } else if (key == "visible") {
            int visible = 0;
            window->visible = parse_int(value, visible) && visible != 0;
        } else if (key == "size_mm") {
            size_t comma = value.find(',');
            // Without a comma, npos makes substr take the whole value: "300" sets size_x and
            // leaves size_y as it was.
            parse_int(value.substr(0, comma), window->size_x);
            if (comma != std::string::npos) parse_int(value.substr(comma + 1), window->size_y);
        } else if (key == "window_pos") {
            // A position the file does not give as two numbers stays at the corner.
            size_t comma = value.find(',');
            if (comma != std::string::npos) {
                window->pos_x = std::strtod(value.substr(0, comma).c_str(), nullptr);
                window->pos_y = std::strtod(value.substr(comma + 1).c_str(), nullptr);
                // The negated test also catches NaN, which strtod accepts; 1.5 becomes 0 rather
                // than 1.
                if (!(window->pos_x >= 0 && window->pos_x <= 1)) window->pos_x = 0;
                if (!(window->pos_y >= 0 && window->pos_y <= 1)) window->pos_y = 0;
            }
        } else if (key.rfind("gauge", 0) == 0) {
            size_t bang = value.find('!');
            if (bang == std::string::npos) return bad("gauge entry without 'Module!Gauge'");
            std::string mod = trim(value.substr(0, bang));
            std::string rest = value.substr(bang + 1);
            std::vector<std::string> parts;
            size_t start = 0;
            while (true) {
                size_t comma = rest.find(',', start);
                // Empty parts are kept so that each number stays in its position: "Clock, 10, 20"
                // gives the name, x and y.
                parts.push_back(trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            if (parts[0].empty()) return bad("gauge entry without a gauge name");
            // Other modules' entries are dropped before their numbers are parsed, so a bad number
            // there does not stop the reading.
            if (lower(mod) != lower(module)) continue;
            PlacedGauge g{window->section, parts[0]};
            g.line = number;
            int* fields[] = {&g.x, &g.y, &g.width, &g.height};
            // Numbers left out stay 0, and parts after the fourth number are ignored.
            for (size_t i = 1; i < parts.size() && i <= 4; ++i)
                if (!parse_int(parts[i], *fields[i - 1])) return bad("not a number: '" + parts[i] + "'");
            window->gauges.push_back(g);
        }
    }
    // Titles may stand before or after their windows, so matching waits until here. If a key
    // occurs twice, the later title wins.
    for (PanelWindow& w : config.windows)
        for (const auto& [key, title] : titles)
            if (lower(w.section) == key) w.title = title;
    return true;
}

}  // namespace kestova::bench
