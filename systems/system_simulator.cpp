// System_Simulator: the invisible gauge that carries the aircraft systems no single panel owns,
// owns the sound device, and publishes slow_cycle_tick, the half-second pace of the cockpit.
// Install, tick and kill are each one ordered list of steps: the order is the systems' order of
// evaluation within a tick, so a step is added at its place, never appended.
//
// Reads:  OPTIONS keyboard_commands_enabled, FUEL_CONTROL both keys, DOORS doors_open,
//         FLOODLIGHTS (six keys); simulator variable 325 at kill.
// Writes: the same keys at kill (not FUEL_CONTROL, which the fuel levers' gauge owns).
// Sends:  0x10210 / 0x10211 (main door to its stored state), 0x10173, 0x10174 (panel windows).
#include "module/host_ops.h"
#include "module/registry.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "systems/electrical_power.h"
#include "state/sim_vars.h"
#include "systems/keyboard_commands.h"
#include "systems/slow_cycle.h"

namespace kestova::systems {
namespace {

using module::GaugeId;
constexpr GaugeId kSelf = GaugeId::System_Simulator;

void open_sound_device_and_clicks() {
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
}
void load_checklist_voice() { sound::load_group(sound::SoundGroup::Checklist); }
void load_remaining_sounds() { sound::load_group(sound::SoundGroup::Remaining); }

void read_fuel_levers() {
    settings::read_key(kSelf, settings::Key::fuel_control_left_pos);
    settings::read_key(kSelf, settings::Key::fuel_control_right_pos);
}

// The simulator opens with its main door as the crew left it.
void restore_main_door() {
    settings::read_key(kSelf, settings::Key::doors_open);
    sim::send(state::doors_open != 0 ? state::KeyEvent::kMainDoorOpen : state::KeyEvent::kMainDoorClosed, 0);
}

void read_floodlights() { settings::read_section(kSelf, settings::Section::FLOODLIGHTS); }

// Toggling each of the host's panel windows 1 and 2 twice leaves both as they were.
void settle_panel_windows() {
    sim::send(state::KeyEvent::kPanelWindow1, 0);
    sim::send(state::KeyEvent::kPanelWindow2, 0);
    sim::send(state::KeyEvent::kPanelWindow1, 0);
    sim::send(state::KeyEvent::kPanelWindow2, 0);
}

void start_keyboard_commands() {
    settings::read_key(kSelf, settings::Key::keyboard_commands_enabled);
    if (state::keyboard_commands_enabled != 0) state::keyboard_commands_enabled = 1;
    keyboard_commands_install(state::keyboard_commands_enabled != 0);
}

using Step = void (*)();

// Steps still to come, at their places: 1 cabin altitude and manual pressurisation, 3 checklist
// page and space bar, 6 (second half) the air-conditioning keys, 8 held flap and gear positions,
// 9 call-out flags.
constexpr Step kInstall[] = {
    &open_sound_device_and_clicks,  // 2
    &load_checklist_voice,          // 4
    &electrical_power_install,      // 5 ground power idle and available, no pushback
    &read_fuel_levers,              // 6
    &load_remaining_sounds,         // 7
    &restore_main_door,             // 10
    &read_floodlights,              // 11
    &settle_panel_windows,          // 12
    &start_keyboard_commands,       // 13
    &slow_cycle_install,            // 14
};

// Steps still to come: 3 cabin pressurisation, 5 checklist, 8 bleed valves, 9 cabin
// temperatures and ventilation, 10 ground crew and pushback, 13 hydraulics, flaps and gear,
// 14 call-outs, 15 control lock and periodic host commands.
constexpr Step kTick[] = {
    &slow_cycle_step,                  // 1
    &keyboard_commands_tick,           // 2
    &engine_start_step,                // 4
    &engines_and_power_step,           // 6
    &fuel_effects_step,                // 7 (slow cycles)
    &system_sounds_step,               // 11
    &simulator_switches_held_on_step,  // 12
};

void write_floodlights() { settings::write_section(kSelf, settings::Section::FLOODLIGHTS); }

// The main door is kept as the simulator reports it now.
void write_main_door() {
    state::doors_open = sim::read(state::SimVar::kMainDoor) != 0 ? 1 : 0;
    settings::write_key(kSelf, settings::Key::doors_open);
}

void write_keyboard_commands() { settings::write_key(kSelf, settings::Key::keyboard_commands_enabled); }

// Still to come before these: the cabin temperatures (tenths) and the two CABIN PRESSURE keys.
// Until their systems run, their keys are left in the file as they are.
constexpr Step kKill[] = {
    &write_floodlights,
    &write_main_door,
    &write_keyboard_commands,
    &sound::release_all,
};

void run(const Step* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) steps[i]();
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader*, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: run(kInstall, std::size(kInstall)); break;
        case host::kServiceUpdate: run(kTick, std::size(kTick)); break;
        case host::kServiceKill: run(kKill, std::size(kKill)); break;
        default: break;
    }
}

// The gauge never shows; its one image is there because every gauge has a background.
host::StaticImage g_root = module::make_root(GaugeId::System_Simulator);
host::ElementHeader* g_elements[] = {&g_root.header, nullptr};
host::MouseRect g_rects[] = {
    {host::kMouseParent, 0, 0, 0, 0, host::kCursorNone, 0, 0, 0, nullptr, nullptr},
    host::mouse_parent_end(),
    host::mouse_list_end(),
};

}  // namespace
}  // namespace kestova::systems

KESTOVA_DEFINE_GAUGE(System_Simulator, kestova::systems::g_elements, kestova::systems::g_rects,
                     &kestova::systems::callback);
