#include "screen/keyboard.h"

#include "screen/key_codes.h"

namespace plv {

int keyboard::next_raw_key() {
    if (!queue_.empty()) {
        int k = queue_.front();
        queue_.pop_front();
        return k;
    }
    // Everything composed since the last key reaches the terminal in one go.
    port_.present(layer_.screen(), layer_.cursor());
    return port_.read_key();
}

int keyboard::read_key() {
    for (;;) {
        int key = next_raw_key();
        if (key == help_hot_key && help_hot_key != 0 && current_help_key && help_handler && !in_help) {
            int row = 0, col = 0;
            if (const window* w = layer_.find(layer_.current_window())) {
                row = w->cur_row;
                col = w->cur_col;
            }
            in_help = true;
            help_handler();
            in_help = false;
            // Closing the help window painted over the move outline.
            if (moving && outline_)
                layer_.draw_outline(outline_->top, outline_->left, outline_->bottom, outline_->right,
                                    outline_->colour);
            layer_.set_cursor(row, col);
            continue;
        }
        if (key == window_hot_key && layer_.open_count() > 0 && !moving) {
            move_resize_window();
            if (const window* w = layer_.find(layer_.current_window())) layer_.set_cursor(w->cur_row, w->cur_col);
            continue;
        }
        return key;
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

struct outline {
    int top, left, bottom, right;
};

}  // namespace

void keyboard::move_resize_window() {
    const int h = layer_.current_window();
    const window* w = layer_.find(h);
    if (w == nullptr || !w->shown || (w->options & win_fixed) != 0) return;

    moving = true;
    const int b = w->b();
    const int content_rows = w->content.rows();
    const int content_cols = w->content.cols();
    const text_attribute colour = w->colours.border;
    outline o{w->top, w->left, w->bottom, w->right};
    const int last_row = layer_.rows() - 1;
    const int last_col = layer_.cols() - 1;

    const int prompt = layer_.open_window(last_row, 0, last_row, 78, "", win_shown, 0, 0, -1, ' ');
    if (prompt < 0) {
        moving = false;
        return;
    }
    bool sizing = false;
    layer_.print_at(0, 3, move_prompt);
    layer_.draw_outline(o.top, o.left, o.bottom, o.right, colour);
    outline_ = shown_outline{o.top, o.left, o.bottom, o.right, colour};

    for (;;) {
        const int key = read_key();
        if (key == keys::enter || key == window_end_key || key == abort_key) break;
        outline n = o;
        if (!sizing) {
            if (key == keys::up && n.top > 0) { --n.top; --n.bottom; }
            else if (key == keys::down && n.bottom < last_row) { ++n.top; ++n.bottom; }
            else if (key == keys::left && n.left > 0) { --n.left; --n.right; }
            else if (key == keys::right && n.right < last_col) { ++n.left; ++n.right; }
        } else {
            if (key == keys::up && n.bottom - 1 - n.top + 1 >= 2 * b + 1) --n.bottom;
            else if (key == keys::down && n.bottom + 1 <= last_row && n.bottom + 1 - n.top + 1 - 2 * b <= content_rows) ++n.bottom;
            else if (key == keys::left && n.right - 1 - n.left + 1 >= 2 * b + 1) --n.right;
            else if (key == keys::right && n.right + 1 <= last_col && n.right + 1 - n.left + 1 - 2 * b <= content_cols) ++n.right;
        }
        if (key == keys::end) {
            sizing = !sizing;
            layer_.select_window(prompt);
            layer_.print_at(0, 3, sizing ? size_prompt : move_prompt);
        }
        // Help may have been shown over the outline: always draw it afresh.
        layer_.erase_outline(o.top, o.left, o.bottom, o.right);
        o = n;
        layer_.draw_outline(o.top, o.left, o.bottom, o.right, colour);
        outline_ = shown_outline{o.top, o.left, o.bottom, o.right, colour};
    }
    outline_.reset();

    layer_.erase_outline(o.top, o.left, o.bottom, o.right);
    layer_.close_window(prompt);
    layer_.place_window(h, o.top, o.left, o.bottom, o.right);
    layer_.select_window(h);
    moving = false;
}

}  // namespace plv
