// Shared pieces of the window layer tests: the program's colour schemes and
// ways to read the screen grid back.
#pragma once

#include <string>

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

// Characters of screen row `row` from `col`, `n` of them (to the end: -1).
inline std::string row_text(const window_layer& layer, int row, int col = 0, int n = -1) {
    const cell_grid& s = layer.screen();
    if (n < 0) n = s.cols() - col;
    std::string out;
    for (int c = col; c < col + n && c < s.cols(); ++c) out += static_cast<char>(s.at(row, c).ch);
    return out;
}

inline std::uint8_t ch_at(const window_layer& layer, int r, int c) { return layer.screen().at(r, c).ch; }
inline text_attribute attr_at(const window_layer& layer, int r, int c) { return layer.screen().at(r, c).attr; }

// The status line as the program opens it.
inline int open_status(window_layer& layer) {
    return layer.open_window({.area = {22, 0, 24, 79}, .options = win_shown | win_scroll | win_fixed, .rows = 2, .cols = 79, .scheme = 2});
}

// The General Data form window.
inline int open_general_form(window_layer& layer) {
    return layer.open_window({.area = {4, 10, 20, 70}, .title = "PLOVIK Vector Parameter Setting", .options = win_border | win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
}

}  // namespace plv::test
