#include "systems/electrical_power.h"

#include "module/host_ops.h"
#include "module/numeric.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/latch.h"
#include "systems/logic/lighting.h"
#include "systems/logic/machine_sound.h"
#include "systems/logic/tick_start.h"
#include "systems/logic/timer.h"

namespace kestova::systems {
namespace {

using namespace state;

struct Engine {
    SimVar nh_token;
    KeyEvent starter_event;
    SimVar throttle_token;
    KeyEvent throttle_event;
    double& running;
    double generator_bit;  // in gen_online_mask
    const double& fire_shutoff;
    const double& fuel_lever;
};

Engine g_engines[2] = {
    {state::SimVar::kNh1, state::KeyEvent::kStarter1, state::SimVar::kThrottle1, state::KeyEvent::kThrottle1Position, eng1_running, 1,
     engfire1_fuel_shutoff, fuel_control_left_pos},
    {state::SimVar::kNh2, state::KeyEvent::kStarter2, state::SimVar::kThrottle2, state::KeyEvent::kThrottle2Position, eng2_running, 2,
     engfire2_fuel_shutoff, fuel_control_right_pos},
};

using logic::MachineSound;
using logic::OncePerRun;
using logic::TickTimer;

// What an install starts afresh. The power source and a running interruption are not in it: they
// carry over a reload of the panel, so a cockpit left on the battery is powered again at once.
struct ResetAtInstall {
    OncePerRun<> generator_once_per_start[2];  // armed: the engine has stopped since
    GroundPower ground = GroundPower::Idle;
    TickTimer ground_wait = TickTimer::more_than(kGroundPowerSettleSeconds);  // simulation seconds
    bool pushback_in_progress = false;
};
ResetAtInstall g;

PowerSource g_previous_source = PowerSource::None;
TickTimer g_interruption = TickTimer::more_than(kInterruptionTicks);

MachineSound g_apu_sound{sound::APU_3, sound::APU_1, sound::APU_2, kApuSpoolTicks};
MachineSound g_avionics_hum{sound::System_3, sound::System_1, sound::System_2, kHumDelayTicks};

// Only these mask moves exist: a generator leaves or joins whatever the other one does.
double generator_off(double mask, double bit) {
    if (mask == bit) return 0;
    if (mask == 3) return 3 - bit;
    return mask;
}
double generator_on(double mask, double bit) {
    if (mask == 0) return bit;
    if (mask == 3 - bit) return 3;
    return mask;
}

bool generator_feeds(const Engine& e) {
    return (module::to_int32(gen_online_mask) & static_cast<int32_t>(e.generator_bit)) != 0 && e.running != 0;
}

void unplug_ground_power() {
    g.ground = GroundPower::Idle;
    ext_pwr_available = 0;
    ext_pwr = 0;
}

void ground_power_step(double nh1, double nh2) {
    double on_ground = sim::read(state::SimVar::kOnGround);
    double motion = sim::read(state::SimVar::kMotion);
    if (on_ground == 0) g.pushback_in_progress = false;
    if (on_ground == 0 || motion >= 1 || nh1 >= kGroundPowerLimitNh || nh2 >= kGroundPowerLimitNh ||
        g.pushback_in_progress) {
        unplug_ground_power();
        return;
    }
    bool brake_set = sim::read(state::SimVar::kParkingBrake) != 0;
    double now = sim::read(state::SimVar::kSimulationTime);
    // Setting or releasing the parking brake restarts the ground crew's 15 s wait.
    if (brake_set) {
        if (g.ground == GroundPower::Idle) {
            g.ground = GroundPower::WaitingBrakeSet;
            g.ground_wait.start(now);
        } else if (g.ground == GroundPower::WaitingBrakeSet) {
            if (g.ground_wait.done(now)) {
                ext_pwr_available = 1;
                g.ground = GroundPower::ReadyBrakeSet;
            }
        } else if (g.ground > GroundPower::ReadyBrakeSet) {
            g.ground = GroundPower::Idle;
        }
    } else {
        if (g.ground < GroundPower::BrakeReleased) {
            g.ground = GroundPower::BrakeReleased;
        } else if (g.ground == GroundPower::BrakeReleased) {
            g.ground = GroundPower::WaitingBrakeReleased;
            g.ground_wait.start(now);
        } else if (g.ground == GroundPower::WaitingBrakeReleased) {
            if (g.ground_wait.done(now)) {
                ext_pwr_available = 1;
                g.ground = GroundPower::ReadyBrakeReleased;
            }
        }
    }
    if (ext_pwr_available == 0) ext_pwr = 0;
}

void send_throttle(const Engine& e, double value) {
    sim::send(e.throttle_event, static_cast<uint32_t>(module::to_int32(value)));
}

}  // namespace

void electrical_power_install() {
    g = ResetAtInstall{};
    g_apu_sound.reset();
    g_avionics_hum.reset();
    logic::forget_power_step();
    logic::forget_tick_start<apu_running>();
    ext_pwr_available = 1;
}

void engine_start_step() {
    int32_t request = module::to_int32(engine_start_request);
    if (request != 1 && request != 2) return;
    const Engine& e = g_engines[request - 1];
    // The starter keeps turning until the engine passes 60 % Nh, and once more on that tick.
    if (sim::read(e.nh_token) > kStartCompleteNh) engine_start_request = 0;
    sim::send(e.starter_event, 0);
}

void engines_and_power_step() {
    double ticks = sim::read(state::SimVar::kTickCount);
    logic::note_power_step(ticks);
    double nh[2];
    for (int i = 0; i < 2; ++i) {
        Engine& e = g_engines[i];
        nh[i] = sim::read(e.nh_token);  // a value the simulator cannot give reads 0: stopped
        if (nh[i] <= kRunningNh) {
            e.running = 0;
            g.generator_once_per_start[i].rearm();
            gen_online_mask = generator_off(gen_online_mask, e.generator_bit);
        } else {
            e.running = 1;
            // A generator comes on line once per engine start; the crew may take it off after.
            if (g.generator_once_per_start[i].fire())
                gen_online_mask = generator_on(gen_online_mask, e.generator_bit);
        }
    }

    bool engine_feeds = generator_feeds(g_engines[0]) || generator_feeds(g_engines[1]);
    bool any_source = batt_switch != 0 || ext_pwr != 0 || apu_gen != 0 || engine_feeds;
    main_power_state = any_source ? 2 : 0;
    main_power_known = 1;

    PowerSource source = PowerSource::None;
    if (batt_switch != 0) source = PowerSource::Battery;
    if (apu_gen != 0) source = PowerSource::ApuGenerator;
    if (ext_pwr != 0) source = PowerSource::ExternalPower;
    if (engine_feeds) source = PowerSource::EngineGenerator;

    // A change of source drops the buses for one second; a second change meanwhile does not
    // make the drop longer.
    if (source != g_previous_source && source != PowerSource::None) g_interruption.start_unless_running(ticks);
    if (g_interruption.running()) {
        main_power_state = 1;  // also on the tick it ends
        if (g_interruption.done(ticks)) g_interruption.stop();
    }
    g_previous_source = source;

    ground_power_step(nh[0], nh[1]);
}

void fuel_effects_step() {
    for (const Engine& e : g_engines) {
        if (e.fire_shutoff != 0 || e.fuel_lever > kFuelCutoffAbove) {
            send_throttle(e, 0);
        } else {
            double throttle = sim::read(e.throttle_token);
            send_throttle(e, throttle > kIdleThrottle ? throttle : kIdleThrottle);
        }
    }
    if (fuel_pumps_off_mask == 0) return;
    double bank = sim::read(state::SimVar::kBankAngle);
    double pitch = sim::read(state::SimVar::kPitchAngle);
    double load = sim::read(state::SimVar::kVerticalLoad);
    auto outside = [](double angle) { return angle < -kStarvationAttitude || angle > kStarvationAttitude; };
    if (outside(bank) || outside(pitch) || load < kStarvationLoad) {
        // Without boost pumps an engine on the dry side runs out of fuel.
        int32_t mask = module::to_int32(fuel_pumps_off_mask);
        if (mask == 1 || mask == 3) send_throttle(g_engines[0], 0);
        if (mask == 2 || mask == 3) send_throttle(g_engines[1], 0);
    }
}

void system_sounds_step() {
    double ticks = sim::read(state::SimVar::kTickCount);
    g_apu_sound.step(logic::as_tick_began<apu_running>() != 0, ticks);  // the APU panel writes it on its tick
    g_avionics_hum.step(logic::powered(), ticks);
}

void simulator_switches_held_on_step() {
    struct Held {
        SimVar token;
        KeyEvent event;
    };
    constexpr Held kHeld[] = {{state::SimVar::kSwitchState363, state::KeyEvent::kKeepSwitch363On},
                              {state::SimVar::kSwitchState364, state::KeyEvent::kKeepSwitch364On},
                              {state::SimVar::kSwitchState740, state::KeyEvent::kKeepSwitch740On}};
    for (const Held& h : kHeld)
        if (sim::read(h.token) == 0) sim::send(h.event, 0);
}

void electrical_power_forget_for_new_load() {
    g_previous_source = PowerSource::None;
    g_interruption.stop();
}

void set_pushback_in_progress(bool in_progress) { g.pushback_in_progress = in_progress; }
PowerSource previous_power_source() { return g_previous_source; }
GroundPower ground_power_state() { return g.ground; }

}  // namespace kestova::systems

// The steps of the systems simulator this file carries.
#include "systems/steps.h"

namespace kestova::systems {
KESTOVA_SYSTEM_STEP(Install, 5, Once, electrical_power_install)
KESTOVA_SYSTEM_STEP(Tick, 4, EveryTick, engine_start_step)
KESTOVA_SYSTEM_STEP(Tick, 6, EveryTick, engines_and_power_step)
KESTOVA_SYSTEM_STEP(Tick, 7, SlowCycle, fuel_effects_step)
KESTOVA_SYSTEM_STEP(Tick, 11, EveryTick, system_sounds_step)
KESTOVA_SYSTEM_STEP(Tick, 12, EveryTick, simulator_switches_held_on_step)
}  // namespace kestova::systems
