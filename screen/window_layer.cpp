/*
 * Keeps up to 50 windows in fixed slots indexed by handle, each with its own content grid, cursor
 * and view offset, and keeps screen_ as the composed picture. A shown window's handle sits in
 * stack_, whose last element is topmost. The writing operations change the current window's
 * content and paint only the changed cells that no higher window covers. Closing or moving a
 * window takes it off stack_ and recomposes its rectangle from the background snapshot and the
 * windows still shown. update_cursor runs after the operations that can move the current window or
 * its cursor, so cursor_ follows the current window.
 */
#include "screen/window_layer.h"

#include <algorithm>

namespace plv {

namespace {

// A content area larger than this is treated as room that cannot be had;
// the program's largest is 23 x 79 cells.
constexpr long max_content_cells = 1L << 20;

// The view moves sideways in whole steps of this many columns, so a cursor leaving the interior
// sideways shifts the view by a multiple of 8.
constexpr int view_step_cols = 8;

// Indexed by frame style 0 to 2. Each row lists its bytes in the field order of frame_chars: the
// four corners, horizontal, vertical, the view mark, then the left and right tees.
constexpr std::array<frame_chars, 3> frame_table{{
    {201, 187, 200, 188, 205, 186, 206, 204, 185},  // double
    {218, 191, 192, 217, 196, 179, 197, 195, 180},  // single
    {213, 184, 212, 190, 205, 179, 216, 198, 181},  // double across, single down
}};

// Cell of the view mark along a frame edge of `cells` cells, for a view at
// `view` in a content `content` long of which `shown` are shown at a time.
int mark_offset(int view, int content, int shown) {
    // With one shown cell or fewer the mark sits on the first cell. Callers use this only when
    // content exceeds shown, so range is at least 1. For view 10, content 40 and shown 20: range
    // 20, and 10 * 19 / 20 gives cell 9; a view at 20, the end, gives cell 19, the last.
    if (shown <= 1) return 0;
    const int range = content - shown;
    const int v = std::clamp(view, 0, range);
    return v * (shown - 1) / range;
}

// -1 picks the window's own attribute; any other value keeps only its low 8 bits, so 0x11E becomes
// 0x1E.
text_attribute attribute_or(int attr, text_attribute own) {
    return attr == -1 ? own : static_cast<text_attribute>(attr & 0xFF);
}

}  // namespace

const frame_chars& frame_style(int style) {
    // Options can only name styles 0 to 3; the unnamed fourth draws double.
    if (style < 0 || style > 2) style = 0;
    return frame_table[static_cast<std::size_t>(style)];
}

window_layer::window_layer(int rows, int cols) : screen_(rows, cols) { init_screen(); }

// Rebuilds the grid at the same size and moves the cursor home with the shape of the current
// insert mode. Windows, stack_ and the background snapshot are left as they are.
void window_layer::init_screen() {
    screen_ = cell_grid(screen_.rows(), screen_.cols());
    cursor_ = {0, 0, insert_mode_ ? cursor_shape::block : cursor_shape::underline};
}

// Slot 0 is never opened, so handle 0 finds nothing; current_ and description_ use 0 to mean none.
window* window_layer::find(int h) {
    if (h < 1 || h > max_windows || !open_[static_cast<std::size_t>(h)]) return nullptr;
    return &slots_[static_cast<std::size_t>(h)];
}

const window* window_layer::find(int h) const {
    if (h < 1 || h > max_windows || !open_[static_cast<std::size_t>(h)]) return nullptr;
    return &slots_[static_cast<std::size_t>(h)];
}

int window_layer::open_count() const {
    return static_cast<int>(std::count(open_.begin(), open_.end(), true));
}

// Reuses the smallest closed handle. With handles 1 and 3 open, the next one is 2; -1 when all 50
// are taken.
int window_layer::lowest_free_handle() const {
    for (int h = 1; h <= max_windows; ++h)
        if (!open_[static_cast<std::size_t>(h)]) return h;
    return -1;
}

// The rectangle must lie on the screen and leave at least one interior cell inside the frame. With
// a border, it needs 3 rows and 3 columns; without one, a single cell will do.
bool window_layer::valid_rectangle(const rect& area, int border) const {
    return area.top >= 0 && area.left >= 0 && area.bottom <= rows() - 1 && area.right <= cols() - 1 &&
           area.bottom >= area.top + 2 * border && area.right >= area.left + 2 * border;
}

int window_layer::open_window(const window_spec& request) {
    const int border = (request.options & win_border) ? 1 : 0;
    // Every check comes before any state is touched, so a failed request changes nothing.
    if (!valid_rectangle(request.area, border)) return -1;
    const int n = lowest_free_handle();
    if (n < 0) return -1;
    if (request.scheme < -1 || request.scheme > 9) return -1;

    const rect interior = request.area.interior(border);
    // The content area is at least the interior. A request of 0 x 0 in a 5 x 20 interior gets 5 x
    // 20; a request of 100 rows gets 100 rows, and the view scrolls over them.
    const int content_rows = std::max(request.rows, interior.height());
    const int content_cols = std::max(request.cols, interior.width());
    // The product is taken in long so that huge requests cannot overflow int before the
    // comparison.
    if (static_cast<long>(content_rows) * content_cols > max_content_cells) return -1;

    // The snapshot is taken only when no window is open, so it holds the picture under all
    // windows; composed falls back to it wherever no shown window lies.
    if (open_count() == 0) {
        background_ = screen_;
        have_background_ = true;
    }

    window& w = slots_[static_cast<std::size_t>(n)];
    // Resetting the slot clears whatever an earlier window with the same handle left there.
    w = window{};
    w.handle = n;
    w.area = request.area;
    w.options = request.options;
    w.title = std::string(request.title);
    // Scheme -1 uses the handle modulo 10, so window 13 gets scheme 3.
    w.colours = colour_scheme_table[static_cast<std::size_t>(request.scheme == -1 ? n % 10 : request.scheme)];
    w.fill = request.fill;
    w.content = cell_grid(content_rows, content_cols, cell{request.fill, w.colours.fill});
    open_[static_cast<std::size_t>(n)] = true;
    // The new window becomes current even when it is not shown; update_cursor then hides the
    // cursor until it is shown.
    current_ = n;

    if (request.options & win_shown) {
        // The grow outlines are drawn on the old picture, and put_on_top then paints the window
        // over them; every outline lies inside the window's rectangle.
        if (request.options & win_grow) grow(w);
        put_on_top(w);
    }
    update_cursor();
    return n;
}

int window_layer::open_message_box(const rect& area, std::string_view title) {
    const int n = lowest_free_handle();
    // The scheme is taken from the handle that open_window will pick, so both match. With no free
    // handle, open_window fails anyway.
    return open_window({.area = area,
                        .title = title,
                        .options = win_border | win_shown | win_cursor,
                        .scheme = n < 0 ? 0 : n % 10});
}

int window_layer::close_window(int h) {
    window* w = find(h);
    if (w == nullptr) return -1;
    if (w->shown) {
        // The shrink outlines are drawn while the window is still on the screen. Removing it from
        // stack_ and repainting its rectangle then erases them and brings back what lay
        // underneath.
        if (w->options & win_grow) shrink(*w);
        stack_.erase(std::find(stack_.begin(), stack_.end(), h));
        w->shown = false;
        repaint(w->area);
    }
    *w = window{};
    open_[static_cast<std::size_t>(h)] = false;
    // A description pointing at the closed handle would write into whatever window later reuses
    // it.
    if (description_ == h) {
        description_ = 0;
        description_len_ = 0;
    }
    if (current_ == h) {
        // Also when the closed window was off the screen, so that the current
        // window never names a closed one.
        current_ = 0;
        // The topmost remaining shown window becomes current; windows that are open but not shown
        // are never picked here.
        if (!stack_.empty()) select_window(stack_.back());
    }
    update_cursor();
    return 0;
}

// Returns the previous current window, 0 when there was none. A hidden window becomes current
// without being shown, and a shown one is raised only when it was not already current.
int window_layer::select_window(int h) {
    window* w = find(h);
    if (w == nullptr) return -1;
    const int previous = current_;
    if (w->shown && h != current_) put_on_top(*w);
    current_ = h;
    update_cursor();
    return previous;
}

int window_layer::show_window(int h) {
    window* w = find(h);
    if (w == nullptr) return -1;
    // A window already shown is not raised; select_window does that.
    if (w->shown) return 0;
    if (w->options & win_grow) grow(*w);
    put_on_top(*w);
    update_cursor();
    return 0;
}

void window_layer::put_on_top(window& w) {
    // The handle is removed first so that it appears in stack_ only once. As the topmost window,
    // it paints every cell of its rectangle.
    const auto at = std::find(stack_.begin(), stack_.end(), w.handle);
    if (at != stack_.end()) stack_.erase(at);
    stack_.push_back(w.handle);
    w.shown = true;
    paint_window(w);
}

// ---- writing into the current window ----

void window_layer::set_cursor(int row, int col) {
    window* w = find(current_);
    if (w == nullptr) return;
    // Out-of-range positions go to the nearest edge: in a 10 x 40 content area, (-3, 55) becomes
    // (0, 39). The whole window is repainted only when the view had to move.
    w->cur_row = std::clamp(row, 0, w->content.rows() - 1);
    w->cur_col = std::clamp(col, 0, w->content.cols() - 1);
    if (follow_cursor(*w)) paint_window(*w);
    update_cursor();
}

void window_layer::print_at(int row, int col, std::string_view text) {
    const window* w = find(current_);
    if (w == nullptr) return;
    // The colour is read before set_cursor, which can repaint, and write_text then uses it for
    // every character.
    const text_attribute attr = w->colours.text;
    set_cursor(row, col);
    write_text(text, attr);
}

void window_layer::print_at_colour(int row, int col, std::string_view text, int attr) {
    const window* w = find(current_);
    if (w == nullptr) return;
    const text_attribute a = attribute_or(attr, w->colours.text);
    set_cursor(row, col);
    write_text(text, a);
}

void window_layer::write_text(std::string_view text, text_attribute attr) {
    window* w = find(current_);
    if (w == nullptr) return;
    // Each character is painted as it is stored. The view follows the cursor only once the whole
    // text is written; characters that fell outside the old view then appear through paint_window.
    for (char ch : text) put(*w, static_cast<std::uint8_t>(ch), attr);
    if (follow_cursor(*w)) paint_window(*w);
    update_cursor();
}

// Stores one character at the cursor and advances it, wrapping at the end
// of a row and scrolling (or starting again at the top) after the last.
void window_layer::put(window& w, std::uint8_t ch, text_attribute attr) {
    // In a 5 x 10 area without win_scroll, a character at (4, 9) leaves the cursor at (0, 0). With
    // win_scroll, the rows move up and the cursor goes to (4, 0).
    w.content.at(w.cur_row, w.cur_col) = cell{ch, attr};
    paint_content_cell(w, w.cur_row, w.cur_col);
    if (++w.cur_col < w.content.cols()) return;
    w.cur_col = 0;
    if (++w.cur_row < w.content.rows()) return;
    if (w.options & win_scroll) {
        scroll_up(w);
        w.cur_row = w.content.rows() - 1;
    } else {
        w.cur_row = 0;
    }
}

void window_layer::scroll_up(window& w) {
    const int last = w.content.rows() - 1;
    for (int r = 0; r < last; ++r)
        for (int c = 0; c < w.content.cols(); ++c) w.content.at(r, c) = w.content.at(r + 1, c);
    // The new last row gets the window's fill character in its fill colour. Every content row is
    // repainted, but only cells inside the view reach the screen.
    for (int c = 0; c < w.content.cols(); ++c) w.content.at(last, c) = cell{w.fill, w.colours.fill};
    paint_content_rows(w, 0, last);
}

void window_layer::clear_to_end_of_line() {
    window* w = find(current_);
    if (w == nullptr) return;
    // Blanks from the cursor to the end of its row; the cursor does not move.
    for (int c = w->cur_col; c < w->content.cols(); ++c) {
        w->content.at(w->cur_row, c) = cell{w->fill, w->colours.fill};
        paint_content_cell(*w, w->cur_row, c);
    }
}

void window_layer::clear_window(int attr) {
    window* w = find(current_);
    if (w == nullptr) return;
    // attr -1 uses the fill colour. Later scrolling still fills with the scheme's fill colour, not
    // with attr.
    const cell blank{w->fill, attribute_or(attr, w->colours.fill)};
    for (int r = 0; r < w->content.rows(); ++r)
        for (int c = 0; c < w->content.cols(); ++c) w->content.at(r, c) = blank;
    w->cur_row = w->cur_col = 0;
    w->view_row = w->view_col = 0;
    paint_window(*w);
    update_cursor();
}

int window_layer::recolour_cells(int h, int attr, int count) {
    window* w = find(h);
    if (w == nullptr) return -1;
    const text_attribute a = attribute_or(attr, w->colours.text);
    // Only the attribute changes; characters stay. A negative count recolours nothing, and at
    // column 75 of 80 a count of 10 stops at column 79. This works on window h, whether or not it
    // is current.
    const int end = std::min(w->content.cols(), w->cur_col + std::max(count, 0));
    for (int c = w->cur_col; c < end; ++c) {
        w->content.at(w->cur_row, c).attr = a;
        paint_content_cell(*w, w->cur_row, c);
    }
    return 0;
}

// ---- description line ----

int window_layer::set_description_window(int h) {
    if (h != 0 && find(h) == nullptr) return -1;
    const int previous = description_;
    description_ = h;
    // Resetting the length keeps the next text from blanking cells that belong to the previous
    // description window.
    description_len_ = 0;
    return previous;
}

void window_layer::show_description(std::string_view text) {
    window* w = find(description_);
    if (w == nullptr) return;
    // The text stays on row 0: a long one is cut rather than wrapped, so that
    // it can never scroll the window it is written in.
    const int width = w->content.cols();
    const int len = std::min(static_cast<int>(text.size()), width);
    for (int c = 0; c < len; ++c) {
        w->content.at(0, c) = cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)]), w->colours.text};
        paint_content_cell(*w, 0, c);
    }
    // Blanks the tail that a longer earlier text left. After 30 characters, a text of 12 blanks
    // columns 12 to 29.
    for (int c = len; c < description_len_; ++c) {
        w->content.at(0, c) = cell{w->fill, w->colours.fill};
        paint_content_cell(*w, 0, c);
    }
    description_len_ = len;
}

// ---- the view and the cursor ----

bool window_layer::follow_cursor(window& w) {
    const int shown_rows = w.interior_rows();
    const int shown_cols = w.interior_cols();
    int vr = w.view_row;
    int vc = w.view_col;
    // Rows move as little as needed. Columns move by whole steps: with 20 columns shown and the
    // view at 0, a cursor at 25 moves the view to 8 (showing 8 to 27), and a cursor at 28 moves it
    // to 16. Going left from a view at 16 to column 5, it moves back by 16, to 0.
    if (w.cur_row < vr) vr = w.cur_row;
    else if (w.cur_row >= vr + shown_rows) vr = w.cur_row - shown_rows + 1;
    if (w.cur_col < vc) {
        vc -= (vc - w.cur_col + view_step_cols - 1) / view_step_cols * view_step_cols;
    } else if (w.cur_col >= vc + shown_cols) {
        vc += (w.cur_col - (vc + shown_cols) + view_step_cols) / view_step_cols * view_step_cols;
    }
    // A step of 8 may overshoot the content's right edge; stop at it.
    vc = std::clamp(vc, 0, std::max(0, w.content.cols() - shown_cols));
    vr = std::clamp(vr, 0, std::max(0, w.content.rows() - shown_rows));
    if (vr == w.view_row && vc == w.view_col) return false;
    w.view_row = vr;
    w.view_col = vc;
    return true;
}

void window_layer::update_cursor() {
    const window* w = find(current_);
    if (w == nullptr || !w->shown || !(w->options & win_cursor)) {
        cursor_.shape = cursor_shape::hidden;
        return;
    }
    const rect in = w->interior();
    // The screen position is the interior's corner plus the cursor's offset from the view.
    const int r = in.top + w->cur_row - w->view_row;
    const int c = in.left + w->cur_col - w->view_col;
    // A cursor beyond the interior (a window sized smaller than its
    // content) would stand on another window: hidden instead.
    if (!screen_.contains(r, c) || !in.contains(r, c)) {
        cursor_.shape = cursor_shape::hidden;
        return;
    }
    cursor_ = {r, c, insert_mode_ ? cursor_shape::block : cursor_shape::underline};
}

void window_layer::set_insert_mode(bool on) {
    insert_mode_ = on;
    // A hidden cursor stays hidden; update_cursor gives it the new shape when it shows it again.
    if (cursor_.shape != cursor_shape::hidden) cursor_.shape = on ? cursor_shape::block : cursor_shape::underline;
}

// ---- composing the screen ----

int window_layer::stack_index(int h) const {
    const auto at = std::find(stack_.begin(), stack_.end(), h);
    return at == stack_.end() ? -1 : static_cast<int>(at - stack_.begin());
}

// Only windows above index in stack_ count, and their whole rectangle, frame included, covers.
bool window_layer::covered(int index, int r, int c) const {
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < stack_.size(); ++i)
        if (slots_[static_cast<std::size_t>(stack_[i])].area.contains(r, c)) return true;
    return false;
}

cell window_layer::window_cell(const window& w, int r, int c) const {
    const rect& a = w.area;
    const rect in = w.interior();
    const bool on_frame = w.border_width() == 1 && (r == a.top || r == a.bottom || c == a.left || c == a.right);
    if (!on_frame) {
        // An interior cell maps through the view into the content. Cells past the content's edge
        // show the fill character in the fill colour.
        const int cr = w.view_row + r - in.top;
        const int cc = w.view_col + c - in.left;
        if (w.content.contains(cr, cc)) return w.content.at(cr, cc);
        return cell{w.fill, w.colours.fill};
    }

    const frame_chars& f = frame_style(w.style());
    const text_attribute border = w.colours.border;
    if (r == a.top && c == a.left) return {f.top_left, border};
    if (r == a.top && c == a.right) return {f.top_right, border};
    if (r == a.bottom && c == a.left) return {f.bottom_left, border};
    if (r == a.bottom && c == a.right) return {f.bottom_right, border};

    const int shown_rows = w.interior_rows();
    const int shown_cols = w.interior_cols();
    if (r == a.top) {
        // A title longer than the interior is cut. A shorter one is centred: a 10-character title
        // over 38 interior columns starts 14 cells after the corner.
        const int len = std::min(static_cast<int>(w.title.size()), shown_cols);
        const int start = a.left + 1 + (shown_cols - len) / 2;
        if (c >= start && c < start + len)
            return {static_cast<std::uint8_t>(w.title[static_cast<std::size_t>(c - start)]), w.colours.title};
        return {f.horizontal, border};
    }
    const bool marks = (w.options & win_marks) != 0;
    if (r == a.bottom) {
        // The bottom edge marks the sideways view and the left edge the vertical view, each only
        // when the content is larger than the interior in that direction.
        if (marks && w.content.cols() > shown_cols &&
            c == a.left + 1 + mark_offset(w.view_col, w.content.cols(), shown_cols))
            return {f.mark, border};
        return {f.horizontal, border};
    }
    if (c == a.left && marks && w.content.rows() > shown_rows &&
        r == a.top + 1 + mark_offset(w.view_row, w.content.rows(), shown_rows))
        return {f.mark, border};
    return {f.vertical, border};
}

cell window_layer::composed(int r, int c) const {
    // Searched from the top of the stack downward, so the first window found is the one seen.
    // Before any window opened, the screen grid itself stands as the background.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        const window& w = slots_[static_cast<std::size_t>(*it)];
        if (w.area.contains(r, c)) return window_cell(w, r, c);
    }
    return have_background_ ? background_.at(r, c) : screen_.at(r, c);
}

void window_layer::paint_window(const window& w) {
    const int index = stack_index(w.handle);
    // A window not on the stack is hidden and paints nothing.
    if (index < 0) return;
    for (int r = w.area.top; r <= w.area.bottom; ++r)
        for (int c = w.area.left; c <= w.area.right; ++c)
            if (!covered(index, r, c)) screen_.at(r, c) = window_cell(w, r, c);
}

void window_layer::paint_content_cell(const window& w, int content_row, int content_col) {
    if (!w.shown) return;
    const int i = content_row - w.view_row;
    const int j = content_col - w.view_col;
    // The content has already been changed, so skipping a hidden window or a cell outside the view
    // loses nothing: paint_window draws it later.
    if (i < 0 || j < 0 || i >= w.interior_rows() || j >= w.interior_cols()) return;
    const int r = w.interior().top + i;
    const int c = w.interior().left + j;
    if (!covered(stack_index(w.handle), r, c)) screen_.at(r, c) = w.content.at(content_row, content_col);
}

void window_layer::paint_content_rows(const window& w, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r)
        for (int c = w.view_col; c < w.view_col + w.interior_cols() && c < w.content.cols(); ++c)
            paint_content_cell(w, r, c);
}

// Used after a window leaves stack_, so its old cells now show whatever lies below.
void window_layer::repaint(const rect& area) {
    const int top = std::max(area.top, 0);
    const int left = std::max(area.left, 0);
    const int bottom = std::min(area.bottom, rows() - 1);
    const int right = std::min(area.right, cols() - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) screen_.at(r, c) = composed(r, c);
}

// ---- outlines and the grow effect ----

void window_layer::draw_box(const rect& box, text_attribute attr) {
    const auto [top, left, bottom, right] = box;
    // Every outline uses the single-line style, whatever the window's own style. The corners are
    // set last, so they win over the edges on a box one cell high or wide.
    const frame_chars& f = frame_style(1);
    auto set = [&](int r, int c, std::uint8_t ch) {
        if (screen_.contains(r, c)) screen_.at(r, c) = cell{ch, attr};
    };
    for (int c = left + 1; c < right; ++c) {
        set(top, c, f.horizontal);
        set(bottom, c, f.horizontal);
    }
    for (int r = top + 1; r < bottom; ++r) {
        set(r, left, f.vertical);
        set(r, right, f.vertical);
    }
    set(top, left, f.top_left);
    set(top, right, f.top_right);
    set(bottom, left, f.bottom_left);
    set(bottom, right, f.bottom_right);
}

void window_layer::erase_outline(const rect& box) {
    const auto [top, left, bottom, right] = box;
    // Only the four edges are recomposed; the inside of the box is not touched.
    repaint({top, left, top, right});
    repaint({bottom, left, bottom, right});
    repaint({top, left, bottom, left});
    repaint({top, right, bottom, right});
}

namespace {
// Half the width, so that each step can add 1 row and 2 columns: a 10 x 40 window gives min(10,
// 20) = 10 steps.
int grow_steps(const window& w) {
    return std::min(w.area.height(), w.area.width() / 2);
}
}  // namespace

// Every window of the program that grows has at least 14 steps, for which
// the layer itself does not pause; whoever shows the frames (effect_frame)
// paces them.
void window_layer::grow(const window& w) {
    // Draws k - 1 outlines from the top-left corner, growing 1 row and 2 columns at a time. For 10
    // x 40, that runs from 2 x 3 up to 10 x 19, and put_on_top then paints the window itself.
    const int k = grow_steps(w);
    if (k > 1 && effect_begin) effect_begin(k - 1);
    for (int i = 1; i <= k - 1; ++i) {
        draw_box({w.area.top, w.area.left, w.area.top + i, w.area.left + 2 * i}, w.colours.border);
        if (effect_frame) effect_frame();
    }
}

void window_layer::shrink(const window& w) {
    const int k = grow_steps(w);
    if (k > 1 && effect_begin) effect_begin(k - 1);
    // Outlines are anchored at the top-left and shrink from the bottom-right inward, drawn over
    // the still-shown window before close_window takes it off.
    for (int i = 1; i <= k - 1; ++i) {
        draw_box({w.area.top, w.area.left, w.area.bottom - i, w.area.right - 2 * i}, w.colours.border);
        if (effect_frame) effect_frame();
    }
}

// ---- moving a window ----

void window_layer::place_window(int h, const rect& area) {
    window* w = find(h);
    // A closed handle or an invalid rectangle changes nothing. A hidden window gets its new
    // rectangle but stays hidden.
    if (w == nullptr || !valid_rectangle(area, w->border_width())) return;
    const bool was_shown = w->shown;
    if (was_shown) {
        stack_.erase(std::find(stack_.begin(), stack_.end(), h));
        w->shown = false;
        repaint(w->area);
    }
    w->area = area;
    w->view_row = w->view_col = 0;
    // The content area never gets smaller than the interior.
    const int need_rows = std::max(w->content.rows(), w->interior_rows());
    const int need_cols = std::max(w->content.cols(), w->interior_cols());
    // The content grows with fill cells and keeps every existing cell at its position. Since it
    // never shrinks, the window's cursor stays inside it.
    if (need_rows != w->content.rows() || need_cols != w->content.cols()) {
        cell_grid bigger(need_rows, need_cols, cell{w->fill, w->colours.fill});
        for (int r = 0; r < w->content.rows(); ++r)
            for (int c = 0; c < w->content.cols(); ++c) bigger.at(r, c) = w->content.at(r, c);
        w->content = std::move(bigger);
    }
    if (was_shown) put_on_top(*w);
    update_cursor();
}

}  // namespace plv
