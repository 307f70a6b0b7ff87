// The cockpit bench: a panel host of our own. It loads a module binary as the simulator does,
// hands it the panel function table, installs the gauges of a panel, ticks them 18 times a
// simulated second, evaluates their elements, routes mouse input, and records what the module
// does into the timeline.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/aircraft/aircraft.h"
#include "bench/profile.h"
#include "bench/sim_store.h"
#include "bench/timeline.h"
#include "bench/virtual_sound.h"
#include "module/host_interface.h"
#include "module/seam.h"
#include "platform/host/host_os.h"

namespace kestova::bench {

struct ElementState {
    bool evaluated = false;
    double value = 0;
    double angle = 0;  // needles and sprites, degrees clockwise from up
    int32_t icon = 0;
    double offset_x = 0;  // sliders, moving images, sprites
    double offset_y = 0;
};

struct Gauge {
    host::GaugeHeader* header = nullptr;
    std::string name;
    uint32_t table_index = 0;  // 1-based position in the module's linkage
};

struct KeyEventRecord {
    uint64_t tick;
    uint32_t event;
    uint32_t value;
};

enum class CallOrder { Table, Reverse, Shuffle };

// A gauge changed a cockpit variable whose writers column does not name it.
struct UndeclaredWrite {
    uint64_t tick;
    std::string gauge;
    std::string variable;
};

class Bench {
public:
    Bench();
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Loads the module, checks its linkage and fills its import table.
    bool load(const std::string& module_path, std::string& error);
    // The same for a module linked into this process (tests and the soak run).
    bool attach(host::Linkage* linkage, host::ImportTable* imports, const seam::ModuleSeam* seam,
                const std::string& name, std::string& error);
    const host::Linkage* linkage() const { return linkage_; }
    // The module's seam: the Linux module's export, or the Windows DLL's variable directory.
    const seam::ModuleSeam* seam() const { return seam_; }
    // Whether the bench sees the module's sounds: the Linux module plays through the bench's
    // device, the Windows DLL through the recording DirectSound when that is the one loaded.
    bool sound_observed() const { return sound_observed_; }

    // The gauges of the panel, by name, in placement order; an unknown name is an error.
    bool place(const std::vector<std::string>& names, std::string& error);
    void place_all();
    // Places a gauge header that does not come from a loaded module (in-process tests).
    void add_gauge(host::GaugeHeader* header);
    void set_order(CallOrder order, uint32_t seed);

    Timeline& timeline() { return timeline_; }
    // The sound device the Linux module plays through (the Windows DLL uses DirectSound).
    VirtualSound& sound() { return sound_; }
    SimStore& sim() { return sim_; }

    // Times every gauge's calls from the next install on (`--profile`); nothing is timed otherwise.
    void enable_profile() { profiling_ = true; }
    const Profile* profile() const { return profile_.get(); }

    void install();
    // One host tick; while paused the simulator's time and the aircraft stand still.
    void tick(bool paused = false);
    void kill();
    // The next flight: kill (unless the scenario did), then install the same panel again.
    void reinstall();
    bool killed() const { return killed_; }
    uint64_t tick_count() const { return sim_.tick(); }

    // Mouse input at gauge pixels. Returns false when no rectangle takes the event.
    bool click(Gauge& gauge, int32_t x, int32_t y);
    bool hold(Gauge& gauge, int32_t x, int32_t y, uint32_t ticks);
    bool drag(Gauge& gauge, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    // The same input one event at a time, as a live pointer gives it: the rectangle that takes
    // the press keeps the pointer until the release, as the host does. `click`, `hold` and `drag`
    // are made of these.
    struct MouseGrip {
        Gauge* gauge = nullptr;
        const host::MouseRect* rect = nullptr;
    };
    // The rectangle of the gauge that takes any of `events` (host::kMouse... bits) at the point,
    // as a press there would find it; null where none does.
    const host::MouseRect* mouse_rect_at(const Gauge& gauge, int32_t x, int32_t y, uint32_t events) const {
        return hit(gauge, x, y, events);
    }
    // A press of the left button; a rectangle that takes drags but no clicks keeps the pointer
    // without a click. A press no rectangle takes is a miss (in the timeline) and gives no grip.
    bool press(Gauge& gauge, int32_t x, int32_t y, uint32_t events, MouseGrip& grip);
    void repeat(const MouseGrip& grip, int32_t x, int32_t y);  // the held button, once a tick
    void move(const MouseGrip& grip, int32_t x, int32_t y);    // the pointer moved while held
    void release(const MouseGrip& grip, int32_t x, int32_t y);

    void set_key(int32_t virtual_key, bool down);

    Gauge* find_gauge(const std::string& name);
    const std::vector<Gauge>& gauges() const { return gauges_; }
    // Every element of a gauge, in tree order (root, then each child list depth first).
    std::vector<host::ElementHeader*> elements_of(const Gauge& gauge) const;
    const ElementState* state_of(const host::ElementHeader* element) const;

    const std::vector<KeyEventRecord>& key_events() const { return key_events_; }
    const std::set<uint32_t>& open_windows() const { return open_windows_; }
    // The host's consecutive panel-window commands (0x10173 for the first pop-up of the panel
    // configuration, and on): each shows its window, or hides it when shown. By number from 1.
    static constexpr int kPanelWindowCommands = 7;
    // The number of a panel-window command (1 for 0x10173), or 0 for any other event.
    static int panel_window_command(uint32_t event);
    bool panel_window_shown(int number) const {
        return number >= 1 && number <= kPanelWindowCommands && panel_windows_shown_[static_cast<size_t>(number - 1)];
    }
    // Every request to show a panel window, in the order the module made them.
    const std::vector<uint32_t>& window_requests() const { return window_requests_; }

    // Cockpit variables by name (Linux module only).
    const seam::VariableInfo* find_variable(const std::string& name) const;
    // Writes a cockpit variable for the scenario (`setvar`) and records the change.
    void set_variable(const seam::VariableInfo& variable, double value);
    // Writes a `var` record for each variable changed since the last records, naming the gauge
    // (or "bench", "scenario") whose call changed it last.
    void record_variable_changes();
    // Every change is traced to the gauge whose call made it; a gauge the variable's writers
    // column does not name is reported once per gauge and variable, and fails the run.
    const std::vector<UndeclaredWrite>& undeclared_writes() const { return undeclared_writes_; }

    // Where the bench finds the module's pictures (DIR/<resource>.bmp): a canvas image's surface
    // takes the size of its picture.
    void set_art_dir(const std::string& dir) { art_dir_ = dir; }
    bool picture_size(uint32_t resource, int32_t& width, int32_t& height);

    // Host operations, reached from the module through the function table.
    uint32_t on_trigger_key_event(uint32_t event, uint32_t value);
    void on_lookup_variable(host::VarRecord* record);
    int32_t on_open_panel_window(uint32_t ident);
    void on_element_list(const char* operation);

private:
    void call_gauges(uint32_t service, uint32_t extra);
    std::vector<size_t> call_order();
    void evaluate_elements(const Gauge& gauge);
    void evaluate(host::ElementHeader* element);
    const host::MouseRect* hit(const Gauge& gauge, int32_t x, int32_t y, uint32_t event) const;
    void call_mouse(const Gauge& gauge, const host::MouseRect& rect, int32_t x, int32_t y,
                    uint32_t flags, const char* what);
    // The text buffers a host makes for string elements, and taking them back.
    void give_text_buffers();
    void take_text_buffers();

    // Write tracing. Sources: a gauge by its index in gauges_, or the bench or scenario.
    static constexpr int kByBench = -1;
    static constexpr int kByScenario = -2;
    void prepare_tracing();
    void attribute_changes(int source);
    void attribute_change(size_t variable, int source);
    int source_of(const Gauge& gauge) const;
    const char* source_name(int source) const;

    host_os::Library library_;
    host::Linkage* linkage_ = nullptr;
    host::ImportTable* imports_ = nullptr;
    const seam::ModuleSeam* seam_ = nullptr;
    seam::PlatformServices services_{};
    seam::PlatformServices recorder_services_{};  // the bench's device, for the recording DirectSound
    bool recording_direct_sound_ = false;
    bool directory_by_request_ = false;
    bool sound_observed_ = false;
    host::PanelFunctionTable table_{};

    std::vector<Gauge> gauges_;
    std::map<const host::ElementHeader*, ElementState> element_states_;
    std::map<host::String*, std::vector<char>> text_buffers_;
    std::map<uint32_t, std::pair<int32_t, int32_t>> picture_sizes_;
    std::string art_dir_;
    std::vector<KeyEventRecord> key_events_;
    std::set<uint32_t> open_windows_;
    std::array<bool, kPanelWindowCommands> panel_windows_shown_{};
    std::vector<uint32_t> window_requests_;
    std::vector<double> variable_snapshot_;  // as the last var records left them
    std::vector<const seam::VariableInfo*> variables_;
    std::vector<double> traced_values_;        // as the last traced call left them
    // The variables' memory as the last traced call left it, in runs of variables that lie side by
    // side: a call that changed nothing costs one comparison a run, not one a variable.
    struct TracedRun {
        const unsigned char* address;
        size_t size;
        size_t bytes_at;  // in traced_bytes_
        size_t first, count;  // in traced_by_address_
    };
    std::vector<TracedRun> traced_runs_;
    std::vector<size_t> traced_by_address_;  // variable indices, by address
    std::vector<unsigned char> traced_bytes_;
    std::vector<size_t> touched_;  // variables of the runs that changed, during one attribution
    static size_t next_changed(const TracedRun* runs, size_t k, size_t n, const unsigned char* bytes);
    std::vector<int> changed_by_;              // per variable, since the last var records
    std::vector<std::vector<bool>> may_write_;  // per placed gauge, per variable
    std::set<std::pair<size_t, size_t>> reported_;  // (gauge, variable) pairs already reported
    std::vector<UndeclaredWrite> undeclared_writes_;
    bool element_called_ = false;  // an element callback ran during the current evaluation
    SimStore sim_;
    Aircraft aircraft_;  // answers the key events the module sends
    Timeline timeline_;
    VirtualSound sound_{[this] { return sim_.tick(); }, &timeline_};
    CallOrder order_ = CallOrder::Table;
    std::mt19937 shuffle_rng_{1};
    bool installed_ = false;
    bool killed_ = false;
    bool profiling_ = false;
    std::unique_ptr<Profile> profile_;
    size_t evaluating_ = 0;  // the gauge whose elements are being evaluated
};

}  // namespace kestova::bench
