// The cell grid that the window layer draws on: one code page 437 byte and
// one PC text attribute (foreground + 16 * background) per cell.
#pragma once

#include <cstdint>
#include <vector>

namespace plv {

using text_attribute = std::uint8_t;

struct cell {
    std::uint8_t ch = ' ';
    text_attribute attr = 7;
    friend bool operator==(const cell&, const cell&) = default;
};

enum class cursor_shape { hidden, underline, block };

// A rows x cols grid, row-major.
class cell_grid {
public:
    cell_grid() = default;
    cell_grid(int rows, int cols, cell fill = {}) : rows_(rows), cols_(cols),
        cells_(static_cast<std::size_t>(rows * cols), fill) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }
    cell& at(int r, int c) { return cells_[static_cast<std::size_t>(r * cols_ + c)]; }
    const cell& at(int r, int c) const { return cells_[static_cast<std::size_t>(r * cols_ + c)]; }
    friend bool operator==(const cell_grid&, const cell_grid&) = default;
private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<cell> cells_;
};

// Where the terminal's cursor should be and how it should look.
struct screen_cursor {
    int row = 0;
    int col = 0;
    cursor_shape shape = cursor_shape::hidden;
    friend bool operator==(const screen_cursor&, const screen_cursor&) = default;
};

}  // namespace plv
