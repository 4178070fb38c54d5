// The life of a form from the Edit menu: keys swapped, window opened,
// labels and fields, reading, window closed, keys swapped back.
#include "forms/form.h"
#include "screen/modal_scope.h"

namespace plv {

int run_form(console& con, settings_block& settings, const form_window& win, layout_text labels,
             const std::function<void(form_builder& form, int window)>& define) {
    const form_keys_scope form_keys(con.keys);
    const int h = con.layer.open_window(win.window);
    if (h == -1) con.fatal_error(win.fatal_message);
    paint_layout_text(con.layer, labels);
    form_builder form(con, settings);
    if (define) define(form, h);
    form.read_form();
    con.layer.close_window(h);
    return 0;
}

}  // namespace plv
