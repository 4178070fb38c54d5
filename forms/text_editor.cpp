// The text editor of a field: cursor keys, Del and Backspace, Ins, and
// characters typed under the picture.
#include <algorithm>

#include "forms/field_runner.h"
#include "screen/key_codes.h"

namespace plv {

namespace {

bool ends_editor(const keyboard& kb, int key) {
    return key == keys::enter || key == keys::up || key == keys::down || key == keys::pgup ||
           key == keys::pgdn || key == kb.accept_key || key == kb.abort_key;
}

class text_editor {
public:
    text_editor(console& con, form_field& field, int start, form_clicks* clicks)
        : con_(con), field_(field), clicks_(clicks), first_(field.first_edit()), last_(field.last_edit()),
          pos_(field.is_edit_position(start) ? start : first_) {}

    int run() {
        for (;;) {
            place_cursor();
            const terminal_input in = con_.keys.read_input();
            if (in.is_mouse()) {
                if (const int key = click(in.mouse); key != 0) return key;
                continue;
            }
            const int key = in.key;
            if (ends_editor(con_.keys, key)) return key;
            if (handle(key)) return keys::enter;  // auto_advance
        }
    }

private:
    // A click on another field or outside the form ends the field as its
    // key would; one on an edit position of this field moves there.
    int click(const mouse_event& e) {
        if (const int key = form_click_key(con_.keys, clicks_, e); key != 0) return key;
        if (!is_left_press(e) || pos_ < 0) return 0;
        const cell_place at = field_screen_place(con_.layer, field_);
        const int p = e.column - at.col;
        if (e.row == at.row && p >= 0 && p < field_.length() && field_.is_edit_position(p)) pos_ = p;
        return 0;
    }

    char pic(int p) const { return field_.picture[static_cast<std::size_t>(p)]; }
    char& at(int p) { return field_.text[static_cast<std::size_t>(p)]; }

    // The screen cursor follows the form window's own cursor; the window is
    // made current again in case a hot key left another one current.
    void place_cursor() {
        if (con_.layer.current_window() != field_.window) con_.layer.select_window(field_.window);
        con_.layer.set_cursor(field_.row, field_.col + std::max(pos_, 0));
    }
    void redraw() { draw_field(con_.layer, field_, true); }

    // The last position of the run of equal picture characters from p, not
    // beyond the last edit position.
    int run_end(int p) const {
        int q = p;
        while (q + 1 <= last_ && pic(q + 1) == pic(p)) ++q;
        return q;
    }

    void delete_at(int p) {
        const int q = run_end(p);
        for (int i = p; i < q; ++i) at(i) = at(i + 1);
        at(q) = ' ';
        redraw();
    }

    // Whether clearing would change anything: a character other than a
    // blank, on an edit position or beyond the picture.
    bool has_text_to_clear() const {
        for (int p = 0; p < static_cast<int>(field_.text.size()); ++p) {
            const bool literal = p < field_.length() && !field_.is_edit_position(p);
            if (!literal && field_.text[static_cast<std::size_t>(p)] != ' ') return true;
        }
        return false;
    }

    // The whole working text is cleared, also characters beyond the
    // picture: a value typed afresh must not keep a hidden tail of the old
    // one (which a squeeze of blanks would pull into view).
    void clear_field() {
        std::fill(field_.text.begin(), field_.text.end(), ' ');
        field_.put_literals();
        redraw();
        pos_ = first_;
    }

    // Handles one key; true when the field ends by auto_advance.
    bool handle(int key) {
        const bool counts = key == keys::left || key == keys::right || key == keys::del ||
                            key == keys::backspace || key == keys::ins || (key >= 32 && key <= 127);
        const bool first_key = !handled_;
        if (counts) handled_ = true;

        if (key == keys::ins) {
            con_.layer.set_insert_mode(!con_.layer.insert_mode());
            return false;
        }
        if (key >= 32 && key <= 127) return type_char(key, first_key);
        if (pos_ < 0) {  // a field without edit positions takes nothing else
            con_.bell();
            return false;
        }
        switch (key) {
        case keys::left:
            if (pos_ == first_) con_.bell();
            else pos_ = field_.previous_edit(pos_);
            break;
        case keys::right:
            if (pos_ == last_) con_.bell();
            else pos_ = field_.next_edit(pos_);
            break;
        case keys::del:
            delete_at(pos_);
            break;
        case keys::backspace:
            if (pos_ == first_) {
                con_.bell();
            } else if (pos_ == last_ && at(pos_) != ' ') {
                at(pos_) = ' ';
                redraw();
            } else {
                pos_ = field_.previous_edit(pos_);
                delete_at(pos_);
            }
            break;
        default:
            con_.bell();
            break;
        }
        return false;
    }

    bool type_char(int key, bool first_key) {
        if (first_key && field_.has(clear_on_first_key) && has_text_to_clear()) clear_field();
        if (pos_ < 0 || !picture_admits(pic(pos_), key)) {
            con_.bell();
            return false;
        }
        char ch = static_cast<char>(key);
        if ((pic(pos_) == 'A' || pic(pos_) == 'X') && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');

        const int stored = pos_;
        if (!con_.layer.insert_mode()) {
            at(pos_) = ch;
            if (pos_ != last_) pos_ = field_.next_edit(pos_);
        } else {
            const int q = run_end(pos_);
            for (int i = q; i > pos_; --i) at(i) = at(i - 1);
            at(pos_) = ch;
            if (q > pos_) ++pos_;
            else if (pos_ != last_) pos_ = field_.next_edit(pos_);
        }
        redraw();
        return stored == last_ && field_.has(auto_advance);
    }

    console& con_;
    form_field& field_;
    form_clicks* clicks_;
    const int first_;
    const int last_;
    int pos_;
    bool handled_ = false;
};

}  // namespace

int edit_text(console& con, form_field& field, int start, form_clicks* clicks) {
    return text_editor(con, field, start, clicks).run();
}

}  // namespace plv
