/*
 * Fills the window layer's colour scheme table: scheme 2 with the status scheme, and schemes 0 and
 * 3 to 9 with the form scheme.
 */
#include "app/colour_schemes.h"

namespace plv {

void set_colour_schemes(window_layer& layer) {
    // Foreground + 16 * background; 8 makes a foreground bright.
    const colour_scheme status{7, 7 + 8, 6 + 8, 7, 6 + 8, 7 + 8};
    // 0 + 8 + 16 * 3 = 56: foreground 0 made bright, on background 3.
    const text_attribute grey_on_cyan = 0 + 8 + 16 * 3;
    const colour_scheme forms{grey_on_cyan, grey_on_cyan, grey_on_cyan, grey_on_cyan, 0 + 16 * 7, 0 + 16 * 3};
    layer.colour_scheme_table[2] = status;
    layer.colour_scheme_table[0] = forms;
    for (int i = 3; i <= 9; ++i) layer.colour_scheme_table[static_cast<std::size_t>(i)] = forms;
}

}  // namespace plv
