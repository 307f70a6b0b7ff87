#include "pedestal/radio_head.h"

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::pedestal::radio {

void update_head(host::GaugeHeader* gauge, double knob) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    bool display = systems::logic::powered() && knob != 0;
    for (Child c : {kDisplayWindow, kStandbyLine, kActiveLine, kIndicatorLamp, kIndicatorMark})
        if (host::ElementHeader* e = child(c)) module::set_shown(e, display);
    systems::logic::lit_overlay(child(kLitBackground), state::light_pedestal);
    kit::lit_twin_rule(child(kKnobDay), child(kKnobLit));
}

void write_line(host::ElementHeader* line, const char* text) {
    if (line && line->kind == host::ElementKind::String) module::write_text(reinterpret_cast<host::String*>(line), text);
}

}  // namespace kestova::pedestal::radio
