// One EADI frame (sphere, ladder, pitch numbers, wedges, deviations, heights, annunciations)
// drawn through the bench's Cairo canvas, banked and pitched on an approach, at the design size
// and at twice and four times it.
#include <benchmark/benchmark.h>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "bench/sim_store.h"
#include "efis/flight_mode_panel.h"
#include "module/exports.h"
#include "module/registry.h"
#include "module/seam.h"
#include "state/cockpit_state.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

using namespace kestova;

namespace {

bench::SimStore g_sim;

void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, g_sim.get(record->token)); }

// On the glideslope at 450 ft above the field, banked 12 degrees, the flight director on, the
// middle marker sounding.
void stage() {
    using state::SimVar;
    const std::pair<SimVar, double> sim[] = {
        {SimVar::kBankAttitude, 12},          {SimVar::kPitchAttitude, 2.5},       {SimVar::kAltitudeMetres, 450 / 3.280833},
        {SimVar::kNav1GlideSlopeValid, 1},    {SimVar::kNav1GlideSlopeDeviation, 20}, {SimVar::kNav1CourseDeviation, -30},
        {SimVar::kMarkerBeacon, 2},           {SimVar::kAutopilotEngaged, 1},      {SimVar::kAutopilotAirspeed, 140},
        {SimVar::kFlightDirectorActive, 1},   {SimVar::kFlightDirectorPitch, 4},   {SimVar::kFlightDirectorBank, 5}};
    for (auto [token, value] : sim) g_sim.set(token, value);
    state::reset_cockpit_state();
    state::main_power_state = 2;
    state::avionics_sg1_pos = 1;
    state::selectedDH = 200;
    state::ap_ref_mode = efis::flight_mode::kAirspeedReference;
    state::fmp_lateral_modes = efis::flight_mode::lateral::kNav;
    state::fmp_vertical_modes = efis::flight_mode::vertical::kGlideSlope | efis::flight_mode::vertical::kAirspeed;
}

void eadi_frame(benchmark::State& st) {
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
    ImportTable.panels.pointer = &table;
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);
    stage();

    host::GaugeHeader* gauge = &module::gauge_header_EADI;
    auto* canvas = reinterpret_cast<host::StaticImage*>(gauge->elements[0]->children[0]);
    static bench::canvas::CanvasImage surface;
    if (!bench::canvas::hand_over(*canvas, static_cast<int32_t>(st.range(0)), static_cast<int32_t>(st.range(1)),
                                  surface)) {
        st.SkipWithError("no canvas");
        return;
    }
    gauge->callback(gauge, host::kServiceInstall, 0);
    state::avionics_sg1_pos = 1;  // the install read the switch from a settings file that has none
    for (uint32_t service : {host::kServiceInitialize, host::kServicePreDraw}) gauge->callback(gauge, service, 0);
    for (auto _ : st) {
        gauge->callback(gauge, host::kServicePreDraw, 0);
        bench::canvas::finish_drawing(surface.surface);
    }
    st.counters["pixels"] = static_cast<double>(st.range(0) * st.range(1));
    gauge->callback(gauge, host::kServiceKill, 0);
    bench::canvas::take_back(*canvas, surface);
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
}

BENCHMARK(eadi_frame)
    ->ArgNames({"w", "h"})
    ->Args({214, 173})
    ->Args({428, 346})
    ->Args({856, 692})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
