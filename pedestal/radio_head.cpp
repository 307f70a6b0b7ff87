/*
 * Turns power, knob and lighting state into the visibility of one radio head's pictures, and
 * separately passes formatted text to its display lines.
 */
#include "pedestal/radio_head.h"

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::pedestal::radio {

void update_head(host::GaugeHeader* gauge, double knob) {
    if (!gauge) return;
    namespace logic = systems::logic;
    const bool display = logic::powered() && knob != 0;
    const bool background_lit = logic::lit(state::light_pedestal);
    // The three flags pack into a distinct number from 1 to 8, so a change in one cannot be masked
    // by another: display and knob lit without the floodlight give 1 + 1 + 0 + 4 = 6.
    const bool knob_lit = kit::controls_lit();
    // Only this pass shows or hides a head's pictures: nothing to do while its inputs stand.
    if (!logic::visibility_inputs_changed(gauge, 1 + display + 2 * background_lit + 4 * knob_lit)) return;
    const module::Children children(gauge);
    for (Child c : {kDisplayWindow, kStandbyLine, kActiveLine, kIndicatorLamp, kIndicatorMark})
        logic::show_if(children[c], display);
    logic::show_if(children[kLitBackground], background_lit);
    logic::show_twin(children[kKnobDay], children[kKnobLit], knob_lit);
}

void write_line(host::ElementHeader* line, const char* text) {
    // The kind check must come before the cast, which is valid only for a String element; a null
    // line or another kind is ignored.
    if (line && line->kind == host::ElementKind::String) module::write_text(reinterpret_cast<host::String*>(line), text);
}

}  // namespace kestova::pedestal::radio
