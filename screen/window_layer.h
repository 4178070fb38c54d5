// Overlapping windows on an 80 x 25 cell screen. Each window has a content
// area of its own; the screen grid is composed from the background and the
// shown windows in stacking order. Results follow the program's convention:
// 0 or a window_handle on success, -1 on failure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/cell.h"
#include "screen/rect.h"

namespace plv {

// Window options, summed.
inline constexpr int win_border = 2;
inline constexpr int win_shown = 4;
inline constexpr int win_cursor = 8;
inline constexpr int win_scroll = 16;
inline constexpr int win_style1 = 32;   // frame style = options / 32 % 4
inline constexpr int win_style2 = 64;
constexpr int win_style(int style) { return win_style1 * style; }
inline constexpr int win_marks = 1024;
inline constexpr int win_fixed = 4096;
inline constexpr int win_grow = 16384;

inline constexpr int max_windows = 50;
inline constexpr int screen_rows_default = 25;
inline constexpr int screen_cols_default = 80;

// The six colours of a window, in table order.
struct colour_scheme {
    text_attribute border = 7;
    text_attribute fill = 7;
    text_attribute text = 7;
    text_attribute field = 7;
    text_attribute active_field = 7;
    text_attribute title = 7;
    friend bool operator==(const colour_scheme&, const colour_scheme&) = default;
};

// What open_window is asked for. A content area of 0 x 0 (or smaller than
// the interior) gets the interior's size; scheme -1 is the window number
// modulo 10.
struct window_spec {
    rect area;
    std::string_view title;
    int options = 0;
    int rows = 0;
    int cols = 0;
    int scheme = -1;
    std::uint8_t fill = ' ';
};

struct window {
    int handle = 0;
    rect area;  // on the screen
    int options = 0;
    std::string title;
    colour_scheme colours;
    std::uint8_t fill = ' ';
    cell_grid content;          // the content area
    int cur_row = 0, cur_col = 0;
    int view_row = 0, view_col = 0;
    bool shown = false;

    int border_width() const { return (options & win_border) ? 1 : 0; }
    rect interior() const { return area.interior(border_width()); }
    int interior_rows() const { return interior().height(); }
    int interior_cols() const { return interior().width(); }
    int style() const { return (options / 32) % 4; }
};

// Code page 437 frame characters of one style. The tees join a dividing
// line to the left and right sides (menus draw their separators with them).
struct frame_chars {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical, mark;
    std::uint8_t left_tee, right_tee;
};
const frame_chars& frame_style(int style);

class window_layer {
public:
    explicit window_layer(int rows = screen_rows_default, int cols = screen_cols_default);

    // Clears the screen to spaces in attribute 7, cursor at (0, 0).
    void init_screen();

    std::array<colour_scheme, 10> colour_scheme_table{};

    int open_window(const window_spec& request);
    // A framed, shown window with a cursor, of the interior's size, in the
    // scheme of the number it receives.
    int open_message_box(const rect& area, std::string_view title);
    int close_window(int h);
    int select_window(int h);
    int show_window(int h);

    // These act on the current window; without one they do nothing. Rows
    // and columns outside the content area are taken as its nearest edge.
    void set_cursor(int row, int col);
    void print_at(int row, int col, std::string_view text);
    void print_at_colour(int row, int col, std::string_view text, int attr);
    void clear_to_end_of_line();
    void clear_window(int attr);
    // count cells of window h from its cursor to at most the end of the row;
    // attr -1 is the window's text colour.
    int recolour_cells(int h, int attr, int count);

    // The previous description window (0: none), or -1 when h (other than
    // 0) is not open.
    int set_description_window(int h);
    // Row 0 of the description window, cut at its width.
    void show_description(std::string_view text);

    // The window the writing operations act on; 0 when there is none.
    int current_window() const { return current_; }
    window* find(int h);
    const window* find(int h) const;
    const std::vector<int>& stacking_order() const { return stack_; }
    int open_count() const;

    // Puts a shown window at a new rectangle: taken off, moved, view reset to
    // (0, 0), shown again on top. Used by the window-move mode.
    void place_window(int h, const rect& area);

    // Single-line outline drawn straight on the screen, and its removal (the
    // composed picture under it comes back). Used by the window-move mode and
    // the grow effect.
    void draw_box(const rect& box, text_attribute attr);
    void erase_outline(const rect& box);

    // Cursor shape while a window with win_cursor is current.
    bool insert_mode() const { return insert_mode_; }
    void set_insert_mode(bool on);

    // Called after each outline of the grow and shrink effects is drawn on
    // the screen grid, so that a terminal (or a test) can show it.
    std::function<void()> effect_frame;
    // Called before the first frame of each effect with the number of its
    // frames.
    std::function<void(int)> effect_begin;

    const cell_grid& screen() const { return screen_; }
    screen_cursor cursor() const { return cursor_; }
    int rows() const { return screen_.rows(); }
    int cols() const { return screen_.cols(); }

    // Recomposes the given screen rectangle from the background and the shown
    // windows (clipped to the screen).
    void repaint(const rect& area);

private:
    void update_cursor();
    // Moves the view of w so that its cursor lies in the interior; true when
    // it moved.
    bool follow_cursor(window& w);
    int stack_index(int h) const;
    bool covered(int index, int r, int c) const;
    // What window w shows at screen cell (r, c) of its rectangle.
    cell window_cell(const window& w, int r, int c) const;
    void paint_window(const window& w);
    void paint_content_cell(const window& w, int content_row, int content_col);
    void paint_content_rows(const window& w, int first_row, int last_row);
    void put_on_top(window& w);
    void grow(const window& w);
    void shrink(const window& w);
    void put(window& w, std::uint8_t ch, text_attribute attr);
    void write_text(std::string_view text, text_attribute attr);
    void scroll_up(window& w);
    bool valid_rectangle(const rect& area, int border) const;
    int lowest_free_handle() const;
    cell composed(int r, int c) const;

    cell_grid screen_;
    cell_grid background_;
    bool have_background_ = false;
    std::array<window, max_windows + 1> slots_{};  // slot h holds window h when open
    std::array<bool, max_windows + 1> open_{};
    std::vector<int> stack_;
    int current_ = 0;
    int description_ = 0;
    int description_len_ = 0;
    screen_cursor cursor_{};
    bool insert_mode_ = false;
};

}  // namespace plv
