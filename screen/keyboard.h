// Every key of the program comes through keyboard::read_key, which also runs
// the two hot keys: F1 (context help) and F2 (move or resize the current
// window).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "screen/terminal_port.h"
#include "screen/window_layer.h"

namespace plv {

class keyboard {
public:
    keyboard(terminal_port& port, window_layer& layer) : port_(port), layer_(layer) {}

    // Next key for the caller; F1 and F2 are handled here while they act as
    // hot keys. Shows the composed screen before waiting.
    int read_key();

    // The same for code that also takes the mouse: the next key or mouse
    // event. A drag of the current window's top frame row is handled here
    // (it moves the window as F2 would) and not passed on.
    terminal_input read_input();

    // Appends to the push-back queue (at most 99 keys); false when full.
    bool push_back_key(int key);
    // True when a key can be read at once (queued or typed ahead).
    bool key_waiting();

    // Exchanges accept_key and abort_key (forms do this on entry and exit).
    void swap_form_keys() { std::swap(accept_key, abort_key); }

    // F2 mode on the current window.
    void move_resize_window();

    // Drags the current window by its top frame row from a press at
    // `press`, until the button is let go; false (nothing done) when the
    // press is not on that row of a window F2 could move.
    bool drag_window(const mouse_event& press);

    int accept_key = 10;
    int abort_key = 27;

    // Context help: the handler runs when help_hot_key is read while
    // current_help_key is set and help is not already showing.
    std::function<void()> help_handler;
    int help_hot_key = 0;
    int help_exit_key = 0;
    bool in_help = false;
    std::optional<std::string> current_help_key;

    int window_hot_key = 316;
    int window_end_key = 316;
    bool moving = false;

    static constexpr std::size_t queue_limit = 99;

private:
    terminal_input next_raw_input();

    terminal_port& port_;
    window_layer& layer_;
    std::deque<int> queue_;
    // The outline of the window-move mode while it is shown, so that help
    // opened over it can give it back.
    struct shown_outline {
        rect area;
        text_attribute colour;
    };
    std::optional<shown_outline> outline_;
};

}  // namespace plv
