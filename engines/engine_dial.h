// The engine dials' common piece: the calibration tables of the centre panel's round dials, the
// readout rules and texts, the power rule every pointer obeys, and the element trees of the four
// dial shapes (round dial, round dial with readout, round dial with readout and decimal point,
// torque tape). A gauge file then says only what it shows:
//
//   double KESTOVA_HOSTCALL nh1_needle(ElementHeader*) { return dial::spool_pointer(sim::read(kNh1)); }
//   constinit dial::PointDial g_nh1{GaugeId::Nh1, dial::kNhArt, &nh1_needle, &nh1_readout};
//   KESTOVA_DEFINE_GAUGE(Nh1, g_nh1.elements, g_nh1.rects, &dial::readout_dial<&lighting::family_d>);
//
// Every dial carries its artwork twice (unlit and lit, the lit set drawn bright); the shared
// family callbacks (lighting/shared_families.h) pick the set each tick and show the readouts only
// while powered; a dial with a readout names its family through `readout_dial`. The children
// below are built in the families' order.
#pragma once

#include <bit>
#include <cstdint>

#include "lighting/shared_families.h"
#include "module/elements.h"
#include "module/host_interface.h"
#include "module/mouse_rows.h"
#include "module/readout_text.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"

namespace kestova::engines::dial {

namespace kit = overhead::kit;

// ---------------------------------------------------------------------------------------------
// Units.

// Degrees Celsius from Rankine; a negative Rankine value (no such temperature) counts as 0.
double celsius_from_rankine(double rankine);
inline constexpr double kKilogramsPerPound = 0.4536;

// ---------------------------------------------------------------------------------------------
// Pointer values. An unpowered dial rests on its zero mark.

// Np, Nh and Nl: the value when it is not negative, else 0.
double spool_pointer(double percent);
// ITT in °C (from Rankine), capped at 1200.
double itt_pointer(double rankine);
// Oil pressure as read.
double oil_pressure_pointer(double pressure);
// Oil temperature in °C (from Rankine), capped at 150.
double oil_temperature_pointer(double rankine);
// The torque tape's travel: percent, 0 .. 120.
double torque_tape(double torque_fraction);

// ---------------------------------------------------------------------------------------------
// Readout texts, as the readouts show them. Every value is held to what its field can show.

struct Text {
    char text[8];
};
// A readout's whole number: truncated toward zero, but a value a hair short of a whole number
// (0.6 × 1000 comes out as 599.999... in one build's arithmetic and 600 in another's) counts as
// that number, so both builds show the same digits.
inline constexpr double kTruncationGuard = 1e-7;
int32_t truncated(double value);
// A whole number as the readouts' integer formats print it: after `prefix`, right-aligned in
// `width` characters ("%4d" is width 4, "  0%d" is prefix "  0" and width 0). Written digit by
// digit, as every readout is drawn on every picture and a formatted print costs more than all
// the rest of the dial; the text is the one the format gives, cut to the eight-byte text.
Text integer_text(int32_t value, int width, const char* prefix = "");
// Tenths of a percent, "%4d": torque 1.0537 shows "1053" (105.3 with the decimal point).
Text torque_text(double torque_fraction);
// Np (fraction) in tenths of a percent: "  09" for 0.9 %, " 853" for 85.3 %.
Text np_text(double np_fraction);
// Nh (percent) in tenths of a percent, the same way.
Text nh_text(double nh_percent);
// ITT in whole °C, "%3d".
Text itt_text(double rankine);
// Tonnes with two decimals, "%4.2f".
Text fuel_quantity_text(double kilograms);
// Outside air temperature in whole °C, "%3d" (the simulator's value is °C / 256).
Text oat_text(double celsius_256);
// An assumed temperature in whole °C, "%3d".
Text temperature_text(double celsius);

// ---------------------------------------------------------------------------------------------
// Calibration tables (points on the 101 × 101 faces, values in the dial's unit). The host may
// work its angles into the rows, so the tables are writable.

struct Table {
    host::NeedleRow* rows;
    uint32_t count;
};
extern host::NeedleRow g_spool_rows[13];
extern host::NeedleRow g_itt_rows[13];
extern host::NeedleRow g_nl_rows[15];
extern host::NeedleRow g_oil_pressure_rows[13];
extern host::NeedleRow g_oil_temperature_rows[17];
extern host::NeedleRow g_fuel_quantity_rows[8];
inline constexpr Table kSpoolTable{g_spool_rows, 13};     // Np, Nh: 0 .. 120 %
inline constexpr Table kIttTable{g_itt_rows, 13};         // 0 .. 1200 °C
inline constexpr Table kNlTable{g_nl_rows, 15};           // 0 .. 110 %
inline constexpr Table kOilPressureTable{g_oil_pressure_rows, 13};
inline constexpr Table kOilTemperatureTable{g_oil_temperature_rows, 17};  // 0 .. 150 °C
inline constexpr Table kFuelQuantityTable{g_fuel_quantity_rows, 8};       // 0 .. 7000 kg

// ---------------------------------------------------------------------------------------------
// Element trees.

inline constexpr host::PixelPoint kPivot{50, 50};

struct NeedleArt {
    uint32_t lit;
    uint32_t unlit;
    host::PixelPoint axis;  // the pivot on the needle's own picture
    int32_t lit_rate;       // degrees a tick
    int32_t unlit_rate;
    Table table;
};

struct ReadoutArt {
    host::PixelBox box;
    uint32_t chars;
};

constexpr host::StaticImage lit_face(uint32_t resource) { return kit::image(resource, 0, 0, kit::kLit); }
constexpr host::Needle needle(uint32_t resource, const NeedleArt& art, int32_t rate, host::ElementCallback value,
                              uint32_t flags) {
    return module::needle(resource, kPivot, art.axis, value, art.table.rows, art.table.count, rate, flags);
}
constexpr host::Needle lit_needle(const NeedleArt& a, host::ElementCallback v) {
    return needle(a.lit, a, a.lit_rate, v, kit::kLit);
}
constexpr host::Needle unlit_needle(const NeedleArt& a, host::ElementCallback v) {
    return needle(a.unlit, a, a.unlit_rate, v, host::kImageTransparent);
}
constexpr host::String readout(const ReadoutArt& a, host::ElementCallback text) {
    return kit::readout(a.box.x, a.box.y, a.box.width, a.box.height, a.chars, text);
}

// Family A: unlit face (root), lit face, lit needle, unlit needle.
struct RoundDial {
    host::StaticImage face_lit;
    host::Needle pointer_lit;
    host::Needle pointer_unlit;
    host::ElementHeader* children[4];
    host::StaticImage root;
    host::ElementHeader* elements[2];
    host::MouseRect rects[3];  // the dial's own rectangle, with nothing to click

    constexpr RoundDial(module::GaugeId id, uint32_t lit_face_resource, const NeedleArt& art,
                        host::ElementCallback value)
        : face_lit(lit_face(lit_face_resource)),
          pointer_lit(lit_needle(art, value)),
          pointer_unlit(unlit_needle(art, value)),
          children{&face_lit.header, &pointer_lit.header, &pointer_unlit.header, nullptr},
          root(module::make_root(id, 0, children)),
          elements{&root.header, nullptr},
          rects{module::parent_rect(101, 101), module::end_rect(), module::list_end()} {}
};

// Family B: unlit face (root), lit face, readout, lit needle, unlit needle.
struct ReadoutDial {
    host::StaticImage face_lit;
    host::String text;
    host::Needle pointer_lit;
    host::Needle pointer_unlit;
    host::ElementHeader* children[5];
    host::StaticImage root;
    host::ElementHeader* elements[2];
    host::MouseRect rects[3];  // the dial's own rectangle, with nothing to click

    constexpr ReadoutDial(module::GaugeId id, uint32_t lit_face_resource, const NeedleArt& art,
                          host::ElementCallback value, const ReadoutArt& box, host::ElementCallback text_value)
        : face_lit(lit_face(lit_face_resource)),
          text(readout(box, text_value)),
          pointer_lit(lit_needle(art, value)),
          pointer_unlit(unlit_needle(art, value)),
          children{&face_lit.header, &text.header, &pointer_lit.header, &pointer_unlit.header, nullptr},
          root(module::make_root(id, 0, children)),
          elements{&root.header, nullptr},
          rects{module::parent_rect(101, 101), module::end_rect(), module::list_end()} {}
};

// Family D: as B, then the readout's decimal point.
struct PointDial {
    host::StaticImage face_lit;
    host::String text;
    host::Needle pointer_lit;
    host::Needle pointer_unlit;
    host::StaticImage point;
    host::ElementHeader* children[6];
    host::StaticImage root;
    host::ElementHeader* elements[2];
    host::MouseRect rects[3];  // the dial's own rectangle, with nothing to click

    constexpr PointDial(module::GaugeId id, uint32_t lit_face_resource, const NeedleArt& art,
                        host::ElementCallback value, host::ElementCallback text_value, uint32_t point_resource)
        : face_lit(lit_face(lit_face_resource)),
          text(readout(ReadoutArt{{26, 71, 50, 20}, 4}, text_value)),
          pointer_lit(lit_needle(art, value)),
          pointer_unlit(unlit_needle(art, value)),
          point(kit::image(point_resource, 62, 85, kit::kLit)),
          children{&face_lit.header, &text.header, &pointer_lit.header, &pointer_unlit.header, &point.header, nullptr},
          root(module::make_root(id, 0, children)),
          elements{&root.header, nullptr},
          rects{module::parent_rect(101, 101), module::end_rect(), module::list_end()} {}
};

// Family C: the torque tape. Unlit face (root), lit face, readout, lit tape, unlit tape, lit
// target bug, unlit target bug, decimal point. Tape and bug rise 0.6 pixel a percent.
inline constexpr double kTapePixelsPerPercent = -0.6;

struct TorqueTape {
    host::StaticImage face_lit;
    host::String text;
    host::Slider tape_lit;
    host::Slider tape_unlit;
    host::Slider bug_lit;
    host::Slider bug_unlit;
    host::StaticImage point;
    host::ElementHeader* children[8];
    host::StaticImage root;
    host::ElementHeader* elements[2];
    host::MouseRect rects[3];  // the dial's own rectangle, with nothing to click

    constexpr TorqueTape(module::GaugeId id, host::ElementCallback tape, host::ElementCallback bug,
                         host::ElementCallback text_value)
        : face_lit(lit_face(223)),
          text(kit::readout(1, 94, 33, 13, 4, text_value)),
          tape_lit(module::slider(226, 11, 10, nullptr, 0, tape, kTapePixelsPerPercent, kit::kLit)),
          tape_unlit(module::slider(224, 11, 10, nullptr, 0, tape, kTapePixelsPerPercent, host::kImageTransparent)),
          bug_lit(module::slider(229, 6, 80, nullptr, 0, bug, kTapePixelsPerPercent, kit::kLit)),
          bug_unlit(module::slider(228, 6, 80, nullptr, 0, bug, kTapePixelsPerPercent, host::kImageTransparent)),
          point(kit::image(230, 25, 103, kit::kLit)),
          children{&face_lit.header, &text.header,       &tape_lit.header, &tape_unlit.header,
                   &bug_lit.header,  &bug_unlit.header,  &point.header,    nullptr},
          root(module::make_root(id, 0, children)),
          elements{&root.header, nullptr},
          rects{module::parent_rect(35, 110), module::end_rect(), module::list_end()} {}
};

// Writes a readout's text into the host's buffer; the callback's value is the shown number.
double show(host::ElementHeader* readout, const Text& text, double value);

// ---------------------------------------------------------------------------------------------
// Readouts that stand still: each keeps a module::ReadoutMemo of what it last wrote, and makes
// and writes its text only when that has moved (engines stopped, tanks full on the apron, a
// steady cruise).

// The key of a readout made from one number: the number itself, 0 and -0 as one (a readout keeps
// the text of whichever came first; every whole-number text is the same for both). Adding 0 turns
// -0 into 0 and leaves every other number as it is, without a branch.
inline uint64_t number_key(double value) { return std::bit_cast<uint64_t>(value + 0.0); }

// A readout made from one number: its text (`Make(value)`) written only when the number has
// moved since the last write into the same buffer. The callback's value is the number.
// The text made and written apart from the check, so that the check alone folds into each
// readout's callback: the host asks every readout each frame, and the text seldom moves.
template <Text (*Make)(double)>
[[gnu::noinline]] double write_number(host::ElementHeader* readout, double value) {
    return show(readout, Make(value), value);
}
template <Text (*Make)(double)>
inline double show_once(module::ReadoutMemo& written, host::ElementHeader* readout, double value) {
    if (written.holds(readout, number_key(value))) [[likely]] return value;
    return write_number<Make>(readout, value);
}

// The dials' readouts, each with its memo. The host may hand over new buffers when it installs a
// gauge, and the dials share their family's callback, so every dial with a readout forgets all of
// them at its install.
enum DialReadout : uint32_t {
    kNh1Readout,
    kNh2Readout,
    kNp1Readout,
    kNp2Readout,
    kItt1Readout,
    kItt2Readout,
    kTorque1Readout,
    kTorque2Readout,
    kFuelQuantityReadout,
    kDialReadouts,
};
inline module::ReadoutMemo g_dial_written[kDialReadouts];

// The dials with a readout (families B, C and D): the family's callback, and at an install the
// readouts' memos forgotten.
void forget_dial_readouts();
// Inline into the gauge's entry with its family's check: the host calls every dial twice a frame.
template <host::GaugeCallback Family>
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL readout_dial(host::GaugeHeader* gauge, uint32_t service,
                                                                 uint32_t extra) {
    if (service == host::kServiceInstall) [[unlikely]]
        forget_dial_readouts();
    Family(gauge, service, extra);
}

}  // namespace kestova::engines::dial
