#include "tests/unit/fake_cockpit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "bench/settings_seed.h"
#include "module/exports.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "state/sim_catalogue.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova::testing {
namespace {

namespace fs = std::filesystem;

// The aircraft on the apron: on the ground, parking brake set, engines stopped, the simulator's
// own held switches already on.
constexpr std::pair<uint32_t, double> kAtRest[] = {
    {60, 1}, {323, 1}, {363, 1}, {364, 1}, {740, 1},
};

// The sounds these tests listen to; the others stay empty.
constexpr const char* kSounds[] = {"Switch_Flip", "Switch_Push", "Switch_Turn", "System_1", "System_2",
                                   "System_3", "APU_1", "APU_2", "APU_3", "Radio_Noise", "Alert_Level_3",
                                   "Overhead_Ventilation"};

void write_wav(const fs::path& path, uint32_t seconds_tenths) {
    const uint32_t rate = 22050, bytes = rate * seconds_tenths / 10;
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate);
    u16(o, 1);
    u16(o, 8);
    o.write("data", 4);
    u32(o, bytes);
    std::string silence(bytes, '\x80');
    o.write(silence.data(), bytes);
}

int16_t services_key_state(void*, int32_t vk) { return FakeCockpit::current->keys[vk & 0xff]; }
uint32_t services_seed(void*) { return FakeCockpit::current->seed; }

int32_t KESTOVA_HOSTCALL op_trigger(uint32_t event, uint32_t value) {
    FakeCockpit::current->record_event(event, value);
    return 1;
}
void KESTOVA_HOSTCALL op_lookup(host::SimVarRecord* r) {
    double v = FakeCockpit::current->lookup(r->token);
    r->previous = r->value;
    std::memset(&r->value, 0, sizeof r->value);
    if (r->type == host::VarType::Int32)
        r->value.i32 = module::to_int32(v);
    else
        r->value.d = v;
}
void KESTOVA_HOSTCALL op_list(host::ElementHeader*) {}
void KESTOVA_HOSTCALL op_list_word(host::ElementHeader*, uint32_t) {}
int32_t KESTOVA_HOSTCALL op_window(uint32_t) { return 1; }

}  // namespace

FakeCockpit* FakeCockpit::current = nullptr;

double FakeCockpit::lookup(uint32_t token) {
    if (!state::find_sim_variable(token)) ADD_FAILURE() << "the module looked up unknown token " << token;
    auto it = sim.find(token);
    return it == sim.end() ? 0.0 : it->second;
}

std::vector<host::GaugeHeader*> FakeCockpit::panel() const {
    return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &module::gauge_header_Options};
}

void FakeCockpit::SetUp() {
    current = this;
    state::reset_cockpit_state();
    for (const auto& v : state::kSimVariables) sim[v.token] = 0;
    for (const auto& [token, value] : kAtRest) sim[token] = value;

    previous_dir_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("kestova_unit_" + std::string(info->test_suite_name()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Gauges");
    fs::create_directories(dir_ / "Sound");
    for (const char* s : kSounds) write_wav(dir_ / "Sound" / ("zK37_" + std::string(s) + ".wav"), 30);
    fs::current_path(dir_);

    table_.slots[host::kSlotTriggerKeyEvent] = reinterpret_cast<void*>(&op_trigger);
    table_.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&op_lookup);
    table_.slots[host::kSlotOpenPanelWindow] = reinterpret_cast<void*>(&op_window);
    for (host::Slot s : {host::kSlotElementQuery, host::kSlotElementInitialize, host::kSlotElementUpdate,
                         host::kSlotElementDraw, host::kSlotElementKill})
        table_.slots[s] = reinterpret_cast<void*>(&op_list);
    table_.slots[host::kSlotElementInstall] = reinterpret_cast<void*>(&op_list_word);
    table_.slots[host::kSlotElementGenerate] = reinterpret_cast<void*>(&op_list_word);
    ImportTable.panels.pointer = &table_;

    services_ = {};
    services_.size = sizeof services_;
    services_.key_state = &services_key_state;
    services_.clock_seed = &services_seed;
    sound.fill_services(services_);
    kestova_host_seam()->set_platform(&services_);
}

void FakeCockpit::TearDown() {
    if (installed_) kill();
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
    fs::current_path(previous_dir_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    current = nullptr;
}

void FakeCockpit::seed_setting(const std::string& section, const std::string& key, const std::string& value) {
    std::string text = settings_text();
    std::ofstream(bench::kSettingsFile, std::ios::binary) << bench::with_setting(text, section, key, value);
}

std::string FakeCockpit::settings_text() const {
    std::ifstream in(bench::kSettingsFile, std::ios::binary);
    std::stringstream s;
    if (in) s << in.rdbuf();
    return s.str();
}

void FakeCockpit::install() {
    for (host::GaugeHeader* g : panel())
        if (g->callback) g->callback(g, host::kServiceInstall, 0);
    installed_ = true;
}

void FakeCockpit::kill() {
    for (host::GaugeHeader* g : panel())
        if (g->callback) g->callback(g, host::kServiceKill, 0);
    installed_ = false;
}

void FakeCockpit::tick(int n) {
    for (int i = 0; i < n; ++i) {
        ++now;
        sim[1] = static_cast<double>(now);
        sim[557] = static_cast<double>(now) / 18.0;
        sound.update();
        for (host::GaugeHeader* g : panel())
            if (g->callback) g->callback(g, host::kServiceUpdate, 0);
    }
}

int FakeCockpit::sent(uint32_t event) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == event; }));
}

bool FakeCockpit::sent(uint32_t event, uint32_t value) const {
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.first == event && e.second == value; });
}

void FakeCockpit::click(host::GaugeHeader& gauge, int32_t x, int32_t y) {
    for (const host::MouseRect* r = gauge.mouse_rects; r && r->kind != host::kMouseEnd; ++r) {
        if (r->kind != host::kMouseChild) continue;
        if (x >= r->x && y >= r->y && x < r->x + r->width && y < r->y + r->height && r->function) {
            host::MousePoint p{x, y};
            r->function(&p, host::kMouseLeftClick);
            return;
        }
    }
    ADD_FAILURE() << "no rectangle of " << gauge.name << " at " << x << ", " << y;
}

host::ElementHeader* FakeCockpit::child(host::GaugeHeader& gauge, uint32_t n) {
    host::ElementHeader* e = module::child_of(&gauge, n);
    EXPECT_NE(e, nullptr) << gauge.name << " has no child " << n;
    return e;
}

bool FakeCockpit::shown(host::GaugeHeader& gauge, uint32_t n) {
    host::ElementHeader* e = child(gauge, n);
    return e && !(e->image_flags & host::kImageHidden);
}

int FakeCockpit::icon(host::GaugeHeader& gauge, uint32_t n) {
    host::ElementHeader* e = child(gauge, n);
    if (!e || e->kind != host::ElementKind::Icon) {
        ADD_FAILURE() << "child " << n << " of " << gauge.name << " is not an icon";
        return -1;
    }
    auto* i = reinterpret_cast<host::Icon*>(e);
    return std::clamp(module::to_int32(i->value(e)), 0, static_cast<int>(i->state_count) - 1);
}

std::string FakeCockpit::text(host::GaugeHeader& gauge, uint32_t n) {
    host::ElementHeader* e = child(gauge, n);
    if (!e || e->kind != host::ElementKind::String) {
        ADD_FAILURE() << "child " << n << " of " << gauge.name << " is not a string";
        return {};
    }
    auto* s = reinterpret_cast<host::String*>(e);
    s->value(e);
    return std::string(s->buffer, strnlen(s->buffer, s->char_count));
}

}  // namespace kestova::testing
