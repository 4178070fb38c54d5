// Running one field: its choice list or the text editor, then its
// validator, until a value is accepted or the form is abandoned.
#include "forms/field_runner.h"

#include "screen/key_codes.h"

namespace plv {

void draw_field(window_layer& layer, const form_field& field, bool active) {
    const window* w = layer.find(field.window);
    if (w == nullptr) return;
    const text_attribute attr = active ? w->colours.active_field : w->colours.field;
    const int previous = layer.current_window();
    if (previous != field.window) layer.select_window(field.window);
    layer.print_at_colour(field.row, field.col,
                          std::string_view(field.text).substr(0, static_cast<std::size_t>(field.length())), attr);
    if (previous != field.window && previous != 0) layer.select_window(previous);
}

cell_place field_screen_place(const window_layer& layer, const form_field& field) {
    const window* w = layer.find(field.window);
    if (w == nullptr) return {};
    const rect inside = w->interior();
    return {inside.top + field.row - w->view_row, inside.left + field.col - w->view_col};
}

int form_click_key(const keyboard& kb, form_clicks* clicks, const mouse_event& e) {
    if (clicks == nullptr || !clicks->field_at || !is_left_press(e)) return 0;
    const int hit = clicks->field_at(e.row, e.column);
    if (hit == form_clicks::outside) return kb.accept_key;
    if (hit < 0 || hit == clicks->current) return 0;
    clicks->target = hit;
    return keys::down;
}

namespace {

// The item taken fills the working text from its start, blanks after it.
void take_item(form_field& field, const std::string& item) {
    for (std::size_t i = 0; i < field.text.size(); ++i) field.text[i] = i < item.size() ? item[i] : ' ';
}

// Shows the list until the user leaves it other than by typing (a list-only
// field throws typed keys away and shows the list afresh). Returns the
// ending key, or 0 when a character typed should go to the text editor.
int run_choices(console& con, form_field& field, form_clicks* clicks) {
    for (;;) {
        const choice_outcome out = field.choices(con, field.text);
        switch (out.how) {
        case choice_outcome::taken:
            take_item(field, out.text);
            return keys::enter;
        case choice_outcome::taken_accept:
            take_item(field, out.text);
            return con.keys.accept_key;
        case choice_outcome::up: return keys::up;
        case choice_outcome::down: return keys::down;
        case choice_outcome::aborted: return con.keys.abort_key;
        case choice_outcome::clicked:
            if (const int key = form_click_key(con.keys, clicks, out.click); key != 0) {
                // Outside the form: as accept_key on the highlighted item.
                if (key == con.keys.accept_key && out.item >= 0) take_item(field, out.text);
                return key;
            }
            // A click that means nothing here shows the list again.
            break;
        case choice_outcome::typed:
            if (!field.has(list_only)) return 0;
            // The typed key was pushed back; it and any type-ahead go, and
            // the list opens again on the field's unchanged value.
            while (con.keys.key_waiting()) con.keys.read_key();
            draw_field(con.layer, field, true);
            break;
        }
    }
}

}  // namespace

int run_field(console& con, form_field& field, form_clicks* clicks) {
    draw_field(con.layer, field, true);
    int key = 0;
    if (field.choices) key = run_choices(con, field, clicks);
    if (key == 0) {
        const validator_context ctx{[&con] { con.bell(); }};
        int start = field.first_edit();
        for (;;) {
            key = edit_text(con, field, start, clicks);
            if (key == con.keys.abort_key || !field.validator) break;
            const int r = field.validator(field.text, ctx);
            if (r == 0) break;
            // A refused value keeps the user here, also after a click.
            if (clicks != nullptr) clicks->target = -1;
            draw_field(con.layer, field, true);
            start = field.is_edit_position(r - 1) ? r - 1 : field.first_edit();
        }
    }
    draw_field(con.layer, field, false);
    return key;
}

}  // namespace plv
