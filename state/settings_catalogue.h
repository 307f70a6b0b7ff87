// Every key of the settings file ".\Gauges\Kestova.ini", as data: section, key, default text,
// Chars (the read buffer holds this many characters), how the value is held, the gauges that write
// it on kill and read it on install, and the cockpit variable it persists (named after the key).
//
// A gauge names itself; the catalogue does the file work:
//   install:  settings::read_rows(GaugeId::Airspeed);      // every row it reads, catalogue order
//   kill:     settings::write_rows(GaugeId::Airspeed);     // every row it writes, one file update
// A gauge whose install interleaves other work with its reads uses read_section / read_key with
// the typed names of the catalogue (settings::Section::FLOODLIGHTS, settings::Key::doors_open),
// so a misspelt key or section does not compile. Nothing else in the module touches the file.
#pragma once

#include <cstdint>
#include <span>

#include "module/gauge_table.h"
#include "module/seam.h"
#include "state/sim_catalogue.h"

namespace kestova::settings {

using module::GaugeId;

enum class Held : uint8_t {
    Double,        // a double; written truncated toward zero
    Int32,         // an integer, written as is
    Int16,         // a 16-bit integer, kept in an int32_t variable
    BcdWord,       // a 16-bit BCD radio word, kept in a uint32_t variable, written unsigned
    FourDigits,    // four digit variables, one per character: "1a9" gives 1, 0, 9, 0
    DoubleTenths,  // the file holds ten times the value
    LightState,    // the simulator's exterior light state: read into the variable, written from
                   // the simulator variable `light_token`
};

inline constexpr GaugeId kNoGauge = static_cast<GaugeId>(0);

// A section of the file by name.
enum class Section : uint8_t {
#define KESTOVA_SETTINGS_SECTION(name, text) name,
#include "state/settings_sections.def"
#undef KESTOVA_SETTINGS_SECTION
};

// A row of the catalogue by name, in catalogue order.
enum class Key : uint16_t {
#define KESTOVA_SETTING(name, section, ...) name,
#include "state/settings_catalogue.def"
#undef KESTOVA_SETTING
};

// The section as the file writes it ("EFIS CP").
const char* section_text(Section section);

// Where a row's value lives: one variable, or four digit variables for Held::FourDigits.
struct Target {
    seam::VariableType type;
    void* address[4];
};

struct Row {
    Section section_id;
    const char* section;
    const char* key;
    const char* fallback;  // the default text
    uint8_t chars;
    Held held;
    GaugeId writers[2];   // they write on kill and read on install
    GaugeId also_read_by;  // reads on install only, with this row's default
    Target target;
    state::SimVar light_token{};
};

// Every row in catalogue order. `tpr_vfr` has two rows: Transponder1 reads and writes it with
// default 7000, Transponder2 only reads it, with default 2000, into its own VFR code.
std::span<const Row> rows();

bool writes(const Row& row, GaugeId gauge);
bool reads(const Row& row, GaugeId gauge);

// Install: reads every row `gauge` reads (of `section` only, or the one `key`), in catalogue order,
// into the rows' variables. A missing file, section or key gives the row's default.
void read_rows(GaugeId gauge);
void read_section(GaugeId gauge, Section section);
void read_key(GaugeId gauge, Key key);

// Kill: writes every row `gauge` writes (of `section` only, or the one `key`) from the rows'
// variables, in one replacement of the file. A failed write is dropped.
void write_rows(GaugeId gauge);
void write_section(GaugeId gauge, Section section);
void write_key(GaugeId gauge, Key key);

// A flight, as the module sees it from its gauges' installs and kills. Inside one, the file is read
// once (on the first read) and every write is gathered; the end of the flight replaces the file
// once with all of them, or leaves it untouched when nothing changed. Outside a flight (a tool, a
// test) each read loads the file and each write replaces it at once. The start of a flight also
// takes away a temporary file a crash left behind.
void begin_flight();
void end_flight();
// Forgets a flight without writing it (a test host starting over).
void abandon_flight();

// The row of a key.
const Row& row(Key key);

// The value conversions, on their own (the text as the read buffer holds it).
void convert_in(const Row& row, const char* text);
// Formats the row's variable(s) into `out` (room for 12 characters and the terminator).
void convert_out(const Row& row, char (&out)[16]);

// ".\Gauges\Kestova.ini" unless a test points elsewhere; null restores it.
const char* file_path();
void set_file_path_for_testing(const char* path);

}  // namespace kestova::settings
