/*
 * Carries a mouse event on a control through to its stored position, and sets which elements of a
 * panel show. On the mouse path operate asks next_position for a value, which is computed without
 * storing anything, and then writes it through Position, so the panel's after hook already reads
 * the new state. The control tables stay constant, since the positions live in the variables they
 * point to.
 */
#include "overhead/panel_kit.h"


#include <cmath>

#include "module/host_ops.h"
#include "state/held_reads.h"
#include "state/sim_vars.h"
#include "module/numeric.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::kit {

void play_click(Click click) {
    switch (click) {
        case Click::Flip: sound::play_once(sound::Switch_Flip); break;
        case Click::Push: sound::play_once(sound::Switch_Push); break;
        case Click::Turn: sound::play_once(sound::Switch_Turn); break;
        case Click::None: break;
    }
}

// The first pointer that is set wins. With none the answer is 0, which lets operate read an Action
// control that has no position.
double Position::get() const {
    if (number) return *number;
    if (integer) return *integer;
    if (unsigned_integer) return *unsigned_integer;
    return 0;
}

void Position::set(double value) const {
    if (number) *number = value;
    if (integer) *integer = module::to_int32(value);
    if (unsigned_integer) *unsigned_integer = module::to_uint32(value);
}

namespace {

double toggled(double v) { return v == 0 ? 1 : 0; }

// An overshoot lands on an end, not past it by the remainder: in 0..2, a step of +1 from 2 gives 0
// when wrapping and 2 otherwise.
double stepped(double v, double step, double first, double last, bool wrap) {
    double next = v + step;
    if (next < first) return wrap ? last : first;
    if (next > last) return wrap ? first : last;
    return next;
}

// Tests only the end being stepped toward. In 0..10 with step 4, 8 goes to 12, a further step up
// stays at 12, and a step down returns to 8.
double stepped_inside(double v, double step, double first, double last) {
    bool short_of_end = step < 0 ? v > first : v < last;
    return short_of_end ? v + step : v;
}

double clamped(const Control& c, double v) {
    if (c.ends == Ends::StepInside) return stepped_inside(v, c.step, c.first, c.last);
    return stepped(v, c.step, c.first, c.last, false);
}

}  // namespace

double next_position(const Control& c, double v, const host::MousePoint* pointer) {
    switch (c.kind) {
        case Kind::Toggle: return toggled(v);
        case Kind::ConditionalToggle:
            // Switching off never asks the condition; without a condition the control cannot come
            // on.
            if (v != 0) return 0;
            return c.condition && c.condition() ? 1 : v;
        case Kind::CheckBox: return v == 1 ? 0 : 1;
        case Kind::Guard: return toggled(v);
        case Kind::GuardedToggle: return c.cover.get() == 1 ? toggled(v) : v;
        case Kind::SelectorWrapping: return stepped(v, c.step, c.first, c.last, true);
        case Kind::SelectorClamped:
        case Kind::SteppingKnob: return clamped(c, v);
        case Kind::DragLever: {
            if (!pointer) return v;
            double along = c.drag_axis == Axis::X ? pointer->x : pointer->y;
            double value = c.drag_offset + c.drag_scale * along;
            return c.shape ? c.shape(value) : value;
        }
        case Kind::SetValue: return c.value;
        case Kind::Action: return v;
    }
    return v;
}

int32_t operate(const Control& c, const host::MousePoint* pointer, uint32_t) {
    sim::new_reading();  // the simulator has moved on since the last tick's reads
    // The click sounds whether or not the control can move.
    play_click(c.click);
    double value = next_position(c, c.position.get(), pointer);
    if (c.kind != Kind::Action) c.position.set(value);
    // Runs even when the position did not move, such as a guarded toggle whose cover is not at 1.
    if (c.after) c.after();
    if (c.key_event != kNoKeyEvent) {
        // A lever sends the value computed above, even if the after hook has since changed the
        // position.
        uint32_t v = c.kind == Kind::DragLever ? static_cast<uint32_t>(module::to_int32(value)) : c.key_value;
        sim::send(c.key_event, v);
    }
    return 1;
}

// Toggles that keep the default first and last are held to 0..1, so a stored 3 becomes 1.
void hold_in_range(std::initializer_list<const Control*> controls) {
    for (const Control* c : controls) {
        double v = c->position.get();
        if (v < c->first) c->position.set(c->first);
        if (v > c->last) c->position.set(c->last);
    }
}

// The cockpit's one power and lighting rule; a panel's lit twins follow the dome light.
namespace logic = systems::logic;

void lit_twin_rule(host::ElementHeader* day, host::ElementHeader* lit) { logic::show_twin(day, lit, controls_lit()); }

// Takes the three answers as given, so one pass treats every element of a list alike.
void detail::apply_pass(host::GaugeHeader* gauge, const Visibility& rules, bool powered, bool overlays_lit,
                        bool twins_lit) {
    // Counted once for the whole pass; a place past the end of a shorter tree (a host that hands
    // over another one) is left alone.
    const module::Children children(gauge);
    for (uint32_t n : rules.lamps_and_readouts) logic::show_if(children[n], powered);
    for (uint32_t n : rules.overlays) logic::show_if(children[n], overlays_lit);
    for (const Twin& t : rules.twins) logic::show_twin(children[t.day], children[t.lit], twins_lit);
}

}  // namespace kestova::overhead::kit
