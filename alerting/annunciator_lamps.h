// The annunciator's 42 lamps in slot order (three columns, fourteen rows, row by row from the
// top left): 0-20 red warnings, 21-38 amber cautions, 39-41 white advisories. The annunciator
// and its enlarged pop-up copy show the same lamp variables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "alerting/tick_inputs.h"
#include "module/elements.h"
#include "module/host_interface.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"

namespace kestova::alerting {

inline double* const kLamps[kLampCount] = {
    &state::cap_l_eng_out,     &state::cap_to_conf,       &state::cap_r_eng_out,
    &state::cap_l_eng_fire,    &state::cap_apu_fire,      &state::cap_r_eng_fire,
    &state::cap_l_eng_itt,     &state::cap_smk_fwd_cargo, &state::cap_r_eng_itt,
    &state::cap_l_eng_oil_pr,  &state::cap_smk_aft_cargo, &state::cap_r_eng_oil_pr,
    &state::cap_l_bat_ovht,    &state::cap_lg,            &state::cap_r_bat_ovht,
    &state::cap_cabin_alt,     &state::cap_ac_supply,     &state::cap_smk_toilet,
    &state::cap_bar_left,      &state::cap_doors_warning, &state::cap_bar_right,
    &state::cap_asc,           &state::cap_compare_att,   &state::cap_erp,
    &state::cap_l_eng_ec,      &state::cap_flap_asym,     &state::cap_r_eng_ec,
    &state::cap_l_prop_ac,     &state::cap_flap,          &state::cap_r_prop_ac,
    &state::cap_l_eng_aice,    &state::cap_skid_ctl,      &state::cap_r_eng_aice,
    &state::cap_l_eng_trq,     &state::cap_pitot_heat,    &state::cap_r_eng_trq,
    &state::cap_alt_alert,     &state::cap_hydr_syst,     &state::cap_doors_caution,
    &state::cap_pax_door,      &state::cap_aft_door,      &state::cap_fwd_cargo,
};

enum Slot : int {
    kLEngOut, kToConf, kREngOut, kLEngFire, kApuFire, kREngFire, kLEngItt, kSmkFwdCargo, kREngItt,
    kLEngOilPr, kSmkAftCargo, kREngOilPr, kLBatOvht, kLg, kRBatOvht, kCabinAlt, kAcSupply, kSmkToilet,
    kBarLeft, kDoorsWarning, kBarRight, kAsc, kCompareAtt, kErp, kLEngEc, kFlapAsym, kREngEc,
    kLPropAc, kFlap, kRPropAc, kLEngAice, kSkidCtl, kREngAice, kLEngTrq, kPitotHeat, kREngTrq,
    kAltAlert, kHydrSyst, kDoorsCaution, kPaxDoor, kAftDoor, kFwdCargo,
};

// A lamp counts as lit at exactly 1 or any other positive value; 0, negatives and a value that
// is not a number leave it dark.
constexpr bool lit(double lamp) { return lamp > 0; }

// Both copies of the panel: the FAULT/BACKUP and INHIBIT/CANCEL push-buttons, then the lamps in
// slot order, each at its place with its dark picture at `First` + 2 × slot.
struct LampPlace {
    int32_t x, y;
};
using LampIcons = std::array<host::Icon, kLampCount>;
using PanelChildren = std::array<host::ElementHeader*, 2 + kLampCount + 1>;

// The lamp icon's picture: 0 dark, 1 lit. All 42 lamp icons of one copy share this callback and
// find their lamp by their place in the copy's array: the host asks them one after another every
// frame, so one small function serves the whole panel rather than 42.
template <LampIcons* Copy>
double KESTOVA_HOSTCALL lamp_picture(host::ElementHeader* e) {
    const std::ptrdiff_t slot = module::place_among(Copy->data(), kLampCount, e);
    if (slot < 0) return 0;  // not one of this copy's lamps
    return lit(*kLamps[slot]) ? 1 : 0;
}

// The lamps of one copy, each with its dark picture at `First` + 2 × slot.
template <uint32_t First, LampIcons* Copy>
constexpr LampIcons lamp_icons(const std::array<LampPlace, kLampCount>& places) {
    LampIcons icons{};
    for (int n = 0; n < kLampCount; ++n)
        icons[n] = overhead::kit::icon(First + 2 * n, places[n].x, places[n].y, 2, &lamp_picture<Copy>,
                                       overhead::kit::kLit);
    return icons;
}

constexpr PanelChildren panel_children(host::Icon& fault_backup, host::Icon& inhibit_cancel, LampIcons& lamps) {
    PanelChildren list{};
    list[0] = &fault_backup.header;
    list[1] = &inhibit_cancel.header;
    for (int n = 0; n < kLampCount; ++n) list[2 + n] = &lamps[n].header;
    return list;
}

}  // namespace kestova::alerting
