/*
 * Opens the two-row status line at the foot of the screen and writes the sort mode into it.
 * show_sort_mode selects that window itself, whichever window was current.
 */
#include "app/status_line.h"

namespace plv {

int open_status_line(window_layer& layer) {
    return layer.open_window({.area = {22, 0, 24, 79},
                              .options = win_shown | win_scroll | win_fixed,
                              .rows = 2,
                              .cols = 79,
                              .scheme = 2});
}

void show_sort_mode(window_layer& layer, int status_line, const settings_block& settings) {
    layer.select_window(status_line);
    layer.set_cursor(2, 0);
    layer.clear_to_end_of_line();
    // Any value beginning with Y means sorting; everything else, blank included, means compress
    // only.
    const bool sort = settings.value(setting_id::sort_mode).starts_with('Y');
    layer.print_at(2, 0, sort ? "Sort and Compress Output" : "Compress Output Only.  Do not Sort Output");
}

}  // namespace plv
