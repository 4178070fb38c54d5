/*
 * Decides which logical row to drop when a screen of 25 or more rows meets a terminal exactly one
 * row shorter, builds the shortened grid, and converts row numbers in both directions around the
 * dropped row.
 */
#include "screen/row_fold.h"

namespace plv {

namespace {

bool blank_row(const cell_grid& screen, int row) {
    for (int c = 0; c < screen.cols(); ++c) {
        const std::uint8_t ch = screen.at(row, c).ch;
        if (ch != ' ' && ch != 0 && ch != 255) return false;
    }
    return true;
}

}  // namespace

int folded_row(const cell_grid& screen, int terminal_rows) {
    // Row 0 is dropped only while every cell in it is a space, NUL or 255; otherwise row 23.
    if (screen.rows() < 25 || terminal_rows != screen.rows() - 1) return -1;
    return blank_row(screen, 0) ? 0 : 23;
}

cell_grid fold_rows(const cell_grid& screen, int left_out) {
    if (left_out < 0 || left_out >= screen.rows()) return screen;
    cell_grid out(screen.rows() - 1, screen.cols());
    for (int r = 0, to = 0; r < screen.rows(); ++r) {
        if (r == left_out) continue;
        for (int c = 0; c < screen.cols(); ++c) out.at(to, c) = screen.at(r, c);
        ++to;
    }
    return out;
}

int fold_row(int row, int left_out) {
    // Rows up to and including the one left out keep their number. With row 23 left out, row 24
    // shows on terminal row 23, and unfold_row maps terminal row 23 back to 24.
    if (left_out < 0 || row <= left_out) return row;
    return row - 1;
}

int unfold_row(int terminal_row, int left_out) {
    if (left_out < 0 || terminal_row < left_out) return terminal_row;
    return terminal_row + 1;
}

}  // namespace plv
