#include "app/status_line.h"

namespace plv {

void set_colour_schemes(window_layer& layer) {
    // Foreground + 16 * background; 8 makes a foreground bright.
    const colour_scheme status{7, 7 + 8, 6 + 8, 7, 6 + 8, 7 + 8};
    const text_attribute grey_on_cyan = 0 + 8 + 16 * 3;
    const colour_scheme forms{grey_on_cyan, grey_on_cyan, grey_on_cyan, grey_on_cyan, 0 + 16 * 7, 0 + 16 * 3};
    layer.colour_scheme_table[2] = status;
    layer.colour_scheme_table[0] = forms;
    for (int i = 3; i <= 9; ++i) layer.colour_scheme_table[static_cast<std::size_t>(i)] = forms;
}

int open_status_line(window_layer& layer) {
    return layer.open_window(22, 0, 24, 79, "", win_shown + win_scroll + win_fixed, 2, 79, 2, ' ');
}

void show_sort_mode(window_layer& layer, int status_line, const settings_block& settings) {
    layer.select_window(status_line);
    layer.set_cursor(2, 0);
    layer.clear_to_end_of_line();
    const bool sort = settings.value(setting_id::sort_mode).starts_with('Y');
    layer.print_at(2, 0, sort ? "Sort and Compress Output" : "Compress Output Only.  Do not Sort Output");
}

}  // namespace plv
