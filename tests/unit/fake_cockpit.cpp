/*
 * Runs gauges inside the test process through the host's life cycle: install, a series of ticks,
 * kill. SetUp makes the fake host, a working folder of its own and the platform services, and
 * leaves the install to the test, so that settings can be seeded first. Calls then go in through
 * the gauge callbacks and the mouse rectangles, and results come back as recorded key events,
 * sound starts, element pictures and the settings file. The settings file is opened by a relative
 * path, so it depends on the current folder set here.
 */
#include "tests/unit/fake_cockpit.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "bench/settings_seed.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "tests/unit/wav_files.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova::testing {
namespace {

namespace fs = std::filesystem;

// The simulator's own switches that the cockpit holds on are on already.
constexpr state::SimVar kHeldOn[] = {state::SimVar::kSwitchState363, state::SimVar::kSwitchState364,
                                     state::SimVar::kSwitchState740};

// The sounds these tests listen to; the others stay empty.
constexpr const char* kSounds[] = {"Switch_Flip", "Switch_Push", "Switch_Turn", "System_1", "System_2",
                                   "System_3", "APU_1", "APU_2", "APU_3", "Radio_Noise", "Alert_Level_1",
                                   "Alert_Level_2", "Alert_Level_3", "Overhead_Ventilation",
                                   "Overhead_Ventilation_On", "Overhead_Ventilation_Off", "Sign"};

// Keeps the low byte of the key code, as key() and key_state() do when they store a state, so both
// sides use the same one of the 256 entries.
int16_t services_key_state(void*, int32_t vk) { return FakeCockpit::current->keys[vk & 0xff]; }
uint32_t services_seed(void*) { return FakeCockpit::current->seed; }

}  // namespace

// The service functions are plain function pointers that ignore their context argument, so they
// find the running fixture here. Only one fixture can be current at a time.
FakeCockpit* FakeCockpit::current = nullptr;

// The order of this list is the order in which install, update and kill reach the gauges. Test
// classes override it to place other gauges.
std::vector<host::GaugeHeader*> FakeCockpit::panel() const {
    return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &module::gauge_header_Options};
}

void FakeCockpit::SetUp() {
    current = this;
    host_ = std::make_unique<FakeHost>();  // also resets the cockpit state
    // Has to follow the making of the host, which owns the simulator store these values go into.
    for (state::SimVar token : kHeldOn) host_->sim.set(token, 1);

    previous_dir_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process and test, so that runs of several checkouts at once keep apart.
    dir_ = fs::temp_directory_path() / ("kestova_unit_" + std::to_string(::getpid()) + "_" +
                                        info->test_suite_name() + "_" + info->name());
    // Clears what an earlier run with the same process number may have left, so no old settings
    // file is read.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Gauges");
    fs::create_directories(dir_ / "Sound");
    for (const char* s : kSounds) test::write_file(test::sound_file(dir_, s), test::wav_of_seconds(3));
    for (const char* s : sounds_heard()) test::write_file(test::sound_file(dir_, s), test::wav_of_seconds(3));
    fs::current_path(dir_);

    services_ = {};
    services_.size = sizeof services_;
    services_.key_state = &services_key_state;
    services_.clock_seed = &services_seed;
    sound.fill_services(services_);
    kestova_host_seam()->set_platform(&services_);
}

// The order matters: the kill needs the host, the services and the text buffers still in place,
// and the settings go to the test's folder. The working folder is changed back before the test's
// own is deleted, and current is cleared last because the key and seed services read through it.
void FakeCockpit::TearDown() {
    if (installed_) kill();
    // The elements are the module's static data: no pointer to a freed buffer stays behind.
    for (auto& [str, buffer] : text_buffers_)
        if (str->text == buffer.data()) str->text = nullptr;
    text_buffers_.clear();
    kestova_host_seam()->set_platform(nullptr);
    host_.reset();
    fs::current_path(previous_dir_);
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    current = nullptr;
}

void FakeCockpit::seed_setting(const std::string& section, const std::string& key, const std::string& value) {
    // Read in full first, because opening the output stream empties the file.
    std::string text = settings_text();
    std::ofstream(bench::kSettingsFile, std::ios::binary) << bench::with_setting(text, section, key, value);
}

std::string FakeCockpit::settings_text() const {
    std::ifstream in(bench::kSettingsFile, std::ios::binary);
    std::stringstream s;
    // A settings file that does not exist yet gives an empty string, which is also what the first
    // seed_setting starts from.
    if (in) s << in.rdbuf();
    return s.str();
}

void FakeCockpit::install() {
    // As the host installs the element lists, it makes every string element's text buffer.
    for (host::GaugeHeader* g : panel()) {
        host::ElementHeader* root = module::root_of(g);
        for (uint32_t n = 0; root && root->children && root->children[n]; ++n) {
            host::ElementHeader* e = root->children[n];
            if (e->kind != host::ElementKind::String) continue;
            auto* s = reinterpret_cast<host::String*>(e);
            std::vector<char>& buffer = text_buffers_[s];
            // A buffer from an earlier install is kept along with its text, so after reinstall()
            // the element points to the same memory. The extra byte is for the closing null: a
            // max_length of 5 gets 6 bytes.
            if (buffer.empty()) buffer.assign(s->max_length + 1u, '\0');
            s->text = buffer.data();
        }
    }
    // A second pass, so that every string of every gauge has its buffer before the first install
    // callback runs.
    for (host::GaugeHeader* g : panel())
        if (g->callback) g->callback(g, host::kServiceInstall, 0);
    installed_ = true;
}

void FakeCockpit::kill() {
    for (host::GaugeHeader* g : panel())
        if (g->callback) g->callback(g, host::kServiceKill, 0);
    installed_ = false;
}

// The clock moves first, then the sound device, whose time comes from that clock. A sound that
// ends in this tick has therefore stopped by the time the gauges update.
void FakeCockpit::tick(int n) {
    for (int i = 0; i < n; ++i) {
        host_->sim.advance_tick();
        sound.update();
        for (host::GaugeHeader* g : panel())
            if (g->callback) g->callback(g, host::kServiceUpdate, 0);
    }
}

std::vector<SentKey> FakeCockpit::events() const {
    // The mark is held to the number of keys, so a list shorter than the mark gives no events
    // instead of an iterator past the end.
    return {host_->keys.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, host_->keys.size())), host_->keys.end()};
}

int FakeCockpit::sent(state::KeyEvent event) const {
    auto e = events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const SentKey& k) { return k.event == event; }));
}

bool FakeCockpit::sent(state::KeyEvent event, uint32_t value) const {
    auto e = events();
    return std::any_of(e.begin(), e.end(), [&](const SentKey& k) { return k.event == event && k.value == value; });
}

void FakeCockpit::power_up() {
    click(module::gauge_header_Electric, 80, 160);
    // 22 ticks are about 1.2 s of simulator time. A failed assertion below ends only this helper,
    // and the test goes on after the call.
    tick(22);
    ASSERT_EQ(state::main_power_state, 2);
}

void FakeCockpit::click(host::GaugeHeader& gauge, int32_t x, int32_t y) {
    for (const host::MouseRect* r = gauge.mouse_rects; r && r->kind != host::kMouseListEnd; ++r) {
        if (r->kind != host::kMouseChild) continue;
        // Left and top edges belong to the rectangle, right and bottom do not: x 100 with width 20
        // takes 100 to 119. A rectangle without a function is passed over, so a later one covering
        // the same point can take the click.
        if (x >= r->x && y >= r->y && x < r->x + r->width && y < r->y + r->height && r->function) {
            host::MouseEvent event{{x, y}, &gauge, r, {x, y}, nullptr};
            r->function(&event.relative, host::kMouseLeftClick);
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
    // The value is held to the pictures the icon has: with 3 pictures, 7 gives 2 and -4 gives 0. A
    // test that must notice a value out of range has to call the element's value function itself.
    return std::clamp(module::to_int32(i->value(e)), 0, i->icon_count - 1);
}

std::string FakeCockpit::text(host::GaugeHeader& gauge, uint32_t n) {
    host::ElementHeader* e = child(gauge, n);
    if (!e || e->kind != host::ElementKind::String) {
        ADD_FAILURE() << "child " << n << " of " << gauge.name << " is not a string";
        return {};
    }
    auto* s = reinterpret_cast<host::String*>(e);
    // Called for its side effect of writing the text; the number it returns is not used.
    s->value(e);
    if (!s->text) {
        ADD_FAILURE() << "child " << n << " of " << gauge.name << " has no text buffer: not installed";
        return {};
    }
    // The length is capped at max_length, so a text without a closing null is not read beyond its
    // buffer.
    return std::string(s->text, strnlen(s->text, s->max_length));
}

}  // namespace kestova::testing
