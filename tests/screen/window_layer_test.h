// Shared pieces of the window layer tests: ways to read the screen grid
// back, and the General Data form window.
#pragma once

#include <string>

#include "screen/window_layer.h"
#include "support/program_windows.h"

namespace plv::test {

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

// The General Data form window.
inline int open_general_form(window_layer& layer) {
    return layer.open_window({.area = {4, 10, 20, 70}, .title = "PLOVIK Vector Parameter Setting", .options = win_border | win_shown | win_cursor | win_grow, .rows = 13, .cols = 64, .scheme = 0});
}

}  // namespace plv::test
