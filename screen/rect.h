// A rectangle of screen cells: top row, left column, bottom row, right
// column, all inclusive.
#pragma once

namespace plv {

struct rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    // What lies inside a frame `border` cells wide.
    rect interior(int border = 1) const { return {top + border, left + border, bottom - border, right - border}; }
    friend bool operator==(const rect&, const rect&) = default;
};

}  // namespace plv
