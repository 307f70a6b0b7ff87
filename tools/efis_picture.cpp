// efis-picture: draws one EHSI or EADI frame from a fixed, stated cockpit state and writes it as
// a PNG, through the platform's own canvas: Cairo behind the module seam on Linux, GDI on a DIB
// on Windows (run under Wine). The two pictures of the same frame are compared by picture-compare.
//
//   efis-picture OUT.png [rose|arc|eadi] [WIDTHxHEIGHT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "bench/eadi_reference.h"
#include "bench/png_file.h"
#include "bench/sim_store.h"
#include "module/exports.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "module/seam.h"
#include "state/cockpit_state.h"

#if !defined(_WIN32)
extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();
#endif

using namespace kestova;

namespace {

bench::SimStore g_sim;

void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, g_sim.get(record->token)); }

// The reference frame: heading 030, course 090 on a VOR with TO, 12.3 NM at 200 kt, heading bug
// 060, pointer 1 on VOR 1 (radial 090), pointer 2 on the ADF (300 degrees relative).
void stage(bool arc) {
    using state::SimVar;
    const std::pair<SimVar, double> sim[] = {
        {SimVar::kHeading, 30},          {SimVar::kHeadingBug, 60},          {SimVar::kNav1Obs, 90},
        {SimVar::kNav1StationFlags, 1},  {SimVar::kNav1ToFrom, 1},           {SimVar::kNav1CourseDeviation, 40},
        {SimVar::kVor1Radial, 16384},    {SimVar::kNav1DmeDistance, 12.3},   {SimVar::kNav1DmeSpeed, 200},
        {SimVar::kAdfRelativeBearing, 300}};
    for (auto [token, value] : sim) g_sim.set(token, value);
    state::reset_cockpit_state();
    state::main_power_state = 2;
    state::avionics_sg1_pos = 1;
    state::EFISCPNeedle1 = 1;
    state::EFISCPNeedle2 = 2;
    state::speed_tts_mode = 0;
    state::EFISCPEHSIMode = arc ? 0 : 1;
    state::selectedNAV = 1;  // NAV 1, as a first flight starts
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: efis-picture OUT.png [rose|arc|eadi] [WIDTHxHEIGHT]\n");
        return 2;
    }
    bool arc = argc > 2 && std::string(argv[2]) == "arc";
    bool eadi = argc > 2 && std::string(argv[2]) == "eadi";
    int width = 214, height = 173;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "efis-picture: size must be WIDTHxHEIGHT\n");
        return 2;
    }
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
    ImportTable.panels.pointer = &table;
#if !defined(_WIN32)
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);
#endif
    if (eadi)
        bench::stage_eadi_reference(g_sim);
    else
        stage(arc);

    host::GaugeHeader* gauge = eadi ? &module::gauge_header_EADI : &module::gauge_header_EHSI;
    auto* canvas = reinterpret_cast<host::StaticImage*>(gauge->elements[0]->children[0]);
    static bench::canvas::CanvasImage surface;
    if (!bench::canvas::hand_over(*canvas, width, height, surface)) {
        std::fprintf(stderr, "efis-picture: cannot make a %dx%d canvas\n", width, height);
        return 1;
    }
    gauge->callback(gauge, host::kServiceInstall, 0);
    state::avionics_sg1_pos = 1;  // the EADI's install reads the switch from a file that has none
    for (uint32_t service : {host::kServiceInitialize, host::kServicePreDraw, host::kServicePreDraw})
        gauge->callback(gauge, service, 0);
    bench::canvas::finish_drawing(surface.surface);
    std::string error;
    bool ok = bench::write_png(argv[1], surface.surface.pixels, width, height,
                               bench::canvas::surface_stride(surface.surface), error);
    gauge->callback(gauge, host::kServiceKill, 0);
    bench::canvas::take_back(*canvas, surface);
    if (!ok) std::fprintf(stderr, "efis-picture: %s\n", error.c_str());
    return ok ? 0 : 1;
}
