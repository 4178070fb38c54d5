/*
 * Turns terminal input into the keys and mouse events the program reads, and handles three things
 * on the way: the help hot key, the window hot key, and a left press on the current window's top
 * frame row. Pushed-back keys in queue_ are served before the terminal, and the composed screen is
 * presented only when the terminal itself is read. F2 mode and mouse dragging both end by placing
 * the current window. The moving flag keeps them from nesting, and outline_ lets help redraw the
 * move outline it painted over.
 */
#include "screen/keyboard.h"

#include <algorithm>

#include "screen/key_codes.h"
#include "screen/modal_scope.h"

namespace plv {

terminal_input keyboard::next_raw_input() {
    // Queued keys come first and cause no present, so a pushed-back key is read without a screen
    // update.
    if (!queue_.empty()) {
        int k = queue_.front();
        queue_.pop_front();
        return {k, {}};
    }
    // Everything composed since the last key reaches the terminal in one go.
    port_.present(layer_.screen(), layer_.cursor());
    return port_.read_input();
}

int keyboard::read_key() {
    for (;;) {
        const terminal_input in = read_input();
        if (!in.is_mouse()) return in.key;
    }
}

terminal_input keyboard::read_input() {
    for (;;) {
        const terminal_input in = next_raw_input();
        if (in.is_mouse()) {
            // A press handled as a drag is consumed; while F2 mode runs, presses go to the caller
            // instead.
            if (is_left_press(in.mouse) && !moving && drag_window(in.mouse)) continue;
            return in;
        }
        const int key = in.key;
        // Help needs a non-zero hot key, a help key, a handler and no help already showing, so F1
        // inside the help window reaches the caller as a key.
        if (key == help_hot_key && help_hot_key != 0 && current_help_key && help_handler && !in_help) {
            // The current window's cursor is saved before help and set again afterwards; with no
            // current window it goes back to row 0, column 0.
            int row = 0, col = 0;
            if (const window* w = layer_.find(layer_.current_window())) {
                row = w->cur_row;
                col = w->cur_col;
            }
            {
                const scoped_change<bool> helping(in_help, true);
                help_handler();
            }
            // Closing the help window painted over the move outline.
            if (moving && outline_) layer_.draw_box(outline_->area, outline_->colour);
            layer_.set_cursor(row, col);
            continue;
        }
        // F2 is not taken as the hot key while F2 mode runs, so the read_key inside
        // move_resize_window receives it and, as window_end_key, it ends the mode.
        if (key == window_hot_key && layer_.open_count() > 0 && !moving) {
            move_resize_window();
            if (const window* w = layer_.find(layer_.current_window())) layer_.set_cursor(w->cur_row, w->cur_col);
            continue;
        }
        return in;
    }
}

bool keyboard::drag_window(const mouse_event& press) {
    const int h = layer_.current_window();
    const window* w = layer_.find(h);
    // The same refusals as F2 mode, plus windows without a border, since the drag needs a frame
    // row to grab.
    if (w == nullptr || !w->shown || (w->options & win_fixed) != 0 || w->border_width() == 0) return false;
    if (layer_.open_count() == 0 || press.row != w->area.top || !w->area.contains(press.row, press.column))
        return false;
    const int last_row = layer_.rows() - 1;
    const int last_col = layer_.cols() - 1;
    const rect start = w->area;
    for (;;) {
        const terminal_input in = next_raw_input();
        if (!in.is_mouse()) {
            // A key ends the drag and is read as it would be otherwise.
            push_back_key(in.key);
            return true;
        }
        const mouse_event& e = in.mouse;
        if (e.kind == mouse_action::release) return true;
        // Wheel and other events that are neither drag nor release are ignored during the drag.
        if (e.kind != mouse_action::drag) continue;
        // Within the screen, as the arrows of F2 keep it.
        const int down = std::clamp(e.row - press.row, -start.top, last_row - start.bottom);
        const int right = std::clamp(e.column - press.column, -start.left, last_col - start.right);
        const rect to{start.top + down, start.left + right, start.bottom + down, start.right + right};
        // The window is placed only when the target differs, so repeated drag events at the same
        // cell redraw nothing.
        if (const window* now = layer_.find(h); now != nullptr && now->area != to) {
            layer_.place_window(h, to);
            layer_.select_window(h);
            if (const window* moved = layer_.find(h)) layer_.set_cursor(moved->cur_row, moved->cur_col);
        }
    }
}

bool keyboard::push_back_key(int key) {
    if (queue_.size() >= queue_limit) return false;
    queue_.push_back(key);
    return true;
}

bool keyboard::key_waiting() { return !queue_.empty() || port_.key_waiting(); }

namespace {

constexpr const char* move_prompt = " Use Arrows to Move Window -- Press End to Change Size -- Return to Quit";
constexpr const char* size_prompt = " Use Arrows to Change Size -- Press End to Move Window -- Return to Quit";

}  // namespace

void keyboard::move_resize_window() {
    const int h = layer_.current_window();
    const window* w = layer_.find(h);
    if (w == nullptr || !w->shown || (w->options & win_fixed) != 0) return;

    // moving stays true for the whole mode, which blocks nested F2 and mouse drags and tells F1 to
    // redraw the outline.
    const scoped_change<bool> in_move_mode(moving, true);
    const int border = w->border_width();
    const int content_rows = w->content.rows();
    const int content_cols = w->content.cols();
    const text_attribute colour = w->colours.border;
    rect outline = w->area;
    const int last_row = layer_.rows() - 1;
    const int last_col = layer_.cols() - 1;

    // print_at writes into the current window, which is why the prompt is selected again before
    // each rewrite.
    const int prompt = layer_.open_window({.area = {last_row, 0, last_row, 78}, .options = win_shown});
    // Without room for the prompt the mode is not entered and the window stays where it was.
    if (prompt < 0) return;
    bool sizing = false;
    layer_.print_at(0, 3, move_prompt);
    layer_.draw_box(outline, colour);
    outline_ = shown_outline{outline, colour};

    for (;;) {
        const int key = read_key();
        // Enter, the window end key and the abort key all keep the outline reached so far.
        if (key == keys::enter || key == window_end_key || key == abort_key) break;
        rect next = outline;
        // Moving shifts both edges within the screen; sizing moves only the bottom and right
        // edges. With a border of 1 and 13 content rows, the height stays between 3 and 15.
        if (!sizing) {
            if (key == keys::up && next.top > 0) { --next.top; --next.bottom; }
            else if (key == keys::down && next.bottom < last_row) { ++next.top; ++next.bottom; }
            else if (key == keys::left && next.left > 0) { --next.left; --next.right; }
            else if (key == keys::right && next.right < last_col) { ++next.left; ++next.right; }
        } else {
            // At least one interior cell; never more interior than content.
            if (key == keys::up && next.height() - 1 >= 2 * border + 1) --next.bottom;
            else if (key == keys::down && next.bottom + 1 <= last_row && next.height() + 1 - 2 * border <= content_rows) ++next.bottom;
            else if (key == keys::left && next.width() - 1 >= 2 * border + 1) --next.right;
            else if (key == keys::right && next.right + 1 <= last_col && next.width() + 1 - 2 * border <= content_cols) ++next.right;
        }
        // End matches none of the arrow checks above, so next equals outline and only the mode and
        // prompt change.
        if (key == keys::end) {
            sizing = !sizing;
            layer_.select_window(prompt);
            layer_.print_at(0, 3, sizing ? size_prompt : move_prompt);
        }
        // Help may have been shown over the outline: always draw it afresh.
        layer_.erase_outline(outline);
        outline = next;
        layer_.draw_box(outline, colour);
        outline_ = shown_outline{outline, colour};
    }
    outline_.reset();

    layer_.erase_outline(outline);
    layer_.close_window(prompt);
    // The window is placed once, at the final outline; during the mode only the outline moved.
    layer_.place_window(h, outline);
    layer_.select_window(h);
}

}  // namespace plv
