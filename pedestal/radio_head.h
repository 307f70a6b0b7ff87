// What the six radio heads (COM1, COM2, ADF1, ADF2, Transponder1, Transponder2) share: the same
// body with a two-line display, a transfer button and a function knob, the digit arithmetic on
// the BCD words the simulator's radios speak, and one visibility pass.
//
// A BCD word carries one decimal digit in each 4-bit group, the most significant first: the COM
// word 0x1895 is 118.95 MHz (the leading 1 is implied), the ADF word 0x0336 is 336 kHz, the
// transponder word 0x7000 is the code 7000. Digits a settings file or the simulator hands us
// outside their range are held to it before they are shown, stepped or sent.
#pragma once

#include <cstdint>

#include "module/elements.h"
#include "module/host_interface.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"

namespace kestova::pedestal {
namespace kit = overhead::kit;
}

namespace kestova::pedestal::radio {

// ---------------------------------------------------------------------------------------------
// Digits of BCD words. Place 0 is the least significant group.

constexpr uint32_t digit(uint32_t word, int place) { return (word >> (4 * place)) & 0xF; }
constexpr uint32_t with_digit(uint32_t word, int place, uint32_t d) {
    return (word & ~(0xFu << (4 * place))) | ((d & 0xF) << (4 * place));
}
constexpr uint32_t held(uint32_t d, uint32_t lowest, uint32_t highest) {
    return d < lowest ? lowest : d > highest ? highest : d;
}
// 9 goes to 0.
constexpr uint32_t decimal_up(uint32_t d) { return d >= 9 ? 0 : d + 1; }

// COM words: megahertz 118 to 136 in the upper byte (without the leading 1), the two decimals in
// the lower byte.
inline constexpr uint32_t kComLowestMhz = 18, kComHighestMhz = 36;
constexpr uint32_t com_mhz(uint32_t word) { return 10 * digit(word, 3) + digit(word, 2); }
constexpr uint32_t with_com_mhz(uint32_t word, uint32_t mhz) {
    return (word & 0x00FFu) | ((mhz / 10) << 12) | ((mhz % 10) << 8);
}
// A COM word with every digit decimal and the megahertz inside the band.
constexpr uint32_t held_com_word(uint32_t word) {
    uint32_t w = 0;
    for (int place = 0; place < 4; ++place) w = with_digit(w, place, held(digit(word, place), 0, 9));
    return with_com_mhz(w, held(com_mhz(w), kComLowestMhz, kComHighestMhz));
}
// Megahertz carry and borrow across the two digits (129 up is 130) and wrap round the band.
constexpr uint32_t com_mhz_up(uint32_t word) {
    uint32_t mhz = com_mhz(word);
    return with_com_mhz(word, mhz >= kComHighestMhz ? kComLowestMhz : mhz + 1);
}
constexpr uint32_t com_mhz_down(uint32_t word) {
    uint32_t mhz = com_mhz(word);
    return with_com_mhz(word, mhz <= kComLowestMhz ? kComHighestMhz : mhz - 1);
}
// The decimals step on their own, without carry: place 1 the first decimal, place 0 the second.
constexpr uint32_t com_decimal_up(uint32_t word, int place) {
    return with_digit(word, place, decimal_up(digit(word, place)));
}

// ADF standby digits: hundreds 2 to 9, tens and units 0 to 9, tenths 0 or 5.
inline constexpr uint32_t kAdfLowestHundreds = 2;
constexpr uint32_t held_adf_tenths(int32_t t) { return t == 5 ? 5 : 0; }

// A function knob read from the settings file, held to its positions 0 to `last`.
constexpr double held_knob(double knob, double last) { return knob < 0 ? 0 : knob > last ? last : knob; }

// Transponder code digits are octal, 0 to 7.
inline constexpr uint32_t kCodeHighestDigit = 7;
constexpr uint32_t octal_up(uint32_t d) { return d >= kCodeHighestDigit ? 0 : d + 1; }

// ---------------------------------------------------------------------------------------------
// The head's picture (80 × 89): the day background and, in this order, its children.

enum Child : uint32_t {
    kLitBackground,
    kDisplayWindow,
    kKnobLit,
    kKnobDay,
    kStandbyLine,  // the transponder's lower line (altitude)
    kActiveLine,   // the transponder's code line
    kIndicatorLamp,
    kIndicatorMark,
    kChildCount,
};

// Light grey seven-segment text on the black display window.
inline constexpr module::TextStyle kDisplayStyle{
    kit::kReadoutFont, 700, kit::kReadoutCharset, kit::rgb(143, 135, 123), kit::rgb(0, 0, 0), kit::rgb(143, 135, 123),
    host::kTextCentre | host::kTextMiddle | host::kTextSingleLine};
inline constexpr uint32_t kLineChars = 6;
inline constexpr uint32_t kCodeChars = 4;

constexpr host::String display_line(int32_t x, int32_t y, int32_t w, uint32_t chars, host::ElementCallback value) {
    constexpr int32_t kLineHeight = 14;
    return module::string(x, y, w, kLineHeight, static_cast<uint16_t>(chars), value, kDisplayStyle, kLineHeight);
}

// One head's element tree. Each head is a gauge of its own with its own tree, so `Tag` keeps the
// heads' elements apart.
struct Pictures {
    uint32_t lit_background;
    uint32_t knob_lit, knob_day, knob_states;
    const double* knob;  // the function knob's position
    host::ElementCallback standby, active, lamp;
    int32_t active_x, active_width;
    uint32_t active_chars;
};

template <module::GaugeId Id, const Pictures& P>
struct Tree {
    static constinit inline host::StaticImage lit_background = kit::image(P.lit_background, 0, 0, kit::kLit);
    static constinit inline host::StaticImage window = kit::image(283, 8, 7);
    static constinit inline kit::ShownIcon<double> knob_lit = kit::shown_icon(P.knob_lit, 15, 66, P.knob_states, *P.knob, kit::kLit);
    static constinit inline kit::ShownIcon<double> knob_day = kit::shown_icon(P.knob_day, 15, 66, P.knob_states, *P.knob);
    static constinit inline host::String standby = display_line(22, 21, 50, kLineChars, P.standby);
    static constinit inline host::String active = display_line(P.active_x, 7, P.active_width, P.active_chars, P.active);
    static constinit inline host::Icon lamp = kit::icon(285, 10, 18, 2, P.lamp, kit::kLit);
    static constinit inline host::StaticImage mark = kit::image(284, 9, 10, kit::kLit);
    static constinit inline host::ElementHeader* children[kChildCount + 1] = {
        &lit_background.header, &window.header, &knob_lit.header, &knob_day.header, &standby.header,
        &active.header,         &lamp.header,   &mark.header,     nullptr,
    };
    static constinit inline host::StaticImage root = module::make_root(Id, 0, children);
    static constinit inline host::ElementHeader* elements[] = {&root.header, nullptr};
};

// Every tick: the display shows only with power and the knob off 0; the lit body with the
// pedestal floodlight; the knob's lit twin with the dome light. Nothing else shows or hides these
// pictures, so the pictures are set only when one of these has changed.
void update_head(host::GaugeHeader* gauge, double knob);

// Writes the line's text; a head whose display is dark is not drawn, so this is cheap.
void write_line(host::ElementHeader* line, const char* text);

}  // namespace kestova::pedestal::radio
