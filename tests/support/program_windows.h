// The program's colour schemes and its status line, for tests below the
// application that need a screen set up the way the program sets it up.
#pragma once

#include <cstddef>

#include "screen/window_layer.h"

namespace plv::test {

inline const colour_scheme status_colours{7, 15, 14, 7, 14, 15};
inline const colour_scheme form_colours{56, 56, 56, 56, 112, 48};
// Scheme 1 is unused by the program; tests give it colours of its own so
// that a wrong scheme choice shows.
inline const colour_scheme odd_colours{0x1F, 0x1E, 0x1D, 0x1C, 0x1B, 0x1A};

inline void program_schemes(window_layer& layer) {
    layer.colour_scheme_table[0] = form_colours;
    layer.colour_scheme_table[1] = odd_colours;
    layer.colour_scheme_table[2] = status_colours;
    for (std::size_t i = 3; i <= 9; ++i) layer.colour_scheme_table[i] = form_colours;
}

// The status line as the program opens it.
inline int open_status(window_layer& layer) {
    return layer.open_window({.area = {22, 0, 24, 79},
                              .options = win_shown | win_scroll | win_fixed,
                              .rows = 2,
                              .cols = 79,
                              .scheme = 2});
}

}  // namespace plv::test
