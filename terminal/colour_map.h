// How a PC text attribute looks on a curses terminal: which of the
// terminal's colours, and whether bold or reverse video stand in for what the
// terminal lacks. Pure arithmetic, shared by the ncurses terminal and tests.
#pragma once

#include "screen/cell.h"

namespace plv {

// What the terminal offers: 16 foregrounds (bright ones as colours 8 to 15),
// 8 colours (bright foregrounds as bold), or no colour at all.
enum class colour_depth { none, eight, sixteen };

// The curses rendering of one attribute. fg and bg are curses colour numbers
// (-1 on a terminal without colour).
struct cell_look {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const cell_look&, const cell_look&) = default;
};

// The curses colour of a PC colour number 0 to 7: the PC counts blue, green,
// red as bits 0, 1, 2, curses (ANSI) the other way round.
int curses_colour(int pc_colour);

// The look of a text attribute. Without colour, bright foregrounds show bold
// and a light grey background shows in reverse video, so that highlighted
// menu items and the field being edited stay visible. The blink bit is
// ignored.
cell_look look_of(text_attribute attribute, colour_depth depth);

}  // namespace plv
