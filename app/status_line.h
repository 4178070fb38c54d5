// The status line at the foot of the screen.
#pragma once

#include "screen/window_layer.h"
#include "settings/settings_block.h"

namespace plv {

// Opens the status line (rows 22-24, no frame, scheme 2); returns its handle.
int open_status_line(window_layer& layer);

// Row 2 of the status line shows the sort mode; the status line stays current.
void show_sort_mode(window_layer& layer, int status_line, const settings_block& settings);

}  // namespace plv
