/*
 * Flies the panel live in an SDL window, with one tick and one picture every eighteenth of a
 * second. Between ticks the window's input is handed to the bench as presses, keys and simulator
 * values, and what the bench takes also goes to the recorder, which is written out after the
 * flight. A drag waits for the next tick or the release. The display check must have succeeded
 * first, since it starts SDL's video part; then the window is opened, flown and finished in that
 * order.
 */
#include "bench/cockpit/cockpit.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/panel_views.h"
#include "bench/pointer.h"
#include "bench/recorder.h"
#include "bench/render.h"
#include "bench/sim_store.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

namespace fs = std::filesystem;
using state::SimVar;

constexpr uint32_t kMouseEvents = host::kMouseLeftClick | host::kMouseLeftDrag;
constexpr int kWindowCommands = 7;  // Shift+1 .. Shift+7
// Sound older than this in the device's queue is dropped: a late frame must not build up delay.
constexpr uint32_t kLongestQueue = VirtualSound::kMixRate / 2;
// Two ticks of silence ahead of the first sound, so that a slow frame does not starve the device.
constexpr uint32_t kSoundLead = 2 * VirtualSound::kMixRate / kTicksPerSecond;
// A frame this late is not caught up tick by tick: the cockpit goes on from now.
constexpr double kGiveUpLate = 0.5;

// The bench keys: the simulator's own controls the cockpit does not have yet.
constexpr double kLeverTop = 16383;
constexpr double kThrottleStep = 1024;
// From zero, four steps give 4096, 8192, 12288 and 16383, the last clamped from 16384. Back from
// the top they give 12287, 8191, 4095 and 0.
constexpr double kFlapStep = 4096;
constexpr double kParkingBrakeSet = 1;

// One row ties together SDL's keycode from the window's events, the name that goes into the
// recording and the virtual key code the bench is given.
struct KeyName {
    SDL_Keycode key;
    const char* name;  // as a scenario's key line names it
    int32_t vk;
};
// The keys the module reads through its key-state query: the keyboard commands and the
// checklist's space bar.
constexpr KeyName kCockpitKeys[] = {
    {SDLK_q, "Q", 'Q'}, {SDLK_w, "W", 'W'}, {SDLK_e, "E", 'E'}, {SDLK_r, "R", 'R'},
    {SDLK_t, "T", 'T'}, {SDLK_y, "Y", 'Y'}, {SDLK_u, "U", 'U'}, {SDLK_i, "I", 'I'},
    {SDLK_o, "O", 'O'}, {SDLK_a, "A", 'A'}, {SDLK_LCTRL, "CTRL", 0x11}, {SDLK_RCTRL, "CTRL", 0x11},
    {SDLK_SPACE, "SPACE", 0x20},
};

const char* const kHelp[] = {
    "Kestova cockpit",
    "",
    "mouse                  click, hold and drag the cockpit's controls",
    "Q W E R T Y U I O A    the keyboard commands, Ctrl with A (when the settings file enables them)",
    "Space                  the checklist's next item",
    "Shift+1 .. Shift+7     open or close a pop-up panel:",
    "",  // the pop-up names
    "P                      pause the simulator (the panels still run)",
    "F2 / F3                both throttles back / forward",
    "F5 / F6                flaps up / down one step",
    "G                      landing gear up / down",
    "B                      parking brake set / released",
    "F1                     this help",
    "Esc or closing         end the flight: the gauges write their settings",
};
// Counted from zero in kHelp, the empty row under the Shift line, where draw_help puts the
// pop-ups' names. It must change with any row added or removed above it.
constexpr int kPopupNamesLine = 6;

// Holds one flight. The bench, the panel and the options are kept by reference and must outlive
// it; the SDL and cairo objects are its own and go in the destructor.
class Cockpit {
public:
    Cockpit(Bench& bench, const PanelConfig& panel, const CockpitOptions& options)
        : bench_(bench), panel_(panel), options_(options), art_(options.art_dir), pointer_(bench) {}
    ~Cockpit();

    bool open(std::string& error);
    void fly();
    bool finish(std::string& error);

private:
    void follow_module() { views_.follow(bench_); }
    void handle(const SDL_Event& e, bool& quit);
    void handle_key(const SDL_KeyboardEvent& k, bool& quit);
    void press(int32_t px, int32_t py);
    void release();
    void let_go();
    void show_cursor(int32_t px, int32_t py);
    void move_pending();
    void set_sim(SimVar var, double value);
    void tick();
    void queue_sound();
    void draw();
    void draw_help(cairo_t* cr);

    Bench& bench_;
    const PanelConfig& panel_;
    const CockpitOptions& options_;
    ArtLibrary art_;
    Pointer pointer_;
    Recorder recorder_;
    PanelViews views_;
    // Drag positions are converted with this target even when the pointer has left the gauge. A
    // null item means that nothing is gripped.
    PanelViews::Target grip_;          // where the held button was pressed
    // Motion events only overwrite the position below, so however many arrive between two ticks,
    // the gauge gets one move, to the newest place.
    bool move_waiting_ = false;
    int32_t move_x_ = 0, move_y_ = 0;  // screen pixels
    std::vector<int32_t> keys_down_;   // cockpit keys the module sees down
    // Filled on first use and indexed by SDL's shape; null where a shape was not needed yet or
    // could not be made.
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors_{};
    SDL_SystemCursor cursor_shown_ = SDL_SYSTEM_CURSOR_ARROW;
    bool paused_ = false;
    bool help_ = false;
    // The largest value, so that the first picture sets the title even at tick zero.
    uint64_t last_title_tick_ = ~uint64_t{0};

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    // The position in the bench's sound up to which frames were queued or passed over, counted
    // from tick zero and not from the window's opening.
    uint64_t frames_queued_ = 0;

    // The pace kept: ticks flown live, the real time from the first to the last, and each step's
    // tick and frame.
    uint64_t live_ticks_ = 0;
    double first_tick_at_ = 0, last_tick_at_ = 0;
    std::vector<double> step_seconds_;
};

// Also runs after an open that failed half-way, so each handle is checked. The texture goes before
// its renderer, the renderer before its window, and SDL itself last.
Cockpit::~Cockpit() {
    for (SDL_Cursor* c : cursors_)
        if (c) SDL_FreeCursor(c);
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The views come first because the window, the texture and the surface take the main panel's size.
// Only the views or the window can make this fail; without sound the reason is printed and the
// flight goes on.
bool Cockpit::open(std::string& error) {
    if (!views_.open(bench_, panel_, art_, error)) return false;
    for (const std::string& problem : views_.problems()) std::fprintf(stderr, "kestova-bench: %s\n", problem.c_str());
    const PanelViews::View& m = views_.main();

    register_fonts();
    // The window may be resized: the panel scales with it, and the pointer is read back in the
    // panel's own pixels.
    window_ = SDL_CreateWindow("Kestova cockpit", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m.layout.width,
                               m.layout.height, SDL_WINDOW_RESIZABLE);
    // Each step runs only if the one before it worked, so the one check of the texture covers all
    // three.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, m.layout.width, m.layout.height);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, m.layout.width,
                                     m.layout.height);
    if (!texture_) {
        error = std::string("cannot open the cockpit window: ") + SDL_GetError();
        return false;
    }
    // Cairo's RGB24 and SDL's RGB888 both keep a pixel in 32 bits with the top byte unused, so
    // draw can hand the surface's bytes to the texture unconverted.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.layout.width, m.layout.height);

    // Sound: the device plays what the cockpit's virtual device mixes; without one, silence.
    if (!bench_.sound_observed()) {
        std::printf("the cockpit is silent: this module plays through a sound device the bench cannot hear\n");
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("the cockpit is silent: no audio output (%s)\n", SDL_GetError());
    } else {
        SDL_AudioSpec want{}, have{};
        want.freq = static_cast<int>(VirtualSound::kMixRate);
        want.format = AUDIO_S16SYS;
        want.channels = VirtualSound::kMixChannels;
        want.samples = 1024;
        // The last argument allows no changes, so SDL converts from the format asked for and the
        // mixer's rate and channels hold whatever the hardware uses.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!audio_) {
            std::printf("the cockpit is silent: no audio device (%s)\n", SDL_GetError());
        } else {
            // SDL opens a device paused: the silence is queued first, so that playing starts with
            // the lead already in hand.
            std::vector<int16_t> silence(kSoundLead * VirtualSound::kMixChannels, 0);
            SDL_QueueAudio(audio_, silence.data(), static_cast<uint32_t>(silence.size() * sizeof(int16_t)));
            SDL_PauseAudioDevice(audio_, 0);
        }
    }
    // The past of the flight (a start state's ticks) is not played again.
    frames_queued_ = bench_.tick_count() * VirtualSound::kMixRate / kTicksPerSecond;

    // The included files are named relative to the recording's own folder, or to the current one
    // if its path has no folder. Where no relative path can be formed, the name stays as given.
    fs::path record_dir = fs::path(options_.record_path).parent_path();
    for (const std::string& file : options_.started_from) {
        std::error_code ec;
        fs::path relative = fs::relative(file, record_dir.empty() ? fs::path(".") : record_dir, ec);
        recorder_.include(ec || relative.empty() ? file : relative.string());
    }
    follow_module();
    return true;
}

// Where no gauge lies under the pixel, or the pointer does not take the press, nothing is gripped
// or recorded.
void Cockpit::press(int32_t px, int32_t py) {
    // A release the window never saw (the button let go elsewhere) is given before the new press.
    if (pointer_.held()) release();
    PanelViews::Target t;
    if (!views_.find(bench_, px, py, t)) return;
    Gauge& gauge = *t.item->gauge;
    // A scenario's click or hold finds the rectangle by clicks alone: the recording may say so
    // only where that is the rectangle the press found.
    bool plain = bench_.mouse_rect_at(gauge, t.x, t.y, host::kMouseLeftClick) ==
                 bench_.mouse_rect_at(gauge, t.x, t.y, kMouseEvents);
    if (!pointer_.press(gauge, t.x, t.y)) return;
    grip_ = t;
    recorder_.press(gauge.name, t.x, t.y, plain);
    follow_module();
}

// The waiting move goes first: it needs the button still held and the grip still set, or the
// drag's last position would be lost. With nothing held this does nothing, so let_go and a stray
// button-up may call it.
void Cockpit::release() {
    if (!pointer_.held()) return;
    move_pending();
    pointer_.release();
    recorder_.release();
    grip_ = PanelViews::Target{};
    follow_module();
}

// Input the window will not hear the end of: the held button and keys are let go.
void Cockpit::let_go() {
    release();
    for (int32_t vk : keys_down_) {
        // Ctrl stands in the table twice with one code; stopping at the first match gives it a
        // single release.
        for (const KeyName& key : kCockpitKeys)
            if (key.vk == vk) {
                bench_.set_key(vk, false);
                recorder_.key(key.name, false);
                break;
            }
    }
    // A key-up that still arrives later then finds the key unknown, and handle_key drops it.
    keys_down_.clear();
}

// The pointer takes the shape the rectangle under it asks for, as over the simulator's panels.
void Cockpit::show_cursor(int32_t px, int32_t py) {
    SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
    PanelViews::Target t;
    if (views_.find(bench_, px, py, t))
        if (const host::MouseRect* r = bench_.mouse_rect_at(*t.item->gauge, t.x, t.y, kMouseEvents)) {
            switch (r->cursor) {
                case host::kCursorHand: shape = SDL_SYSTEM_CURSOR_HAND; break;
                case host::kCursorUp:
                case host::kCursorDown: shape = SDL_SYSTEM_CURSOR_SIZENS; break;
                case host::kCursorLeft:
                case host::kCursorRight: shape = SDL_SYSTEM_CURSOR_SIZEWE; break;
                case host::kCursorCrosshair: shape = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
                case host::kCursorGrab: shape = SDL_SYSTEM_CURSOR_SIZEALL; break;
                default: break;
            }
        }
    if (shape == cursor_shown_) return;
    if (!cursors_[shape]) cursors_[shape] = SDL_CreateSystemCursor(shape);
    if (cursors_[shape]) SDL_SetCursor(cursors_[shape]);
    // Noted even if SDL could not make the shape, so that it is not tried again on each motion
    // over the same control.
    cursor_shown_ = shape;
}

// Hands the newest drag position, in the gripped gauge's own pixels, to the pointer. The mark is
// cleared before the check for a held button, so that an old position cannot reach a later press.
// Only a move that changed the pointer's place is recorded.
void Cockpit::move_pending() {
    if (!move_waiting_) return;
    move_waiting_ = false;
    if (!pointer_.held() || !grip_.item) return;
    int32_t gx, gy;
    PanelViews::to_gauge(grip_, move_x_, move_y_, gx, gy);
    int32_t before_x = pointer_.x(), before_y = pointer_.y();
    pointer_.move(gx, gy);
    if (pointer_.x() != before_x || pointer_.y() != before_y) recorder_.move(gx, gy);
    follow_module();
}

void Cockpit::set_sim(SimVar var, double value) {
    bench_.sim().set(state::token_of(var), value);
    recorder_.set(state::token_of(var), value);
}

// Cockpit keys reach the module as they go down and up; the bench keys act on the way down only.
// Repeats are dropped before both, so holding F3 is one step.
void Cockpit::handle_key(const SDL_KeyboardEvent& k, bool& quit) {
    bool down = k.type == SDL_KEYDOWN;
    if (k.repeat) return;
    for (const KeyName& key : kCockpitKeys)
        if (k.keysym.sym == key.key) {
            // Both Ctrl keys are the one virtual key.
            bool known = std::find(keys_down_.begin(), keys_down_.end(), key.vk) != keys_down_.end();
            // With the left Ctrl down, pressing the right one changes nothing; the first of the
            // two to come up releases the key, and the other's release is dropped.
            if (down == known) return;
            if (down) keys_down_.push_back(key.vk);
            else keys_down_.erase(std::remove(keys_down_.begin(), keys_down_.end(), key.vk), keys_down_.end());
            bench_.set_key(key.vk, down);
            recorder_.key(key.name, down);
            return;
        }
    if (!down) return;
    SimStore& sim = bench_.sim();
    auto step = [&](SimVar var, double by) {
        return std::clamp(sim.get(state::token_of(var)) + by, 0.0, kLeverTop);
    };
    switch (k.keysym.sym) {
        case SDLK_ESCAPE: quit = true; break;
        case SDLK_F1: help_ = !help_; break;
        case SDLK_p: paused_ = !paused_; break;
        case SDLK_F2:
        case SDLK_F3: {
            double by = k.keysym.sym == SDLK_F2 ? -kThrottleStep : kThrottleStep;
            // Each throttle steps from its own value, so a difference between them stays until one
            // meets an end of the range.
            set_sim(SimVar::kThrottle1, step(SimVar::kThrottle1, by));
            set_sim(SimVar::kThrottle2, step(SimVar::kThrottle2, by));
            break;
        }
        case SDLK_F5:
        case SDLK_F6: {
            double flaps = step(SimVar::kFlapPosition, k.keysym.sym == SDLK_F5 ? -kFlapStep : kFlapStep);
            // The new value is worked out once from the handle and given to both sides, which
            // therefore move with it at once.
            for (SimVar v : {SimVar::kFlapPosition, SimVar::kFlapLeft, SimVar::kFlapRight}) set_sim(v, flaps);
            break;
        }
        case SDLK_g: {
            // A handle above half its travel, 8191.5, goes to 0, and any other to 16383. The nose,
            // left and right gear take the handle's value without any travel time.
            double gear = sim.get(state::token_of(SimVar::kGearHandle)) > kLeverTop / 2 ? 0 : kLeverTop;
            for (SimVar v : {SimVar::kGearHandle, SimVar::kGearNose, SimVar::kGearLeft, SimVar::kGearRight})
                set_sim(v, gear);
            break;
        }
        case SDLK_b:
            set_sim(SimVar::kParkingBrake, sim.get(state::token_of(SimVar::kParkingBrake)) != 0 ? 0 : kParkingBrakeSet);
            break;
        // The digits' keycodes follow one another and do not change with Shift: 1 gives window 1
        // and 7 gives window 7, the numbers the help shows beside the names.
        default:
            // Shift+1 .. Shift+7: the host's own panel-window commands.
            if ((k.keysym.mod & KMOD_SHIFT) && k.keysym.sym >= SDLK_1 && k.keysym.sym < SDLK_1 + kWindowCommands)
                views_.toggle(k.keysym.sym - SDLK_1 + 1);
            break;
    }
}

void Cockpit::handle(const SDL_Event& e, bool& quit) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) let_go();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) press(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            // During a drag the cursor keeps its shape and the gauge hears of the motion only from
            // move_pending.
            if (pointer_.held()) {
                move_waiting_ = true;
                move_x_ = e.motion.x;
                move_y_ = e.motion.y;
            } else {
                show_cursor(e.motion.x, e.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) release();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handle_key(e.key, quit); break;
        default: break;
    }
}

// The waiting drag goes first so that this tick's gauges see it, and the recorder notes the tick
// before it runs, after the input that led to it. The sound comes last, as it is mixed up to the
// tick count reached.
void Cockpit::tick() {
    move_pending();
    recorder_.tick(paused_);
    pointer_.tick(paused_);
    follow_module();
    queue_sound();
}

void Cockpit::queue_sound() {
    // Worked out from the whole tick count and not added up tick by tick, so that a remainder in
    // the division cannot build up into a drift.
    uint64_t until = bench_.tick_count() * VirtualSound::kMixRate / kTicksPerSecond;
    if (!audio_ || until <= frames_queued_) {
        // A silent flight moves the mark too, and it never goes back.
        frames_queued_ = std::max(frames_queued_, until);
        return;
    }
    uint64_t count = until - frames_queued_;
    std::vector<int16_t> samples(count * VirtualSound::kMixChannels);
    bench_.sound().mix(frames_queued_, count, until, samples.data());
    frames_queued_ = until;
    constexpr uint32_t kFrameBytes = VirtualSound::kMixChannels * sizeof(int16_t);
    // Checked before the new samples are queued, so that the device still gets this tick's sound
    // after the queue was emptied.
    if (SDL_GetQueuedAudioSize(audio_) > kLongestQueue * kFrameBytes) SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<uint32_t>(count * kFrameBytes));
}

void Cockpit::draw_help(cairo_t* cr) {
    std::string popups;
    for (size_t i = 0; i < views_.popup_count() && i < static_cast<size_t>(kWindowCommands); ++i) {
        const PanelWindow& w = *views_.popup(i).window;
        popups += (i ? "   " : "                       ") + std::to_string(i + 1) + " " +
                  (w.title.empty() ? w.section : w.title);
    }
    constexpr double kLine = 20, kMargin = 16;
    size_t lines = sizeof kHelp / sizeof kHelp[0];
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.82);
    cairo_rectangle(cr, 40, 40, views_.main().layout.width - 80, kMargin * 2 + kLine * lines);
    cairo_fill(cr);
    // The help's columns are made with spaces and line up only in a monospaced font.
    cairo_select_font_face(cr, "Liberation Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.80);
    for (size_t i = 0; i < lines; ++i) {
        // Cairo places text by its baseline, three quarters down each line: the first is at 40 +
        // 16 + 15 = 71.
        cairo_move_to(cr, 40 + kMargin, 40 + kMargin + kLine * (i + 0.75));
        cairo_show_text(cr, static_cast<int>(i) == kPopupNamesLine ? popups.c_str() : kHelp[i]);
    }
    cairo_restore(cr);
}

void Cockpit::draw() {
    StateLookup states = [this](const host::ElementHeader* e) { return bench_.state_of(e); };
    cairo_t* cr = cairo_create(surface_);
    for (const PanelViews::View* v : views_.drawing_order()) {
        cairo_save(cr);
        cairo_translate(cr, v->x, v->y);
        draw_window(cr, v->layout, states, art_);
        cairo_restore(cr);
    }
    if (help_) draw_help(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface_);
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface_), cairo_image_surface_get_stride(surface_));
    // Also clears the borders that the fixed logical size leaves in a window of another shape.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);

    // The title tells the tick, and whether the simulator stands still.
    uint64_t t = bench_.tick_count();
    if (t != last_title_tick_) {
        last_title_tick_ = t;
        std::string title = "Kestova cockpit: tick " + std::to_string(t) + (paused_ ? ", paused" : "") +
                            (options_.record_path.empty() ? "" : ", recording") + "  (F1: keys)";
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

// The due time grows by exact tick lengths and not from the moment a tick ran, so a late tick
// shortens the next wait instead of slowing the flight.
void Cockpit::fly() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double tick_seconds = 1.0 / kTicksPerSecond;
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double next = now() + tick_seconds;
    bool quit = false;
    draw();
    while (!quit) {
        // Input until the next tick is due; the host hands it to the gauges between ticks.
        SDL_Event e;
        while (!quit) {
            double left = next - now();
            if (left <= 0) break;
            // A wait of 0.0556 s becomes 55 ms. Below one millisecond it still waits one, since
            // zero would return at once and keep the loop spinning.
            if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left * 1000)))) handle(e, quit);
        }
        while (!quit && SDL_PollEvent(&e)) handle(e, quit);
        if (quit) break;
        double step = now();
        if (live_ticks_++ == 0) first_tick_at_ = step;
        last_tick_at_ = step;
        tick();
        draw();
        step_seconds_.push_back(now() - step);
        next += tick_seconds;
        // Half a second is nine ticks: a shorter delay is made up by ticks that follow without
        // waiting, a longer one is forgotten and the next tick is due now.
        if (now() - next > kGiveUpLate) next = now();
    }
}

bool Cockpit::finish(std::string& error) {
    double seconds = last_tick_at_ - first_tick_at_;
    // Both times are taken as a tick starts, so the ticks span one interval fewer than their
    // count: 181 ticks in 10 s are 18 a second.
    if (live_ticks_ > 1 && seconds > 0) {
        std::vector<double> steps = step_seconds_;
        // Only the middle value is put in its place, on a copy; of an even number of steps it is
        // the upper middle one.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        std::printf("flew %llu ticks in %.1f s: %.2f ticks a second; a tick with its frame took %.1f ms (median)\n",
                    static_cast<unsigned long long>(live_ticks_), seconds, (live_ticks_ - 1) / seconds,
                    steps[steps.size() / 2] * 1000);
    }
    if (options_.record_path.empty()) return true;
    if (!recorder_.write(options_.record_path, error)) return false;
    std::printf("recorded the flight: %s\n", options_.record_path.c_str());
    return true;
}

}  // namespace

// On success SDL's video part stays running for the cockpit, whose destructor ends it; on failure
// it is shut down here.
bool cockpit_display_available(std::string& why) {
    // Without a display SDL would look for a console to take over; the cockpit never wants that.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A variable set to nothing counts as missing. SDL_VIDEODRIVER alone is enough, since it may
    // name a driver that needs no display, such as dummy.
    if ((!x11 || !*x11) && (!wayland || !*wayland) && (!driver || !*driver)) {
        why = "no display to open the cockpit window on (DISPLAY is not set)";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display to open the cockpit window on: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    return true;
}

// The cockpit lives in this call, so its window is closed and SDL shut down on every way out.
bool run_cockpit(Bench& bench, const PanelConfig& panel, const CockpitOptions& options, std::string& error) {
    Cockpit cockpit(bench, panel, options);
    if (!cockpit.open(error)) return false;
    cockpit.fly();
    return cockpit.finish(error);
}

}  // namespace kestova::bench
