// The screen side of one run of the program: the terminal, the window layer,
// the keyboard and the process services, passed to whoever draws or reads
// keys. Each test builds a fresh one over a headless terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/grow_effect.h"
#include "screen/keyboard.h"
#include "screen/process_env.h"
#include "screen/terminal_port.h"
#include "screen/window_layer.h"

namespace plv {

class console {
public:
    console(terminal_port& terminal, process_env& process)
        : port(terminal), env(process), layer(), keys(terminal, layer), effects(terminal, keys, layer) {}
    console(const console&) = delete;
    console& operator=(const console&) = delete;

    terminal_port& port;
    process_env& env;
    window_layer layer;
    keyboard keys;
    grow_effect_player effects;

    // The console bell for a refused key or value.
    void bell() { port.bell(); }

    // init_screen: without a usable terminal, ends with "Unknown Video
    // Adapter Card." on standard output and the reason on standard error,
    // leaving the terminal as it was.
    void init_screen();

    // Ends the program with "TERMINAL ERROR: <message>" (the message a
    // generic one when there is none) after giving the terminal its modes
    // back; the picture stays. Exit status 1.
    [[noreturn]] void fatal_error(const char* message);

    // The same with lines of its own before the TERMINAL ERROR line (such
    // as the name of a file that could not be opened). Each line is written
    // on a row of its own below the picture, control bytes escaped.
    [[noreturn]] void fatal_error(const std::vector<std::string>& first_lines, std::string_view message);

    // Leaves the last picture with a visible cursor at row 23, column 0.
    void shutdown_screen();
};

}  // namespace plv
