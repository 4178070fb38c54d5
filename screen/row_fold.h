// How the 25 rows of the program's screen are shown on a terminal of 24:
// one row is left out. Row 0 while it is blank (start-up and the opening
// screen, before the bar menu is drawn), otherwise row 23, which the status
// line keeps blank while the menus run. Terminals of 25 rows or more, and
// those of fewer than 24, show the rows as they are.
#pragma once

#include "screen/cell.h"

namespace plv {

// The logical row left out on a terminal of terminal_rows rows, or -1 when
// every row is shown in place.
int folded_row(const cell_grid& screen, int terminal_rows);

// The screen as the terminal shows it: without the row left out (-1: as it
// is).
cell_grid fold_rows(const cell_grid& screen, int left_out);

// The terminal row that shows a logical row. The row left out is shown by
// the row that takes its place.
int fold_row(int row, int left_out);

// The other way: the logical row a terminal row shows (where a click
// landed).
int unfold_row(int terminal_row, int left_out);

}  // namespace plv
