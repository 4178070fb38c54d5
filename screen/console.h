// The screen side of one run of the program: the terminal, the window layer,
// the keyboard and the process services, passed to whoever draws or reads
// keys. Each test builds a fresh one over a headless terminal.
#pragma once

#include <string_view>

#include "screen/keyboard.h"
#include "screen/process_env.h"
#include "screen/terminal_port.h"
#include "screen/window_layer.h"

namespace plv {

class console {
public:
    console(terminal_port& terminal, process_env& process)
        : port(terminal), env(process), layer(), keys(terminal, layer) {}

    terminal_port& port;
    process_env& env;
    window_layer layer;
    keyboard keys;

    // The console bell for a refused key or value.
    void bell() { port.bell(); }

    // init_screen: fails through fatal_error when there is no usable terminal.
    void init_screen();

    // Writes "\nTERMINAL ERROR: %s\n" ("(null)" for no message) to standard
    // output after giving the terminal its modes back (the picture stays),
    // then exits with status 1.
    [[noreturn]] void fatal_error(const char* message);

    // Leaves the last picture with a visible cursor at row 23, column 0.
    void shutdown_screen();
};

}  // namespace plv
