// The terminal of a real user: ncursesw on standard output, keys read from
// standard input. Built on its own so that nothing else sees curses.
#pragma once

#include <memory>

#include "screen/terminal_port.h"

namespace plv {

// Takes over the terminal at once (locale, screen, raw keyboard, signal
// handlers); usable() tells whether there is one. With
// mouse: ask a terminal that has a mouse to report it.
std::unique_ptr<terminal_port> make_ncurses_port(bool mouse = true);

}  // namespace plv
