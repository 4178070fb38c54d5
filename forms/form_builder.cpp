// The form being built: its fields in order of definition, read until an
// ending key, then stored or thrown away.
#include "forms/field_runner.h"
#include "screen/key_codes.h"
#include "screen/modal_scope.h"

namespace plv {

// Order matters: align_point runs before put_literals. A stored "0.010" under "99.99" is first
// aligned to " 0.01", and the literal point then lands on the point already there. Written first,
// the literal would turn the text into "0..10", which align_point could only treat as no number.
void form_builder::define_form_field(int window, int row, int col, setting_id setting,
                                     std::string_view picture, field_validator validator,
                                     std::string_view help_line, std::string_view help_key,
                                     unsigned flags, choice_hook choices) {
    form_field f;
    f.window = window;
    f.row = row;
    f.col = col;
    f.setting = setting;
    f.picture = std::string(picture);
    f.validator = std::move(validator);
    f.help_line = std::string(help_line);
    f.help_key = std::string(help_key);
    f.flags = flags;
    f.choices = std::move(choices);
    f.text = settings_.value(setting);
    f.align_point();
    f.put_literals();
    draw_field(con_.layer, f, false);
    // Fields are kept in definition order, which is the order read_form walks with Up, Down and
    // Enter.
    fields_.push_back(std::move(f));
}

int form_builder::read_form() {
    window_layer& layer = con_.layer;
    keyboard& kb = con_.keys;
    const int previous_window = layer.current_window();
    // With no fields last is -1, so the loop never runs, nothing is stored and the accept key is
    // returned.
    const int last = static_cast<int>(fields_.size()) - 1;
    int key = kb.accept_key;  // a form without fields ends at once, accepted

    form_clicks clicks;
    // A click maps to the first field whose L cells on its row hold it. Failing that, it maps to
    // -1 inside the window of the field being read, else to outside. It reads clicks.current
    // through the reference, so it follows the loop.
    clicks.field_at = [this, &layer, &clicks](int row, int col) {
        for (std::size_t j = 0; j < fields_.size(); ++j) {
            const form_field& f = fields_[j];
            const cell_place at = field_screen_place(layer, f);
            if (rect{at.row, at.col, at.row, at.col + f.length() - 1}.contains(row, col)) return static_cast<int>(j);
        }
        const window* w = clicks.current >= 0 ? layer.find(fields_[static_cast<std::size_t>(clicks.current)].window)
                                              : nullptr;
        return w != nullptr && w->area.contains(row, col) ? -1 : form_clicks::outside;
    };

    for (int i = 0; i <= last;) {
        form_field& f = fields_[static_cast<std::size_t>(i)];
        layer.select_window(f.window);
        layer.show_description(f.help_line);
        {
            const help_key_scope field_help(kb, f.help_key);
            clicks.current = i;
            // Cleared so that a click chosen while leaving an earlier field cannot redirect this
            // field's Down.
            clicks.target = -1;
            key = run_field(con_, f, &clicks);
        }
        layer.show_description(" ");

        if (key == kb.abort_key || key == kb.accept_key) break;
        if (key == keys::up) {
            if (i > 0) --i;
        } else if (key == keys::down) {
            // A click on field 5 while field 0 is read comes back as Down with target 5, so the
            // form jumps straight there. Without a click, Down on the last field stays put.
            if (clicks.target >= 0) i = clicks.target;
            else if (i < last) ++i;
        } else if (key == keys::enter) {
            if (i == last) break;
            ++i;
        } else if (key == keys::pgup || key == keys::pgdn) {
            con_.bell();  // every form has a single window
        }
    }

    // Fields never visited are stored too, with the aligned text they were defined with.
    if (key != kb.abort_key)
        for (const form_field& f : fields_) settings_.set(f.setting, f.text);
    if (previous_window != 0) layer.select_window(previous_window);
    fields_.clear();
    return key;
}

void define_fields(form_builder& form, int window, std::span<const field_spec> fields) {
    for (const field_spec& f : fields)
        form.define_form_field(window, f.row, f.col, f.setting, f.picture, f.validator, f.help_line,
                               info(f.setting).name, field_flags(f.kind),
                               f.choices != nullptr ? choice_hook_for(make_choice_list(*f.choices)) : choice_hook{});
}

}  // namespace plv
