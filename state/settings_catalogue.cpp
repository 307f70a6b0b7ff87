/*
 * Moves settings between the cockpit's variables and the INI file, driven by one table of rows.
 * Reads and writes walk the table in order, take the rows that fit the gauge and the selection,
 * and convert each through a small text buffer. Between begin_flight and end_flight, reads come
 * from one snapshot of the file overlaid with the writes gathered so far, and the gathered writes
 * reach the file at the end. The flight and the path are globals shared by these calls without a
 * lock, so calls must not overlap.
 */
#include "state/settings_catalogue.h"

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "state/ini_file.h"
#include "state/sim_vars.h"

namespace kestova::settings {
namespace {

using G = GaugeId;

// Tags a variable with the type the load and store switches cast back to. Any type other than
// double and int32_t gets the UInt32 tag, so only uint32_t may take that last branch.
template <typename T>
constexpr seam::VariableType type_of() {
    if constexpr (std::is_same_v<T, double>) return seam::VariableType::Float64;
    else if constexpr (std::is_same_v<T, int32_t>) return seam::VariableType::Int32;
    else return seam::VariableType::UInt32;
}

// Fills address[0] alone; the three null slots are touched only for Held::FourDigits, which needs
// digits() instead.
template <typename T>
constexpr Target bind(T& variable) {
    return {type_of<T>(), {&variable, nullptr, nullptr, nullptr}};
}

constexpr Target digits(int32_t& d1, int32_t& d2, int32_t& d3, int32_t& d4) {
    return {seam::VariableType::Int32, {&d1, &d2, &d3, &d4}};
}

const char* const kSectionText[] = {
#define KESTOVA_SETTINGS_SECTION(name, text) text,
#include "state/settings_sections.def"
#undef KESTOVA_SETTINGS_SECTION
};

using namespace kestova::state;
using enum GaugeId;
constexpr GaugeId Nobody = kNoGauge;

// The parentheses of Writers(...) keep its commas inside one macro argument, and the expansion
// turns the list into an array initialiser. A list of one leaves the second slot zero, which is
// kNoGauge.
#define Writers(...) {__VA_ARGS__}
// Key is generated from the same .def file, so a key's number is its row's index here; row() and
// Selection::takes rely on that.
const Row kRows[] = {
#define KESTOVA_SETTING(name, section, key, fallback, chars, held, writers, also_read_by, target, ...) \
    {Section::section, kSectionText[static_cast<size_t>(Section::section)], key, fallback, chars, Held::held, \
     writers, also_read_by, target __VA_OPT__(, SimVar::__VA_ARGS__)},
#include "state/settings_catalogue.def"
#undef KESTOVA_SETTING
};
#undef Writers
static_assert(std::size(kRows) == 139);
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 139);

const char* const kDefaultPath = ".\\Gauges\\Kestova.ini";
const char* g_path = kDefaultPath;

// The C library's decimal conversion: leading white space, an optional sign, digits up to the
// first non-digit; no digits gives 0. Saturates instead of overflowing.
int32_t decimal(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    int64_t v = 0;
    // Digits past the limit are still consumed but no longer added, so v stays far inside 64 bits:
    // "99999999999" stops at 9999999999 and is then clamped to 2147483647.
    for (; *s >= '0' && *s <= '9'; ++s)
        if (v <= INT32_MAX) v = v * 10 + (*s - '0');
    if (negative) v = -v;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void store_number(const Target& t, double value) {
    switch (t.type) {
        case seam::VariableType::Float64: *static_cast<double*>(t.address[0]) = value; break;
        case seam::VariableType::Int32: *static_cast<int32_t*>(t.address[0]) = module::to_int32(value); break;
        case seam::VariableType::UInt32: *static_cast<uint32_t*>(t.address[0]) = module::to_uint32(value); break;
    }
}

void store_integer(const Target& t, int32_t value) {
    switch (t.type) {
        case seam::VariableType::Float64: *static_cast<double*>(t.address[0]) = value; break;
        case seam::VariableType::Int32: *static_cast<int32_t*>(t.address[0]) = value; break;
        // The integer's bits, as a C assignment to an unsigned variable gives them.
        case seam::VariableType::UInt32: *static_cast<uint32_t*>(t.address[0]) = static_cast<uint32_t>(value); break;
    }
}

// The inverse of store_integer for unsigned variables too: -1 is stored as 0xFFFFFFFF and comes
// back as -1.
int32_t load_integer(const Target& t) {
    switch (t.type) {
        case seam::VariableType::Float64: return module::to_int32(*static_cast<const double*>(t.address[0]));
        case seam::VariableType::Int32: return *static_cast<const int32_t*>(t.address[0]);
        case seam::VariableType::UInt32: return static_cast<int32_t>(*static_cast<const uint32_t*>(t.address[0]));
    }
    return 0;
}

double load_number(const Target& t) { return seam::read_variable({nullptr, t.type, t.address[0]}); }

// Which rows a read or write takes: all of the gauge's, those of one section, or one key.
struct Selection {
    const Section* section = nullptr;
    const Key* key = nullptr;

    bool takes(const Row& row) const {
        // A null pointer accepts every row. The key is compared by row address, not by text, so
        // two rows with the same section and key, such as those of tpr_vfr, stay distinct.
        return (!section || *section == row.section_id) && (!key || &kRows[static_cast<size_t>(*key)] == &row);
    }
};

// The file as a flight sees it: read once, with the writes gathered since.
struct Flight {
    bool active = false;
    std::optional<ini::Contents> file;
    std::optional<ini::Index> index;
    std::vector<ini::Write> writes;
    // The index points into `writes`, so the two must grow and be cleared together.
    std::unordered_map<std::string, size_t> written;  // "section\nkey" -> its last write
};
Flight g_flight;

std::string written_key(const Row& row) { return std::string(row.section) + '\n' + row.key; }

const ini::Index& flight_index() {
    if (!g_flight.file) {
        g_flight.file = ini::load_file(g_path);
        // The index only views the text, so it is built after the string has reached its final
        // place; moving a short string afterwards could leave the view dangling.
        g_flight.index.emplace(g_flight.file->text, kSectionText);
    }
    return *g_flight.index;
}

// Applies writes to the file as it stands now, and replaces it when that changes anything.
void store_writes(const std::vector<ini::Write>& writes) {
    if (writes.empty()) return;
    // Loads the file afresh instead of using the flight's snapshot, so edits made to other lines
    // during the flight survive.
    ini::Contents file = ini::load_file(g_path);
    std::string text = file.text;
    ini::set_all(text, writes);
    if (text != file.text) ini::store(g_path, text, file.encoding);
}

void read_matching(GaugeId gauge, Selection selection) {
    std::optional<ini::Contents> own;
    std::optional<ini::Index> own_index;
    if (!g_flight.active) {
        own = ini::load_file(g_path);
        own_index.emplace(own->text, kSectionText);
    }
    const ini::Index& index = g_flight.active ? flight_index() : *own_index;
    // A row's chars may be at most 15, since chars + 1 is passed on as the size of this buffer.
    char buffer[16];
    for (const Row& row : kRows) {
        if (!reads(row, gauge) || !selection.takes(row)) continue;
        // The lookup goes by section and key text, so a write by one gauge is also seen by another
        // row with the same key, whatever that row's own default.
        auto it = g_flight.active ? g_flight.written.find(written_key(row)) : g_flight.written.end();
        // Reading from an empty text always yields the fallback, which here is the gathered value;
        // it is thus cut to the row's length just as a value from the file would be: with chars 4,
        // "12345" reads as "1234".
        if (it != g_flight.written.end()) {
            // Written earlier in this flight (a gauge killed and installed again): the value the
            // file will hold.
            ini::get(std::string_view{}, row.section, row.key, g_flight.writes[it->second].value, buffer,
                     row.chars + 1u);
        } else {
            index.get(row.section, row.key, row.fallback, buffer, row.chars + 1u);
        }
        convert_in(row, buffer);
    }
}

void write_matching(GaugeId gauge, Selection selection) {
    std::vector<ini::Write> batch;
    char buffer[16];
    for (const Row& row : kRows) {
        if (!writes(row, gauge) || !selection.takes(row)) continue;
        // The value is fixed as text at this moment, so later changes to the variable do not alter
        // what the flight writes.
        convert_out(row, buffer);
        batch.push_back({row.section, row.key, buffer});
    }
    if (!g_flight.active) {
        store_writes(batch);
        return;
    }
    for (ini::Write& w : batch) {
        // The size before the push is the position the new write will take. This must come before
        // the move, which empties w, and the key must be built exactly as written_key does.
        // Earlier writes of the same key stay in the list, and the last one wins.
        g_flight.written[std::string(w.section) + '\n' + w.key] = g_flight.writes.size();
        g_flight.writes.push_back(std::move(w));
    }
}

}  // namespace

std::span<const Row> rows() { return kRows; }

bool writes(const Row& row, GaugeId gauge) {
    // Empty writer slots hold kNoGauge, so without the first test that id would match every row
    // with a free slot.
    return gauge != kNoGauge && (row.writers[0] == gauge || row.writers[1] == gauge);
}

bool reads(const Row& row, GaugeId gauge) { return writes(row, gauge) || (gauge != kNoGauge && row.also_read_by == gauge); }

void convert_in(const Row& row, const char* text) {
    const Target& t = row.target;
    switch (row.held) {
        case Held::Double:
        case Held::LightState: store_integer(t, decimal(text)); break;
        case Held::Int32: store_integer(t, decimal(text)); break;
        case Held::Int16: {
            // Held in 16 bits: a value beyond them stops at the nearest end rather than wrapping
            // round to a different setting.
            int32_t v = decimal(text);
            store_integer(t, v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
            break;
        }
        case Held::BcdWord: {
            int32_t v = decimal(text);
            // The file holds the word as a plain decimal number: "4660" becomes 0x1234, the digits
            // 1234. Below zero gives 0, and "70000" stops at 65535.
            store_integer(t, v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
            break;
        }
        case Held::FourDigits: {
            bool ended = false;
            for (int i = 0; i < 4; ++i) {
                // Once the terminator is met the rest count as 0 and are not read, because the
                // buffer may still hold characters of an earlier row: "7" gives 7, 0, 0, 0.
                ended = ended || text[i] == '\0';
                char c = ended ? '\0' : text[i];
                *static_cast<int32_t*>(t.address[i]) = (c >= '0' && c <= '9') ? c - '0' : 0;
            }
            break;
        }
        // "1234" becomes 123.4, and convert_out multiplies by ten again.
        case Held::DoubleTenths: store_number(t, decimal(text) * 0.1); break;
    }
}

void convert_out(const Row& row, char (&out)[16]) {
    const Target& t = row.target;
    switch (row.held) {
        case Held::Double:
        case Held::Int32:
        case Held::Int16: std::snprintf(out, sizeof out, "%d", static_cast<int>(load_integer(t))); break;
        case Held::BcdWord:
            std::snprintf(out, sizeof out, "%u", static_cast<unsigned>(static_cast<uint32_t>(load_integer(t))));
            break;
        case Held::FourDigits:
            std::snprintf(out, sizeof out, "%d%d%d%d", static_cast<int>(*static_cast<const int32_t*>(t.address[0])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[1])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[2])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[3])));
            break;
        case Held::DoubleTenths:
            std::snprintf(out, sizeof out, "%d", static_cast<int>(module::to_int32(load_number(t) * 10.0)));
            break;
        // The row's own variable is not consulted, so a value changed only there is not saved.
        case Held::LightState:
            std::snprintf(out, sizeof out, "%d", static_cast<int>(module::to_int32(sim::read(row.light_token))));
            break;
    }
}

void read_rows(GaugeId gauge) { read_matching(gauge, {}); }
void read_section(GaugeId gauge, Section section) { read_matching(gauge, {&section, nullptr}); }
void read_key(GaugeId gauge, Key key) { read_matching(gauge, {nullptr, &key}); }
void write_rows(GaugeId gauge) { write_matching(gauge, {}); }
void write_section(GaugeId gauge, Section section) { write_matching(gauge, {&section, nullptr}); }
void write_key(GaugeId gauge, Key key) { write_matching(gauge, {nullptr, &key}); }

// Drops any writes still gathered from a flight that was not ended. The file is not loaded until
// the first read.
void begin_flight() {
    g_flight = Flight{};
    g_flight.active = true;
    ini::remove_leftover(g_path);
}

void end_flight() {
    if (!g_flight.active) return;
    // The writes are taken out before the reset, which would discard them; a second call then
    // finds no active flight and does nothing.
    std::vector<ini::Write> writes = std::move(g_flight.writes);
    g_flight = Flight{};
    store_writes(writes);
}

void abandon_flight() { g_flight = Flight{}; }

const Row& row(Key key) { return kRows[static_cast<size_t>(key)]; }
const char* section_text(Section section) { return kSectionText[static_cast<size_t>(section)]; }

const char* file_path() { return g_path; }
// Keeps the pointer, not a copy, so the string must outlive its use. During a flight the path is
// used at the first read and again at the end.
void set_file_path_for_testing(const char* path) { g_path = path ? path : kDefaultPath; }

}  // namespace kestova::settings
