// The one boundary between the program and a terminal. Everything above it
// is plain C++; the ncurses implementation serves users, the headless one
// serves tests.
#pragma once

#include "screen/cell.h"

namespace plv {

class terminal_port {
public:
    virtual ~terminal_port() = default;

    // False when there is no usable terminal (not a tty, unknown TERM).
    virtual bool usable() = 0;

    // Makes the terminal show the logical screen and the cursor. Called once
    // before each wait for a key; an implementation sends only what changed.
    virtual void present(const cell_grid& screen, const screen_cursor& cursor) = 0;

    // The console bell.
    virtual void bell() = 0;

    // Blocks until a key arrives and returns its key_code.
    virtual int read_key() = 0;

    // True when a key can be read without waiting.
    virtual bool key_waiting() = 0;

    // Gives the terminal its normal modes back, leaving the last picture on
    // it with a visible cursor of the given shape at (row, col). Safe to call
    // more than once.
    virtual void restore(int row, int col, cursor_shape shape) = 0;
};

}  // namespace plv
