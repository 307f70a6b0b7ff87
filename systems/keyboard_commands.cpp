#include "systems/keyboard_commands.h"

#include "platform/platform.h"
#include "sound/sound.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/battery_master.h"
#include "systems/starter_controls.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

using namespace state;

void toggle(double& v) { v = v == 0 ? 1 : 0; }

// The battery master lever, with the panel's own consequence.
void battery_master() {
    sound::play_once(sound::Switch_Flip);
    toggle(batt_switch);
    after_battery_master();
}

void fuel_pumps() {
    sound::play_once(sound::Switch_Push);
    bool any_off = fuelpump_left_1_pos == 0 || fuelpump_left_2_pos == 0 || fuelpump_right_1_pos == 0 ||
                   fuelpump_right_2_pos == 0;
    double to = any_off ? 1 : 0;
    fuelpump_left_1_pos = fuelpump_left_2_pos = fuelpump_right_1_pos = fuelpump_right_2_pos = to;
}

void start_master() {
    sound::play_once(sound::Switch_Push);
    toggle(starter_master_start_pos);
    after_start_master();
}

void ignition_right() {
    sound::play_once(sound::Switch_Push);
    toggle(starter_ignition_right_pos);
}

void ignition_left() {
    sound::play_once(sound::Switch_Push);
    toggle(starter_ignition_left_pos);
}

void start_selector(double position) {
    sound::play_once(sound::Switch_Turn);
    start_selector_pos = position;
    after_start_selector_turn();
}
void start_engine_2() { start_selector(2); }
void start_engine_1() { start_selector(0); }

// The condition lever jumps between fully forward and cut-off.
void fuel_lever(double& lever) { lever = lever == 80 ? 0 : 80; }
void fuel_lever_right() { fuel_lever(fuel_control_right_pos); }
void fuel_lever_left() { fuel_lever(fuel_control_left_pos); }

bool g_ctrl_down = false;
void nav1_course() { sim::send(g_ctrl_down ? state::KeyEvent::kNav1ObsDown : state::KeyEvent::kNav1ObsUp, 0); }

struct Command {
    int32_t virtual_key;
    void (*action)();
};

// The nine system keys first: install records their states, not A's (see below).
constexpr Command kCommands[] = {
    {'Q', &battery_master}, {'W', &fuel_pumps},      {'E', &start_master},
    {'R', &ignition_right}, {'T', &ignition_left},   {'Y', &start_engine_2},
    {'U', &start_engine_1}, {'I', &fuel_lever_right}, {'O', &fuel_lever_left},
    {'A', &nav1_course},
};
constexpr int kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);
constexpr int kRecordedAtInstall = 9;
static_assert(kCommands[kRecordedAtInstall].virtual_key == 'A' && kRecordedAtInstall + 1 == kCommandCount);

int32_t g_previous[kCommandCount] = {};
bool g_enabled = false;

int32_t read_key(int32_t virtual_key) { return platform::key_state(virtual_key); }  // sign-extends

constexpr module::GaugeId kSelf = module::GaugeId::System_Simulator;

// The setting is read once, when the panel loads; any non-zero value counts as on.
void keyboard_commands_install() {
    settings::read_key(kSelf, settings::Key::keyboard_commands_enabled);
    if (keyboard_commands_enabled != 0) keyboard_commands_enabled = 1;
    g_enabled = keyboard_commands_enabled != 0;
    // A key held while the panel loads is taken as already down, so it fires on its release. The
    // course key A is not recorded: it keeps the state seen on the last tick before the reload,
    // so A held across a reload steps the course when it comes up.
    for (int i = 0; i < kRecordedAtInstall; ++i) g_previous[i] = read_key(kCommands[i].virtual_key);
}

void keyboard_commands_tick() {
    if (!g_enabled) return;
    g_ctrl_down = key_is_down(read_key(platform::kKeyControl));
    int32_t now[kCommandCount];
    for (int i = 0; i < kCommandCount; ++i) now[i] = read_key(kCommands[i].virtual_key);
    for (int i = 0; i < kCommandCount; ++i)
        if (now[i] != g_previous[i] && !key_is_down(now[i])) kCommands[i].action();
    for (int i = 0; i < kCommandCount; ++i) g_previous[i] = now[i];
}

void write_keyboard_commands_setting() { settings::write_key(kSelf, settings::Key::keyboard_commands_enabled); }

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 13, Once, keyboard_commands_install)
KESTOVA_SYSTEM_STEP(Tick, 2, EveryTick, keyboard_commands_tick)
KESTOVA_SYSTEM_STEP(Kill, 50, Once, write_keyboard_commands_setting)

}  // namespace kestova::systems
