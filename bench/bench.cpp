/*
 * Runs a gauge module without the simulator and writes what it does to a timeline. load finds the
 * module's exports and attach wires it to the bench's function table; gauges are then placed,
 * install sets them up, tick drives them, and kill ends the run. Calls the module makes come back
 * through the table's plain functions and g_bench to the on_ methods. Calls into a gauge are
 * followed by attribute_changes, which compares the cockpit variables with their last known
 * values, so that record_variable_changes can name the source of each change.
 */
#include "bench/bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <filesystem>

#include "bench/bmp.h"
#include "bench/canvas_host.h"
#include "bench/needle.h"
#include "module/numeric.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

// The module calls plain functions; they reach the one bench of this process.
Bench* g_bench = nullptr;

// The element-list operations leave just a timeline entry: the bench walks the element trees
// itself in tick. A call that arrives while no bench exists is dropped.
void KESTOVA_HOSTCALL op_query(host::ElementHeader*) { if (g_bench) g_bench->on_element_list("query"); }
void KESTOVA_HOSTCALL op_install(host::ElementHeader*, void*) { if (g_bench) g_bench->on_element_list("install"); }
void KESTOVA_HOSTCALL op_initialize(host::ElementHeader*) { if (g_bench) g_bench->on_element_list("initialize"); }
void KESTOVA_HOSTCALL op_update(host::ElementHeader*) { if (g_bench) g_bench->on_element_list("update"); }
void KESTOVA_HOSTCALL op_generate(host::ElementHeader*, uint32_t) { if (g_bench) g_bench->on_element_list("generate"); }
void KESTOVA_HOSTCALL op_draw(host::ElementHeader*) { if (g_bench) g_bench->on_element_list("draw"); }
void KESTOVA_HOSTCALL op_kill(host::ElementHeader*) { if (g_bench) g_bench->on_element_list("kill"); }

// Without a bench the answer is 0, the same value on_trigger_key_event returns for no error.
uint32_t KESTOVA_HOSTCALL op_trigger(uint32_t event, uint32_t value) {
    return g_bench ? g_bench->on_trigger_key_event(event, value) : 0;
}
// The null check belongs here, because on_lookup_variable dereferences the record straight away.
void KESTOVA_HOSTCALL op_lookup(host::VarRecord* record) {
    if (g_bench && record) g_bench->on_lookup_variable(record);
}
// Here 0 means that no bench took the request; on_open_panel_window itself answers 1.
int32_t KESTOVA_HOSTCALL op_open_window(uint32_t ident) {
    return g_bench ? g_bench->on_open_panel_window(ident) : 0;
}

int16_t services_key_state(void*, int32_t virtual_key) { return host_os::key_state(virtual_key); }
uint32_t services_clock_seed(void*) { return 0x4b53u; }  // fixed: bench runs repeat exactly

// The slots hold untyped addresses, so the compiler cannot check a function against the slot it
// goes into. The signature and calling convention of each op_ function must match what the module
// calls through that slot.
template <typename Fn>
void* as_slot(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

// NaN compares unequal to itself, so a plain comparison would see a variable that stays NaN as
// changed at every look and fill the timeline with it.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// The newest bench takes over g_bench and with it all calls from modules. The destructor clears
// the pointer only if it still names the bench being destroyed, so an older bench can go without
// cutting off a newer one.
Bench::Bench() {
    g_bench = this;
    table_.slots[host::kSlotElementQuery] = as_slot(&op_query);
    table_.slots[host::kSlotElementInstall] = as_slot(&op_install);
    table_.slots[host::kSlotElementInitialize] = as_slot(&op_initialize);
    table_.slots[host::kSlotElementUpdate] = as_slot(&op_update);
    table_.slots[host::kSlotElementGenerate] = as_slot(&op_generate);
    table_.slots[host::kSlotElementDraw] = as_slot(&op_draw);
    table_.slots[host::kSlotElementKill] = as_slot(&op_kill);
    table_.slots[host::kSlotTriggerKeyEvent] = as_slot(&op_trigger);
    table_.slots[host::kSlotLookupVariable] = as_slot(&op_lookup);
    table_.slots[host::kSlotOpenPanelWindow] = as_slot(&op_open_window);
}

// The order matters. Gauges are killed first, while g_bench, the function table and the platform
// services are still there for their last calls; the module's pointers into this object are
// cleared next; the timeline closes last, because kill still writes to it.
Bench::~Bench() {
    if (installed_ && !killed_) kill();
    take_text_buffers();
    // Mirrors attach, which hands over the platform services under the same condition.
    if (seam_ && !directory_by_request_) seam_->set_platform(nullptr);
    if (recording_direct_sound_) host_os::attach_sound_recorder(nullptr);
    if (imports_) imports_->panels.pointer = nullptr;
    timeline_.close();
    // The library stays loaded until the process ends: the module's static data outlives us.
    if (g_bench == this) g_bench = nullptr;
}

// A module without the Linux seam (the Windows DLL) answers a bench's request through its systems
// simulator's callback with a service the simulator never sends (see module/seam.h).
const seam::ModuleSeam* request_directory(host::Linkage* linkage) {
    // The request's address travels in the callback's 32-bit extra argument, so this way is open
    // only where a pointer fits in 32 bits.
    if (sizeof(uintptr_t) != sizeof(uint32_t) || !linkage) return nullptr;
    // The gauge list ends at its first null entry, and the count bounds the walk if there is none.
    for (uint32_t i = 0; i < host::kGaugeCount + 1 && linkage->gauges[i]; ++i) {
        host::GaugeHeader* h = linkage->gauges[i];
        if (!h->name || std::strcmp(h->name, "System_Simulator") != 0 || !h->callback) continue;
        // The seam field starts as null, so a simulator gauge that does not answer the request
        // gives the same result as having no such gauge. The first match with a callback decides;
        // later ones are not asked.
        seam::DirectoryRequest request{seam::kDirectoryRequestMark, sizeof(seam::DirectoryRequest), nullptr};
        h->callback(h, seam::kDirectoryService, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&request)));
        return request.seam;
    }
    return nullptr;
}

bool Bench::load(const std::string& module_path, std::string& error) {
    // The recording DirectSound (Windows) must hold the bench's device before the module opens its own.
    sound_.fill_services(recorder_services_);
    recorder_services_.size = sizeof(recorder_services_);
    recorder_services_.context = this;
    recording_direct_sound_ = host_os::attach_sound_recorder(&recorder_services_);
    if (!host_os::open_library(module_path, library_, error)) {
        error = "cannot load module " + module_path + ": " + error;
        return false;
    }
    // Missing exports are not refused here: attach checks both pointers and words the error.
    auto* linkage = static_cast<host::Linkage*>(host_os::find_symbol(library_, "Linkage"));
    auto* imports = static_cast<host::ImportTable*>(host_os::find_symbol(library_, "ImportTable"));
    const seam::ModuleSeam* seam = nullptr;
    if (auto entry = reinterpret_cast<seam::SeamEntry>(host_os::find_symbol(library_, seam::kSeamSymbol))) {
        seam = entry();
    } else if (imports && imports->panels.id == host::kPanelsImportId) {
        // This already calls into a gauge, before the module's init has run and before the panel
        // table is in place, as attach does both later.
        seam = request_directory(linkage);
        directory_by_request_ = seam != nullptr;
    }
    return attach(linkage, imports, seam, module_path, error);
}

// All checks come before the first assignment, so a refused module leaves linkage_, imports_ and
// seam_ as they were. A null seam is accepted: the gauges still run, but variables_ stays empty
// and no variable changes are recorded.
bool Bench::attach(host::Linkage* linkage, host::ImportTable* imports, const seam::ModuleSeam* seam,
                   const std::string& name, std::string& error) {
    if (!linkage) {
        error = name + " has no Linkage export: not a gauge module";
        return false;
    }
    if (!imports) {
        error = name + " has no ImportTable export: not a gauge module";
        return false;
    }
    if (imports->panels.id != host::kPanelsImportId) {
        error = name + ": ImportTable does not ask for the panel function table";
        return false;
    }
    if (seam && seam->version != seam::kSeamVersion) {
        error = name + " offers host seam version " + std::to_string(seam->version) + "; this bench speaks version " +
                std::to_string(seam::kSeamVersion) + ": rebuild the two together";
        return false;
    }
    linkage_ = linkage;
    imports_ = imports;
    // The table has to be in place before init below, so that the module can already call the host
    // from there.
    imports_->panels.pointer = &table_;
    if (seam) {
        seam_ = seam;
        for (uint32_t i = 0; i < seam_->variable_count(); ++i) variables_.push_back(seam_->variable(i));
        services_.size = sizeof(services_);
        services_.context = this;
        services_.key_state = &services_key_state;
        services_.clock_seed = &services_clock_seed;
        services_.canvas = canvas::services();
        sound_.fill_services(services_);
        // The Windows module talks to Windows itself: only the directory is of use there.
        if (!directory_by_request_) {
            seam_->set_platform(&services_);
            sound_observed_ = true;
        }
    }
    // Sound can be observed by either route: through the platform services set above, or through
    // the recorder attached in load.
    sound_observed_ |= recording_direct_sound_;
    host_os::create_main_window();
    if (linkage_->init) linkage_->init();
    timeline_.add(sim_.tick(), "load", {Timeline::text("module", name),
                                         Timeline::text("platform", host_os::platform_name()),
                                         Timeline::text("variables", seam_ ? "yes" : "no"),
                                         Timeline::text("sound", sound_observed_ ? "observed" : "not observed")});
    return true;
}

// Placement comes before install, because the tracing tables and the profile are sized by gauges_
// and use a gauge's position there as its identity. The last field is the gauge's position in the
// module's list, counted from 1.
void Bench::place_all() {
    gauges_.clear();
    for (uint32_t i = 0; linkage_ && i < host::kGaugeCount + 1 && linkage_->gauges[i]; ++i)
        gauges_.push_back(Gauge{linkage_->gauges[i], linkage_->gauges[i]->name ? linkage_->gauges[i]->name : "", i + 1});
}

// The 0 sets this gauge apart from those found in the module's list, which are numbered from 1.
// Earlier gauges stay, unlike in place and place_all.
void Bench::add_gauge(host::GaugeHeader* header) {
    gauges_.push_back(Gauge{header, header->name ? header->name : "", 0});
}

// The order of the names becomes the placement order, and so the order of installation. Each name
// takes the first gauge that matches, so a repeated name places the same header again. At an
// unknown name the search stops, with the gauges before it already placed.
bool Bench::place(const std::vector<std::string>& names, std::string& error) {
    gauges_.clear();
    for (const std::string& name : names) {
        bool found = false;
        for (uint32_t i = 0; linkage_ && i < host::kGaugeCount + 1 && linkage_->gauges[i]; ++i) {
            host::GaugeHeader* h = linkage_->gauges[i];
            if (h->name && name == h->name) {
                gauges_.push_back(Gauge{h, name, i + 1});
                found = true;
                break;
            }
        }
        if (!found) {
            error = "the module has no gauge named \"" + name + "\"";
            return false;
        }
    }
    return true;
}

// Seeding here makes a shuffled run repeatable: the same seed and the same sequence of calls give
// the same orders.
void Bench::set_order(CallOrder order, uint32_t seed) {
    order_ = order;
    shuffle_rng_.seed(seed);
}

// Returns positions in gauges_, not the gauges themselves, so attribution and profiling stay right
// in whatever order the gauges run. With three gauges, Reverse gives 2, 1, 0. Shuffle draws afresh
// at each call, so the update, pre-draw and element passes of one tick can each run in a different
// order.
std::vector<size_t> Bench::call_order() {
    std::vector<size_t> order(gauges_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (order_ == CallOrder::Reverse) std::reverse(order.begin(), order.end());
    if (order_ == CallOrder::Shuffle) std::shuffle(order.begin(), order.end(), shuffle_rng_);
    return order;
}

void Bench::call_gauges(uint32_t service, uint32_t extra) {
    for (size_t i : call_order()) {
        host::GaugeHeader* h = gauges_[i].header;
        if (!h->callback) continue;
        // Only the two services that tick sends are timed; initialization also comes through here
        // and stays out of the profile.
        const bool timed = profile_ && (service == host::kServiceUpdate || service == host::kServicePreDraw);
        const int64_t start = timed ? Profile::now_ns() : 0;
        h->callback(h, service, extra);
        if (timed) profile_->add_since(i, service == host::kServiceUpdate ? Profile::Update : Profile::PreDraw, start);
        // Comparing right after each callback is what ties a change to this gauge; after the whole
        // loop, the writers could no longer be told apart. The clock was read before this, so the
        // comparison does not count as the gauge's time.
        attribute_changes(static_cast<int>(i));
    }
}

// Takes the starting values and builds a table of which gauge may write which variable, matched by
// gauge name against the writers each variable declares. Two placed gauges of the same name
// therefore have the same rights. reported_ is left alone, so a reinstall does not repeat earlier
// reports.
void Bench::prepare_tracing() {
    traced_values_.clear();
    for (const seam::VariableInfo* v : variables_) traced_values_.push_back(seam::read_variable(*v));
    changed_by_.assign(variables_.size(), kByBench);
    may_write_.assign(gauges_.size(), std::vector<bool>(variables_.size(), false));
    for (size_t g = 0; g < gauges_.size(); ++g)
        for (size_t v = 0; v < variables_.size(); ++v)
            for (uint32_t w = 0; w < variables_[v]->writer_count; ++w)
                if (gauges_[g].name == variables_[v]->writers[w]) may_write_[g][v] = true;
}

// Compares every variable with what the last traced call left and gives each change to `source`.
void Bench::attribute_changes(int source) {
    // Until prepare_tracing has run, traced_values_ is empty and nothing is compared.
    for (size_t i = 0; i < variables_.size() && i < traced_values_.size(); ++i) {
        double now = seam::read_variable(*variables_[i]);
        if (same(now, traced_values_[i])) continue;
        traced_values_[i] = now;
        changed_by_[i] = source;
        // The change is already credited by this point; what follows only concerns undeclared
        // writes. Sources that are not a gauge with a row in may_write_, such as the bench or the
        // scenario, may write anything.
        if (source < 0 || static_cast<size_t>(source) >= may_write_.size() || may_write_[static_cast<size_t>(source)][i])
            continue;
        // The insert fails for a pair seen before, so a gauge that writes the same variable every
        // tick is reported once.
        if (!reported_.insert({static_cast<size_t>(source), i}).second) continue;
        const seam::VariableInfo& v = *variables_[i];
        std::string writers;
        for (uint32_t w = 0; w < v.writer_count; ++w) writers += (w ? ", " : "") + std::string(v.writers[w]);
        const std::string& gauge = gauges_[static_cast<size_t>(source)].name;
        std::fprintf(stderr, "kestova-bench: tick %llu: %s wrote cockpit variable %s, which it does not declare (writers: %s)\n",
                     static_cast<unsigned long long>(sim_.tick()), gauge.c_str(), v.name,
                     writers.empty() ? "none" : writers.c_str());
        timeline_.add(sim_.tick(), "undeclared-write", {Timeline::text("gauge", gauge), Timeline::text("name", v.name),
                                                        Timeline::text("writers", writers)});
        undeclared_writes_.push_back(UndeclaredWrite{sim_.tick(), gauge, v.name});
    }
}

// Turns a reference into its position by address: the third element of gauges_ gives 2. A Gauge
// held outside the vector, or one added after prepare_tracing sized may_write_, counts as the
// bench.
int Bench::source_of(const Gauge& gauge) const {
    if (gauges_.empty() || &gauge < gauges_.data() || &gauge >= gauges_.data() + gauges_.size()) return kByBench;
    size_t index = static_cast<size_t>(&gauge - gauges_.data());
    return index < may_write_.size() ? static_cast<int>(index) : kByBench;
}

const char* Bench::source_name(int source) const {
    if (source == kByScenario) return "scenario";
    if (source < 0 || static_cast<size_t>(source) >= gauges_.size()) return "bench";
    return gauges_[static_cast<size_t>(source)].name.c_str();
}

void Bench::install() {
    // The starting values must be read before the first install callback, or what the gauges write
    // there would be missed.
    prepare_tracing();
    // Made once and kept across reinstalls, so its figures add up over the whole run.
    if (profiling_ && !profile_) {
        std::vector<std::string> names;
        for (const Gauge& g : gauges_) names.push_back(g.name);
        profile_ = std::make_unique<Profile>(std::move(names));
    }
    // Installation follows the panel's placement order, as the simulator loads a panel.
    for (size_t i = 0; i < gauges_.size(); ++i) {
        host::GaugeHeader* h = gauges_[i].header;
        if (!h->callback) continue;
        h->callback(h, host::kServiceInstall, 0);
        attribute_changes(static_cast<int>(i));
    }
    // From here on the destructor owes the gauges a kill.
    installed_ = true;
    // The host makes the elements' text buffers and the canvases' surfaces as it installs the
    // element lists, before the gauges initialize.
    give_text_buffers();
    canvas::attach(gauges_, [this](uint32_t resource, int32_t& w, int32_t& h) { return picture_size(resource, w, h); });
    call_gauges(host::kServiceInitialize, 0);
    timeline_.add(sim_.tick(), "install", {Timeline::integer("gauges", static_cast<int64_t>(gauges_.size()))});
    if (sound_observed_)
        timeline_.add(sim_.tick(), "sounds-loaded", {Timeline::integer("count", sound_.live_count()),
                                                     Timeline::integer("device_opens", sound_.opens())});
    // The snapshot is taken after initialization, so the values the gauges set up do not appear as
    // changes; the timeline shows only what moves away from them.
    if (seam_) {
        variable_snapshot_.clear();
        for (const seam::VariableInfo* v : variables_) variable_snapshot_.push_back(seam::read_variable(*v));
    }
}

// The simulated aircraft moves first, so the gauges update on this tick's state; pre-draw follows
// for all gauges, then the canvases finish their frames, and the element callbacks come last,
// seeing what the updates left. While paused, the aircraft systems stand still but the gauges are
// still called.
void Bench::tick(bool paused) {
    const int64_t start = profile_ ? Profile::now_ns() : 0;
    // Settles whatever changed between ticks, so that the first gauge called is not charged with
    // it.
    attribute_changes(kByBench);
    sim_.advance_tick(paused);
    if (!paused) aircraft_.advance(sim_);
    sound_.update();
    call_gauges(host::kServiceUpdate, 0);
    call_gauges(host::kServicePreDraw, 0);
    canvas::finish_frames();
    for (size_t i : call_order()) {
        // evaluate sets this flag when it runs a value callback. A gauge whose elements called
        // nothing cannot have changed a variable this way, and the comparison is skipped.
        // evaluating_ tells evaluate whose time it is measuring.
        element_called_ = false;
        evaluating_ = i;
        evaluate_elements(gauges_[i]);
        if (element_called_) attribute_changes(static_cast<int>(i));
    }
    record_variable_changes();
    // Covers the whole tick, the bench's own work included, so it exceeds the sum of the gauges'
    // times.
    if (profile_) profile_->end_tick(Profile::now_ns() - start);
}

// Gauges that were already killed are not killed twice. Clearing killed_ makes the destructor
// responsible for the new installation.
void Bench::reinstall() {
    if (!killed_) kill();
    killed_ = false;
    install();
}

// Gauges go in placement order, whatever set_order chose. Surfaces and text buffers are freed only
// after the last callback, because a gauge may still use them while it is being killed.
void Bench::kill() {
    attribute_changes(kByBench);
    for (size_t i = 0; i < gauges_.size(); ++i) {
        host::GaugeHeader* h = gauges_[i].header;
        if (!h->callback) continue;
        h->callback(h, host::kServiceKill, 0);
        attribute_changes(static_cast<int>(i));
    }
    killed_ = true;
    canvas::release();
    take_text_buffers();
    // Changes made during the kill callbacks get their entries before the kill entry that closes
    // the installation.
    record_variable_changes();
    timeline_.add(sim_.tick(), "kill", {});
}

// Changes still pending go to the bench first, so that the second comparison finds just this write
// and credits the scenario. Setting a variable to the value it already has leaves no entry.
void Bench::set_variable(const seam::VariableInfo& var, double value) {
    attribute_changes(kByBench);
    switch (var.type) {
        case seam::VariableType::Float64: *static_cast<double*>(var.address) = value; break;
        case seam::VariableType::Int32: *static_cast<int32_t*>(var.address) = module::to_int32(value); break;
        case seam::VariableType::UInt32: *static_cast<uint32_t*>(var.address) = module::to_uint32(value); break;
    }
    attribute_changes(kByScenario);
    record_variable_changes();
}

// Writes one entry for each variable that differs from the last recording, with its final value
// and the last source that changed it. If one gauge moves a variable from 0 to 1 and another from
// 1 to 2, the entry says 2, by the second. A variable that is back at its old value gets none.
void Bench::record_variable_changes() {
    if (!seam_) return;
    attribute_changes(kByBench);  // anything no traced call made
    size_t n = variables_.size();
    // Before the first install the snapshot is empty; the added entries count as 0, so a variable
    // that is not 0 then shows as changed.
    variable_snapshot_.resize(n, 0.0);
    changed_by_.resize(n, kByBench);
    for (size_t i = 0; i < n; ++i) {
        const seam::VariableInfo* v = variables_[i];
        double now = seam::read_variable(*v);
        if (!same(now, variable_snapshot_[i])) {
            variable_snapshot_[i] = now;
            timeline_.add(sim_.tick(), "var", {Timeline::text("name", v->name), Timeline::number("value", now),
                                               Timeline::text("by", source_name(changed_by_[i]))});
        }
        // Reset even when nothing was recorded, so that an old source is not named for a later
        // change.
        changed_by_[i] = kByBench;
    }
}

void Bench::evaluate_elements(const Gauge& gauge) {
    if (gauge.header->elements)
        for (host::ElementList e = gauge.header->elements; *e; ++e) evaluate(*e);
}

void Bench::evaluate(host::ElementHeader* element) {
    // An element's value callback, timed for its gauge when profiling.
    const auto call = [this, element](host::ElementCallback f) {
        if (!profile_) return f(element);
        const int64_t start = Profile::now_ns();
        const double v = f(element);
        profile_->add_since(evaluating_, Profile::Elements, start);
        return v;
    };
    // A hidden element is not evaluated; its children keep their own visibility.
    if (!(element->image_flags & host::kImageHidden)) {
        ElementState& s = element_states_[element];
        switch (element->kind) {
            case host::ElementKind::Needle: {
                auto* n = reinterpret_cast<host::Needle*>(element);
                if (n->value) {
                    element_called_ = true;
                    s.value = call(n->value);
                    double target = needle_target_angle(*n, s.value);
                    // The first evaluation puts the needle straight on its target; later ones let
                    // it approach by at most its own rate per tick. A needle that was hidden
                    // resumes from the angle it had.
                    s.angle = s.evaluated ? needle_step(s.angle, target, n->max_degrees_per_tick) : target;
                    s.evaluated = true;
                }
                break;
            }
            case host::ElementKind::Icon: {
                auto* icon = reinterpret_cast<host::Icon*>(element);
                if (icon->value) {
                    element_called_ = true;
                    s.value = call(icon->value);
                    // Holds the index to the icons there are: with four icons, 7 becomes 3 and -2
                    // becomes 0. An empty icon list gives 0.
                    int32_t last = icon->icon_count > 0 ? icon->icon_count - 1 : 0;
                    s.icon = std::clamp(module::to_int32(s.value), 0, last);
                    s.evaluated = true;
                }
                break;
            }
            case host::ElementKind::String: {
                auto* str = reinterpret_cast<host::String*>(element);
                if (str->value) {
                    element_called_ = true;
                    s.value = call(str->value);
                    // The host shows at most the field width, whatever the callback left.
                    if (str->text) str->text[str->max_length] = '\0';
                    s.evaluated = true;
                }
                break;
            }
            case host::ElementKind::Slider: {
                auto* sl = reinterpret_cast<host::Slider*>(element);
                // The flag is shared by all elements of the gauge, so it is added to and not
                // overwritten: a slider without callbacks must not erase an earlier element's
                // call.
                element_called_ |= sl->value_x || sl->value_y;
                if (sl->value_x) s.offset_x = module::finite_or(call(sl->value_x), 0) * sl->scale_x;
                if (sl->value_y) s.offset_y = module::finite_or(call(sl->value_y), 0) * sl->scale_y;
                s.evaluated = true;
                break;
            }
            case host::ElementKind::MovingImage: {
                // The value, held to its range, counts pixels from the range's low end.
                auto* mi = reinterpret_cast<host::MovingImage*>(element);
                element_called_ |= mi->value_x || mi->value_y;
                // The bounds may come in either order, and the offset counts from the first. In
                // the range 10 to 50, a value of 30 gives 20 and 70 gives 40; in the range 50 to
                // 10, 30 gives -20. A value that is not finite takes the smaller bound.
                auto along = [](double v, double lo, double hi) {
                    double low = std::min(lo, hi), high = std::max(lo, hi);
                    return std::clamp(module::finite_or(v, low), low, high) - lo;
                };
                if (mi->value_x) s.offset_x = along(call(mi->value_x), mi->min_x, mi->max_x);
                if (mi->value_y) s.offset_y = along(call(mi->value_y), mi->min_y, mi->max_y);
                s.evaluated = true;
                break;
            }
            case host::ElementKind::Sprite: {
                auto* sp = reinterpret_cast<host::Sprite*>(element);
                element_called_ |= sp->value_x || sp->value_y || sp->value_rotation;
                if (sp->value_x) s.offset_x = module::finite_or(call(sp->value_x), 0) * sp->scale_x;
                if (sp->value_y) s.offset_y = sprite_drop(module::finite_or(call(sp->value_y), 0), sp->scale_y);
                if (sp->value_rotation)
                    s.angle = sprite_turn(module::finite_or(call(sp->value_rotation), 0), sp->scale_rotation);
                s.evaluated = true;
                break;
            }
            case host::ElementKind::StaticImage: break;
        }
    }
    if (element->children)
        for (host::ElementList c = element->children; *c; ++c) evaluate(*c);
}

// Must run before the gauges initialize, since their callbacks write through str->text. Hidden
// strings get a buffer too, because elements_of does not look at visibility.
void Bench::give_text_buffers() {
    for (const Gauge& g : gauges_)
        for (host::ElementHeader* e : elements_of(g)) {
            if (e->kind != host::ElementKind::String) continue;
            auto* str = reinterpret_cast<host::String*>(e);
            std::vector<char>& buffer = text_buffers_[str];
            // One more than the field width, for the terminator: a width of 8 gives nine
            // characters, and evaluate writes the closing zero at index 8.
            buffer.assign(static_cast<size_t>(str->max_length) + 1, '\0');
            str->text = buffer.data();
        }
}

// A string's pointer is cleared only while it still points at the bench's buffer; one that has
// been redirected elsewhere is left alone. A second call finds the map empty and does nothing, so
// kill and the destructor can both call this.
void Bench::take_text_buffers() {
    // The module's element trees outlive the bench: no pointer into freed buffers stays behind.
    for (auto& [str, buffer] : text_buffers_)
        if (str->text == buffer.data()) str->text = nullptr;
    text_buffers_.clear();
}

// Resource 12 is looked up as 12.bmp in art_dir_. The result is cached even when there is no
// readable file, as 0 by 0, so each resource is tried on disk once. The return value tells whether
// a usable size was found.
bool Bench::picture_size(uint32_t resource, int32_t& width, int32_t& height) {
    auto it = picture_sizes_.find(resource);
    if (it == picture_sizes_.end()) {
        std::pair<int32_t, int32_t> size{0, 0};
        Bitmap b;
        std::string error;
        std::filesystem::path path = std::filesystem::path(art_dir_) / (std::to_string(resource) + ".bmp");
        std::error_code ec;
        if (!art_dir_.empty() && std::filesystem::exists(path, ec) && read_bmp(path.string(), b, error))
            size = {b.width, b.height};
        it = picture_sizes_.emplace(resource, size).first;
    }
    width = it->second.first;
    height = it->second.second;
    return width > 0 && height > 0;
}

// Null means that evaluate has not yet met the element while it was visible.
const ElementState* Bench::state_of(const host::ElementHeader* element) const {
    auto it = element_states_.find(element);
    return it == element_states_.end() ? nullptr : &it->second;
}

// Lists the whole tree in the order evaluate visits it, each parent before its children: A with
// children A1 and A2, followed by B, gives A, A1, A2, B. Hidden elements are included.
std::vector<host::ElementHeader*> Bench::elements_of(const Gauge& gauge) const {
    std::vector<host::ElementHeader*> out;
    std::vector<host::ElementHeader*> stack;
    auto push_list = [&](host::ElementList list) {
        if (!list) return;
        size_t n = 0;
        while (list[n]) ++n;
        // Pushed from the back, so that the first of the list is popped first.
        for (size_t i = n; i-- > 0;) stack.push_back(list[i]);
    };
    push_list(gauge.header->elements);
    while (!stack.empty()) {
        host::ElementHeader* e = stack.back();
        stack.pop_back();
        out.push_back(e);
        push_list(e->children);
    }
    return out;
}

Gauge* Bench::find_gauge(const std::string& name) {
    for (Gauge& g : gauges_)
        if (g.name == name) return &g;
    return nullptr;
}

// A point on the right or bottom edge is outside: x 10 with width 20 covers 10 to 29. One matching
// event bit is enough, which lets drag ask for click or drag at once. The parent counts only as
// the first row and gets the event only if no child takes it.
const host::MouseRect* Bench::hit(const Gauge& gauge, int32_t x, int32_t y, uint32_t event) const {
    const host::MouseRect* list = gauge.header->mouse_rects;
    if (!list) return nullptr;
    auto inside = [&](const host::MouseRect& r) {
        return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    };
    auto takes = [&](const host::MouseRect& r) { return inside(r) && (r.event_mask & event) && r.function; };
    const host::MouseRect* parent = list[0].kind == host::kMouseParent ? &list[0] : nullptr;
    // The host reads rows up to the one of kind 0. Children in declared order; the first that
    // covers the point and takes the event wins.
    for (const host::MouseRect* r = list; r->kind != host::kMouseListEnd; ++r)
        if (r->kind == host::kMouseChild && takes(*r)) return r;
    return parent && takes(*parent) ? parent : nullptr;
}

void Bench::call_mouse(const Gauge& gauge, const host::MouseRect& rect, int32_t x, int32_t y,
                       uint32_t flags, const char* what) {
    // The function is declared with a point, but the host hands it its whole mouse record; the
    // bench places the gauge at the window's origin, so both points are the same.
    host::MouseEvent event{{x, y}, gauge.header, &rect, {x, y}, nullptr};
    timeline_.add(sim_.tick(), "mouse", {Timeline::text("gauge", gauge.name), Timeline::text("event", what),
                                          Timeline::integer("x", x), Timeline::integer("y", y)});
    // Comparing before and after the call keeps earlier changes apart from what this mouse
    // function does. The event record lives on the stack, so its address is good only during the
    // call.
    attribute_changes(kByBench);
    rect.function(&event.relative, flags);
    attribute_changes(source_of(gauge));
}

bool Bench::press(Gauge& gauge, int32_t x, int32_t y, uint32_t events, MouseGrip& grip) {
    // Cleared first, so that after a miss the grip has no rectangle, and repeat, move and release
    // do nothing with it.
    grip = MouseGrip{};
    const host::MouseRect* r = hit(gauge, x, y, events);
    if (!r) {
        timeline_.add(sim_.tick(), "mouse-miss", {Timeline::text("gauge", gauge.name), Timeline::integer("x", x),
                                                   Timeline::integer("y", y)});
        return false;
    }
    grip = MouseGrip{&gauge, r};
    // A rectangle can be gripped for dragging without taking clicks; the press then succeeds but
    // calls nothing.
    if (r->event_mask & host::kMouseLeftClick) call_mouse(gauge, *r, x, y, host::kMouseLeftClick, "click");
    return true;
}

void Bench::repeat(const MouseGrip& grip, int32_t x, int32_t y) {
    // While the button is held the host repeats the click once a tick where the rectangle asks for it.
    if (grip.rect && (grip.rect->event_mask & host::kMouseRepeat))
        call_mouse(*grip.gauge, *grip.rect, x, y, host::kMouseLeftClick, "repeat");
}

void Bench::move(const MouseGrip& grip, int32_t x, int32_t y) {
    if (grip.rect && (grip.rect->event_mask & host::kMouseLeftDrag))
        call_mouse(*grip.gauge, *grip.rect, x, y, host::kMouseLeftDrag, "drag");
}

// The point is not tested against the rectangle again: the one that took the press gets the
// release, wherever the pointer is by then.
void Bench::release(const MouseGrip& grip, int32_t x, int32_t y) {
    if (grip.rect && (grip.rect->event_mask & host::kMouseLeftRelease))
        call_mouse(*grip.gauge, *grip.rect, x, y, host::kMouseLeftRelease, "release");
}

// Press and release fall within the same tick.
bool Bench::click(Gauge& gauge, int32_t x, int32_t y) {
    MouseGrip grip;
    if (!press(gauge, x, y, host::kMouseLeftClick, grip)) return false;
    release(grip, x, y);
    return true;
}

// A miss still lets the ticks pass, so what follows in a scenario keeps its timing. After a hit, 3
// ticks mean press, tick, repeat, tick, repeat, tick, release; at least one tick always separates
// press from release.
bool Bench::hold(Gauge& gauge, int32_t x, int32_t y, uint32_t ticks) {
    MouseGrip grip;
    if (!press(gauge, x, y, host::kMouseLeftClick, grip)) {
        for (uint32_t i = 0; i < ticks; ++i) tick();
        return false;
    }
    for (uint32_t i = 1; i < ticks; ++i) {
        tick();
        repeat(grip, x, y);
    }
    tick();
    release(grip, x, y);
    return true;
}

bool Bench::drag(Gauge& gauge, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    MouseGrip grip;
    if (!press(gauge, x0, y0, host::kMouseLeftClick | host::kMouseLeftDrag, grip)) return false;
    // The pointer moves in ten even steps, one a tick; the rectangle where the drag began keeps it.
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        // In 64 bits: a drag across the whole coordinate range does not overflow.
        auto step = [i](int32_t from, int32_t to) {
            // Each step is worked out from the start point, so rounding does not add up and the
            // last step lands exactly on the end. From 0 to 25 the positions are 2, 5, 7, 10, 12,
            // 15, 17, 20, 22, 25.
            return static_cast<int32_t>(from + (static_cast<int64_t>(to) - from) * i / kSteps);
        };
        move(grip, step(x0, x1), step(y0, y1));
        tick();
    }
    release(grip, x1, y1);
    return true;
}

void Bench::set_key(int32_t virtual_key, bool down) {
    host_os::set_key(virtual_key, down);
    timeline_.add(sim_.tick(), "key", {Timeline::hex("vk", static_cast<uint32_t>(virtual_key)),
                                        Timeline::text("state", down ? "down" : "up")});
}

// Without a seam there are no variables, and every name gives null.
const seam::VariableInfo* Bench::find_variable(const std::string& name) const {
    for (const seam::VariableInfo* v : variables_)
        if (v && name == v->name) return v;
    return nullptr;
}

// Gives the window's number counted from 1, so 0 is free to mean any other event: the first code
// gives 1, the third gives 3. This relies on the window events having consecutive codes.
int Bench::panel_window_command(uint32_t event) {
    const uint32_t first = state::code_of(state::KeyEvent::kPanelWindow1);
    return event >= first && event < first + kPanelWindowCommands ? static_cast<int>(event - first) + 1 : 0;
}

uint32_t Bench::on_trigger_key_event(uint32_t event, uint32_t value) {
    key_events_.push_back(KeyEventRecord{sim_.tick(), event, value});
    // The aircraft reacts before the trigger returns, so a gauge that reads a variable right after
    // sending its event sees the new state.
    aircraft_.on_key_event(static_cast<state::KeyEvent>(event), value, sim_);
    const state::KeyEventInfo* info = state::find_key_event(event);
    timeline_.add(sim_.tick(), "key-event", {Timeline::hex("event", event), Timeline::integer("value", value),
                                              Timeline::text("effect", info ? info->effect : "unknown event")});
    if (const int number = panel_window_command(event)) {
        // The event toggles: sent a second time, it hides the window again.
        bool& shown = panel_windows_shown_[static_cast<size_t>(number - 1)];
        shown = !shown;
        timeline_.add(sim_.tick(), "panel-window", {Timeline::integer("number", number),
                                                     Timeline::text("state", shown ? "shown" : "hidden")});
    }
    return 0;  // no error
}

void Bench::on_lookup_variable(host::VarRecord* record) {
    // The simulator state gets the first chance to fill the record itself; the rest is for the
    // records it turns down.
    if (sim_.answer(*record)) return;
    if (!sim_.known(record->token)) {
        // An unknown token is noted and still goes through the fill below, so the caller's record
        // is filled either way.
        sim_.note_unknown(record->token);
        timeline_.add(sim_.tick(), "unknown-variable", {Timeline::integer("token", record->token)});
    }
    fill_variable(*record, sim_.get(record->token));
}

// open_windows_ holds each ident once and tells a first opening from a repeat, while
// window_requests_ keeps every request in order.
int32_t Bench::on_open_panel_window(uint32_t ident) {
    bool was_open = open_windows_.count(ident) != 0;
    open_windows_.insert(ident);
    window_requests_.push_back(ident);
    timeline_.add(sim_.tick(), "window", {Timeline::integer("ident", ident),
                                           Timeline::text("state", was_open ? "already shown" : "opened")});
    return 1;
}

void Bench::on_element_list(const char* operation) {
    timeline_.add(sim_.tick(), "element-list", {Timeline::text("operation", operation)});
}

}  // namespace kestova::bench
