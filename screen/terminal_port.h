// The one boundary between the program and a terminal. Everything above it
// is plain C++; the ncurses implementation serves users, the headless one
// serves tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/cell.h"
#include "terminal/mouse_event.h"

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

    // Blocks until a key or a mouse event arrives. Terminals without a
    // mouse give keys only.
    virtual terminal_input read_input() { return {read_key(), {}}; }

    // True when a key can be read without waiting.
    virtual bool key_waiting() = 0;

    // Gives the terminal its normal modes back, leaving the last picture on
    // it with a visible cursor of the given shape at (row, col). Safe to call
    // more than once.
    virtual void restore(int row, int col, cursor_shape shape) = 0;

    // Why there is no usable terminal, in a few words ("" when there is one).
    virtual std::string unusable_reason() const { return {}; }

    // True when text for the terminal may hold UTF-8 characters.
    virtual bool utf8() const { return false; }

    // Gives the terminal its modes back like restore, and makes room below
    // the picture for lines that follow on standard output, each written as
    // "\n<line>\n": the rows they take (a blank row between two lines, one
    // row for the shell after them) are cleared at the bottom and the
    // cursor is left at column 0 of the row above, so that nothing scrolls
    // and no message runs into old text.
    virtual void restore_for_lines(const std::vector<std::string>& lines, cursor_shape shape) {
        (void)lines;
        restore(23, 0, shape);
    }

    // Shows one frame of a window's grow or shrink effect and holds it for
    // about pause_ms milliseconds.
    virtual void show_frame(const cell_grid& screen, int pause_ms) {
        (void)pause_ms;
        present(screen, screen_cursor{});
    }
};

}  // namespace plv
