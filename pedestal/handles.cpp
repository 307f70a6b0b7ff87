// Flight_Controls_Lock, Alternate_Gear: the two pull handles on the pedestal. Each click (and
// each repeat while held) pulls or stows its handle; the systems simulation locks the controls
// and lowers the gear by the alternate system while they are out.
//
// Reads:  main_power_state, dome_light.
// Writes: PEDESTAL HANDLES keys fltlock_handle_pos, altgear_handle_pos.
// Sends:  nothing.  Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/lit_pictures.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"

namespace kestova::pedestal::handles {
namespace {

namespace kit = overhead::kit;
using module::GaugeId;

constexpr Twin kTwins[] = {{kHandleDay, kHandleLit}};

template <GaugeId Id, double& Handle, uint32_t Day, uint32_t Lit>
struct Handle_ {
    static constexpr kit::Control kPull{.kind = kit::Kind::Toggle, .click = kit::Click::None, .position = kit::at(Handle)};

    static constinit inline kit::ShownIcon<double> day = kit::shown_icon(Day, 0, 0, 2, Handle);
    static constinit inline kit::ShownIcon<double> lit = kit::shown_icon(Lit, 0, 0, 2, Handle, kit::kLit);
    static constinit inline host::ElementHeader* children[kChildCount + 1] = {&day.header, &lit.header, nullptr};
    static constinit inline host::StaticImage root = module::make_root(Id, 0, children);
    static constinit inline host::ElementHeader* elements[] = {&root.header, nullptr};
    static constinit inline host::MouseRect rects[] = {
        kit::parent_rect(56, 99, 0xab5c),
        kit::control_rect(0, 0, 56, 100, host::kCursorDown, &kit::mouse<kPull>, kit::kRepeatMask),
        kit::end_rect(),
        kit::list_end(),
    };

    static void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
        switch (service) {
            case host::kServiceInstall: settings::read_rows(Id); break;
            case host::kServiceUpdate:
                light_pictures(gauge, kit::controls_lit(), {}, kTwins);
                break;
            case host::kServiceKill: settings::write_rows(Id); break;
            default: break;
        }
    }
};

using ControlsLock = Handle_<GaugeId::Flight_Controls_Lock, state::fltlock_handle_pos, 1151, 1153>;
using AlternateGear = Handle_<GaugeId::Alternate_Gear, state::altgear_handle_pos, 1147, 1149>;

KESTOVA_GAUGE_WRITES(Flight_Controls_Lock, fltlock_handle_pos);
KESTOVA_GAUGE_WRITES(Alternate_Gear, altgear_handle_pos);

}  // namespace
}  // namespace kestova::pedestal::handles

KESTOVA_DEFINE_GAUGE(Flight_Controls_Lock, kestova::pedestal::handles::ControlsLock::elements,
                     kestova::pedestal::handles::ControlsLock::rects, &kestova::pedestal::handles::ControlsLock::callback);
KESTOVA_DEFINE_GAUGE(Alternate_Gear, kestova::pedestal::handles::AlternateGear::elements,
                     kestova::pedestal::handles::AlternateGear::rects, &kestova::pedestal::handles::AlternateGear::callback);
