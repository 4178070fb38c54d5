// Draws one line of help text into a window, with its '^' display
// controls, TAB stops and line end. Text is kept inside the first
// `text_rows` rows of the window's content area: a line wider than the
// window continues on the next row, and whatever would fall below the text
// rows is dropped, so the window never scrolls and nothing is written
// outside it.
#pragma once

#include <string_view>

#include "screen/window_layer.h"

namespace plv {

// Where the next character of the page goes.
struct help_pen {
    int row = 0;
    int col = 0;
};

// Renders `line` (as read, its LF included if it has one) into window h,
// which must be the current window, starting at the pen and leaving the pen
// behind what was drawn.
void render_help_line(window_layer& layer, int h, std::string_view line, help_pen& pen,
                      int text_rows);

}  // namespace plv
