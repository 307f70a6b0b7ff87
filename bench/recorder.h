// What a user does in the cockpit window, written as a scenario that replays it: presses,
// moves and releases of the left button at gauge pixels, keys, the bench's own aircraft keys as
// `set` lines, and the ticks between them as `tick` (or, while paused, `pause`) lines. A press
// released with nothing but running ticks in between is written as the `click` or `hold` it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestova::bench {

class Recorder {
public:
    // A file the flight starts from (a start state, a scenario), as a path the scenario reads.
    void include(const std::string& path);
    void tick(bool paused);
    // `plain`: a click or hold line at the point would find the rectangle this press found (it
    // looks for clicks alone), so that a press released unmoved may be written as one.
    void press(const std::string& gauge, int32_t x, int32_t y, bool plain = true);
    void move(int32_t x, int32_t y);
    void release();
    void key(const std::string& name, bool down);
    void set(uint32_t token, double value);

    // The scenario so far.
    std::string text() const;
    bool write(const std::string& path, std::string& error) const;

private:
    enum class Kind { Text, Tick, Pause };
    struct Line {
        Kind kind;
        std::string text;
        uint64_t ticks = 0;
    };
    void add(std::string text);

    std::vector<Line> lines_;
    bool pressed_ = false;
    bool press_plain_ = false;
    size_t press_line_ = 0;
    std::string press_gauge_;
    int32_t press_x_ = 0, press_y_ = 0;
};

}  // namespace kestova::bench
