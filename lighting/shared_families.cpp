#include "lighting/shared_families.h"

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::lighting {
namespace {

namespace logic = systems::logic;

// A place in a gauge's tree: the root (the unlit face), or a child of the root.
constexpr uint32_t kRoot = 0xffffffff;
template <typename Child>
constexpr uint32_t child(Child c) {
    return static_cast<uint32_t>(c);
}


struct Twin {
    uint32_t unlit;
    uint32_t lit;
};

// A dial family: its pairs of unlit and lit artwork, and what shows only while powered.
struct DialLayout {
    Twin twins[3];
    uint32_t twin_count;
    uint32_t readout[2];
    uint32_t readout_count;
};

constexpr DialLayout kDial{
    {{kRoot, child(DialChild::LitFace)}, {child(DialChild::UnlitNeedle), child(DialChild::LitNeedle)}}, 2, {}, 0};

constexpr DialLayout kReadoutDial{
    {{kRoot, child(ReadoutDialChild::LitFace)},
     {child(ReadoutDialChild::UnlitNeedle), child(ReadoutDialChild::LitNeedle)}},
    2,
    {child(ReadoutDialChild::Readout)},
    1};

constexpr DialLayout kTape{{{kRoot, child(TapeChild::LitFace)},
                            {child(TapeChild::UnlitTape), child(TapeChild::LitTape)},
                            {child(TapeChild::UnlitBug), child(TapeChild::LitBug)}},
                           3,
                           {child(TapeChild::Readout), child(TapeChild::DecimalPoint)},
                           2};

constexpr DialLayout kPointDial{
    {{kRoot, child(PointDialChild::LitFace)}, {child(PointDialChild::UnlitNeedle), child(PointDialChild::LitNeedle)}},
    2,
    {child(PointDialChild::Readout), child(PointDialChild::DecimalPoint)},
    2};

// Every dial of the centre panel is set on every tick: its children are counted once, and a
// place is found by index rather than by a walk per element.
host::ElementHeader* at(const module::Children& tree, uint32_t place) { return place == kRoot ? tree.root : tree[place]; }

constexpr const DialLayout* kLayouts[] = {&kDial, &kReadoutDial, &kTape, &kPointDial};

}  // namespace

namespace detail {

void light_dial(host::GaugeHeader* gauge, Dial dial, bool use_lit, bool powered) {
    const DialLayout& layout = *kLayouts[static_cast<uint32_t>(dial)];
    const module::Children tree(gauge);
    for (uint32_t i = 0; i < layout.twin_count; ++i) {
        logic::show_twin(at(tree, layout.twins[i].unlit), at(tree, layout.twins[i].lit), use_lit);
    }
    for (uint32_t i = 0; i < layout.readout_count; ++i) logic::show_if(at(tree, layout.readout[i]), powered);
}

// The overlay is the gauge's one picture.
void light_overlay(host::GaugeHeader* gauge, bool lit) { logic::show_if(module::root_of(gauge), lit); }

}  // namespace detail
}  // namespace kestova::lighting
