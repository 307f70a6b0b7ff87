/*
 * Keeps the flight as a list of lines and turns it into text only when asked. Ticks in a row share
 * one counted line. A press is written at once and its index kept; release then looks at what
 * followed and either adds a release line or rewrites the press line as a click or hold. Without a
 * press before them, move and release write nothing.
 */
#include "bench/recorder.h"

#include <cstdio>
#include <fstream>

#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

// A backslash alone does not call for quotes, but inside them it is escaped like a quote mark.
std::string quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\"#") == std::string::npos) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void Recorder::add(std::string text) { lines_.push_back(Line{Kind::Text, std::move(text)}); }

void Recorder::include(const std::string& path) { add("include " + quoted(path)); }

void Recorder::tick(bool paused) {
    Kind kind = paused ? Kind::Pause : Kind::Tick;
    if (!lines_.empty() && lines_.back().kind == kind) {
        ++lines_.back().ticks;
        return;
    }
    lines_.push_back(Line{kind, "", 1});
}

void Recorder::press(const std::string& gauge, int32_t x, int32_t y, bool plain) {
    pressed_ = true;
    press_plain_ = plain;
    press_line_ = lines_.size();
    press_gauge_ = gauge;
    press_x_ = x;
    press_y_ = y;
    add("press " + quoted(gauge) + " " + std::to_string(x) + " " + std::to_string(y));
}

void Recorder::move(int32_t x, int32_t y) {
    if (pressed_) add("move " + std::to_string(x) + " " + std::to_string(y));
}

void Recorder::release() {
    if (!pressed_) return;
    pressed_ = false;
    // Nothing but running ticks since the press: the click or hold of the scenario language.
    size_t after = lines_.size() - press_line_ - 1;
    std::string at = quoted(press_gauge_) + " " + std::to_string(press_x_) + " " + std::to_string(press_y_);
    if (!press_plain_) {
        add("release");
        return;
    }
    if (after == 0) {
        lines_.back().text = "click " + at;
        return;
    }
    // A tick run is one line, so 12 ticks after the press still make after 1. That line is
    // dropped, which leaves the press line last, to be rewritten as a hold of 12. A pause, key or
    // move line in between leads to a plain release.
    if (after == 1 && lines_.back().kind == Kind::Tick) {
        uint64_t ticks = lines_.back().ticks;
        lines_.pop_back();
        lines_.back().text = "hold " + at + " " + std::to_string(ticks);
        return;
    }
    add("release");
}

void Recorder::key(const std::string& name, bool down) { add("key " + name + (down ? " down" : " up")); }

void Recorder::set(uint32_t token, double value) {
    const state::SimVariableInfo* info = state::find_sim_variable(token);
    char number[40];
    // 17 significant digits bring back the same double when read.
    std::snprintf(number, sizeof number, "%.17g", value);
    add("set " + (info ? std::string(info->name) : std::to_string(token)) + " " + number);
}

std::string Recorder::text() const {
    std::string out = "# Flown in the cockpit window; replays with ./kestova run FILE.\n";
    for (const Line& l : lines_) {
        if (l.kind == Kind::Text) out += l.text;
        else out += (l.kind == Kind::Tick ? "tick " : "pause ") + std::to_string(l.ticks);
        out += '\n';
    }
    return out;
}

bool Recorder::write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string t = text();
    out << t;
    out.close();
    // Checked after close, since buffered text may fail to reach the disk only then.
    if (!out) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

}  // namespace kestova::bench
